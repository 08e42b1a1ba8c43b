/*
 * Holds helpers that overlay animations share to read named data from the provider and to decode
 * PNG layers. A PNG whose header announces more pixels than an 8K screen is refused before any
 * decoding.
 */
#include "overlay/overlay_animation.h"

#include "package/memory_stream.h"
#include "package/overlay_data_provider.h"
#include "render/decode/decode_png.h"

#include <cstring>

namespace ss {

namespace {

// An overlay picture never needs more pixels than the largest screen has (8K).
constexpr uint64_t kMaxOverlayPixels = uint64_t(7680) * 4320;

uint32_t BigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The size a PNG announces in its header, checked before any pixel is decoded.
bool AnnouncesTooManyPixels(const std::string& bytes)
{
    static constexpr uint8_t kHeaderStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                               0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // The first 16 bytes must be the signature, then an IHDR chunk of length 13; width and height
    // follow at offsets 16 and 20.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kHeaderStart, sizeof kHeaderStart) != 0)
        return false;  // the decoder tells what is wrong with it
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    // The product is taken in 64 bits: 8000 × 5000 = 40 000 000 exceeds 33 177 600 and is refused.
    return uint64_t(BigEndian32(p + 16)) * BigEndian32(p + 20) > kMaxOverlayPixels;
}

}  // namespace

bool TOverlayAnimation::HasEntry(const std::string& name) const
{
    return Provider->HasData(name);
}

int32_t TOverlayAnimation::ReadInteger(const std::string& name) const
{
    int32_t value = 0;
    // value starts at 0 and is returned as it stands when GetInteger leaves it unchanged.
    Provider->GetInteger(value, name);
    return value;
}

Color32 TOverlayAnimation::ReadColor(const std::string& name) const
{
    const auto bgr = uint32_t(ReadInteger(name));
    // The stored integer's low byte moves to the top: 0x0000FF becomes 0xFF0000, and any high byte
    // is dropped.
    return (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
}

std::string TOverlayAnimation::ReadString(const std::string& name) const
{
    std::string text;
    Provider->GetString(text, name);
    return text;
}

void TOverlayAnimation::LoadLayer(TBitmapOverlay& layer, const std::string& name) const
{
    MemoryStream stream;
    // On any failure the layer is left as it was.
    if (!Provider->GetStream(stream, name) || stream.Bytes.empty() || AnnouncesTooManyPixels(stream.Bytes))
        return;
    const auto* data = reinterpret_cast<const uint8_t*>(stream.Bytes.data());
    DecodeResult png = DecodePng({data, stream.Bytes.size()});
    if (!png)
        return;
    layer.Bitmap = std::move(png->Picture);
    // Blend mode makes each layer composite over what lies beneath it when drawn.
    layer.Bitmap.Mode = DrawMode::Blend;
}

}  // namespace ss
