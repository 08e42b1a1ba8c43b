#pragma once
// Named data held in memory, for overlays made without a package.

#include "common/test_pictures.h"
#include "package/overlay_data_provider.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ss::test {

class MemoryProvider final : public TOverlayDataProvider {
public:
    bool GetStream(MemoryStream& stream, const std::string& name) const override
    {
        const auto it = Blocks.find(name);
        if (it == Blocks.end())
            return false;
        stream.Bytes = it->second;
        stream.Position = 0;
        return true;
    }
    bool GetString(std::string& text, const std::string& name) const override
    {
        const auto it = Blocks.find(name);
        if (it == Blocks.end())
            return false;
        text = it->second;
        return true;
    }
    bool GetInteger(int32_t& value, const std::string& name) const override
    {
        const auto it = Blocks.find(name);
        if (it == Blocks.end())
            return false;
        value = 0;
        if (it->second.size() != 4)
            return false;
        const auto* b = reinterpret_cast<const uint8_t*>(it->second.data());
        value = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
        return true;
    }
    bool HasData(const std::string& name) const override { return Blocks.count(name) != 0; }
    void NotifyAnimations(int32_t) override {}

    void SetInteger(const std::string& name, int32_t v)
    {
        const auto u = uint32_t(v);
        Blocks[name] = {char(u), char(u >> 8), char(u >> 16), char(u >> 24)};
    }
    // A w x h PNG of one colour (0xAARRGGBB).
    void SetPicture(const std::string& name, int w, int h, uint32_t argb)
    {
        Blocks[name] = Png(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), argb));
    }

    std::map<std::string, std::string> Blocks;
};

}  // namespace ss::test
