#pragma once
// The program's random numbers: one seedable generator, identical on every platform,
// so that a show exported twice with the same seed gives the same frames.

#include <cstdint>

namespace ss {

class Random {
public:
    explicit Random(uint64_t seed = 0x5eed5eed5eedULL) : state_(seed) {}

    void Seed(uint64_t seed) { state_ = seed; }

    // Uniform integer 0 .. n-1; 0 when n <= 0.
    int Next(int n)
    {
        if (n <= 0)
            return 0;
        return int((uint64_t(NextU32()) * uint64_t(n)) >> 32);
    }
    // Uniform integer lo .. hi inclusive.
    int Range(int lo, int hi) { return lo + Next(hi - lo + 1); }
    // Uniform real in [0, 1).
    double NextDouble() { return double(NextU64() >> 11) * (1.0 / 9007199254740992.0); }

    uint32_t NextU32() { return uint32_t(NextU64() >> 32); }
    uint64_t NextU64()
    {
        // splitmix64: small state, good spread, trivially reproducible.
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

private:
    uint64_t state_;
};

}  // namespace ss
