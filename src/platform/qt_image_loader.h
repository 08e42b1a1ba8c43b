#pragma once
// The generic picture loader on Qt's image plugins (TIFF, WebP, ICO, TGA, ... as installed).

#include "render/decode/decode_generic.h"

#include <atomic>
#include <thread>

namespace ss {

class QtImageLoader final : public GenericPictureLoader {
public:
    // Loads Qt's image plugins, once, on the thread that made the loader: their first use must not
    // fall on a worker that ends before the program does (Qt keeps them for the program's life,
    // and such a worker's leftovers corrupt the heap at exit). Not done before it is needed:
    // loading them all takes a while, and most shows never use them.
    void Prepare() override;
    // The first frame of the picture, upright, as straight-alpha pixels. On another thread it
    // fails until the loader was prepared.
    DecodeResult Load(std::span<const uint8_t> bytes, std::string_view extension) override;

private:
    const std::thread::id owner_ = std::this_thread::get_id();
    std::atomic<bool> prepared_{false};
};

}  // namespace ss
