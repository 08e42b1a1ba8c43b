#pragma once
// What a file holds, told by its first bytes: the player chooses decoders by extension, so the
// tool checks the content against it and, for a new show, takes the extension from the content.

#include "render/decode/picture_decoder.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace ss {

// Enough of a file's start for every signature below.
constexpr size_t kSniffBytes = 64;

struct Sniffed {
    enum class Kind { Unknown, Picture, Flash, Midi };
    Kind What = Kind::Unknown;
    // Pictures: the decoder the content needs (Other: the generic loader's TIFF and WebP), its
    // name for messages ("PNG") and the extension that chooses that decoder (".PNG").
    PictureFormat Format = PictureFormat::Other;
    std::string Name;
    std::string Extension;
};

Sniffed SniffContent(std::span<const uint8_t> head);

}  // namespace ss
