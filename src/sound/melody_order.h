#pragma once
// The order in which the melodies of a playlist play: one after the other, or drawn from a bag
// ("ShuffleMelody"), once or again and again ("Loop"). Knows indexes only, not files.

#include "core/random.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace ss {

class MelodyOrder {
public:
    MelodyOrder(int count, bool loop, bool shuffle) : count_(count), loop_(loop), shuffle_(shuffle) {}

    int Count() const { return count_; }
    int Current() const { return current_; }  // CurrentMelody; -1 once the bag is used up

    // The melody the music starts with: the bag's first draw with shuffle, else 0; -1 when the
    // playlist is empty.
    int First(Random& random);
    // The melody after the current one ended ("SndPlayNotify"); -1 when the music stops.
    int Next(Random& random);

private:
    int count_;
    bool loop_;
    bool shuffle_;
    int current_ = 0;
    std::vector<int> bag_;  // MelodyBag: drawn from the back
    bool bagExhausted_ = false;
};

// "PlayOneRandom": entry r, drawn at random, becomes the only entry.
template <typename Entry>
void KeepOneAtRandom(std::vector<Entry>& playlist, Random& random)
{
    if (playlist.size() <= 1)
        return;
    const int r = random.Next(int(playlist.size()));
    std::swap(playlist[0], playlist[size_t(r)]);
    playlist.resize(1);
}

}  // namespace ss
