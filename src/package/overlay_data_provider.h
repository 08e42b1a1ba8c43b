#pragma once
// What the overlay animations see of the show: named data blocks, a shared name=value list through
// which they coordinate their placement, and the relay of show events.

#include "package/memory_stream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ss {

class TOverlayDataProvider {
public:
    virtual ~TOverlayDataProvider() = default;

    // Replaces the stream's bytes by the block and rewinds it; false, stream untouched, when absent.
    virtual bool GetStream(MemoryStream& stream, const std::string& name) const = 0;
    // text = the block's bytes; false, text untouched, when absent.
    virtual bool GetString(std::string& text, const std::string& name) const = 0;
    // value = the block as a little-endian i32; false when absent (value untouched) or not 4 bytes (value 0).
    virtual bool GetInteger(int32_t& value, const std::string& name) const = 0;
    virtual bool HasData(const std::string& name) const = 0;
    // Passes the event to every overlay animation of every monitor.
    virtual void NotifyAnimations(int32_t event) = 0;

    // Text after the first '=' of the first line whose name matches, letter case ignored; "" if none.
    std::string GetValue(const std::string& name) const;
    // Replaces that line's value, or appends name=value.
    void SetValue(const std::string& name, const std::string& value);

    std::vector<std::string> SharedValues;  // "name=value" lines
};

}  // namespace ss
