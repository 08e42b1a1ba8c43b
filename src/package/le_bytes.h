#pragma once
// Little-endian field access for the package's fixed-size records. Strings are bytes in the
// show's code page and are never re-encoded here.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace ss {

inline uint32_t GetU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline int32_t GetI32(const uint8_t* p)
{
    return int32_t(GetU32(p));
}
inline uint16_t GetU16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

inline void PutU32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}
inline void PutI32(uint8_t* p, int32_t v)
{
    PutU32(p, uint32_t(v));
}
inline void PutU16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

// char[n]: zero-padded, not necessarily zero-terminated.
inline std::string GetCharArray(const uint8_t* p, int n)
{
    const auto* end = std::find(p, p + n, uint8_t(0));
    return std::string(reinterpret_cast<const char*>(p), size_t(end - p));
}
inline void PutCharArray(uint8_t* p, int n, std::string_view s)
{
    const size_t len = std::min(s.size(), size_t(n));
    std::memset(p, 0, size_t(n));
    std::memcpy(p, s.data(), len);
}

// Length-prefixed string[capacity]: one length byte, then capacity bytes. A length byte above the
// capacity is cut to it, so a corrupt record never reads beyond its field.
inline std::string GetShortString(const uint8_t* p, int capacity)
{
    const size_t len = std::min<size_t>(p[0], size_t(capacity));
    return std::string(reinterpret_cast<const char*>(p + 1), len);
}
inline void PutShortString(uint8_t* p, int capacity, std::string_view s)
{
    const size_t len = std::min(s.size(), size_t(capacity));
    std::memset(p, 0, size_t(capacity) + 1);
    p[0] = uint8_t(len);
    std::memcpy(p + 1, s.data(), len);
}

// Field visitors: one offset list per record drives both directions (see package_header.cpp).
struct FieldDecoder {
    const uint8_t* p;
    void I32(int off, int32_t& v) const { v = GetI32(p + off); }
    void U32(int off, uint32_t& v) const { v = GetU32(p + off); }
    void Byte(int off, uint8_t& v) const { v = p[off]; }
    void Bool(int off, bool& v) const { v = p[off] != 0; }
    void Chars(int off, int n, std::string& v) const { v = GetCharArray(p + off, n); }
    void Short(int off, int capacity, std::string& v) const { v = GetShortString(p + off, capacity); }
};

struct FieldEncoder {
    uint8_t* p;
    void I32(int off, int32_t v) const { PutI32(p + off, v); }
    void U32(int off, uint32_t v) const { PutU32(p + off, v); }
    void Byte(int off, uint8_t v) const { p[off] = v; }
    void Bool(int off, bool v) const { p[off] = v ? 1 : 0; }
    void Chars(int off, int n, const std::string& v) const { PutCharArray(p + off, n, v); }
    void Short(int off, int capacity, const std::string& v) const { PutShortString(p + off, capacity, v); }
};

}  // namespace ss
