#pragma once
// What every decoder gives back: the picture or the reason it could not be read.

#include "core/bitmap32.h"
#include "render/decode/decode_gif_animation.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace ss {

struct DecodedPicture {
    // The still picture, or frame 0 of a GIF composed on its logical screen. Alpha is meaningful
    // for PNG and GIF (transparent pixels have alpha 0); other formats give opaque pixels.
    Bitmap32 Picture;
    // GIF only (also for one-frame GIFs): frames, delays, transparency and loop flag.
    std::shared_ptr<const GifAnimation> Animation;
};

class DecodeResult {
public:
    static DecodeResult Ok(DecodedPicture picture) { return DecodeResult(std::move(picture)); }
    static DecodeResult Fail(std::string reason) { return DecodeResult(std::move(reason)); }

    explicit operator bool() const { return picture_.has_value(); }
    DecodedPicture& operator*() { return *picture_; }
    const DecodedPicture& operator*() const { return *picture_; }
    DecodedPicture* operator->() { return &*picture_; }
    const DecodedPicture* operator->() const { return &*picture_; }
    // Why decoding failed; empty on success.
    const std::string& Error() const { return error_; }

private:
    explicit DecodeResult(DecodedPicture picture) : picture_(std::move(picture)) {}
    explicit DecodeResult(std::string reason) : error_(std::move(reason)) {}

    std::optional<DecodedPicture> picture_;
    std::string error_;
};

}  // namespace ss
