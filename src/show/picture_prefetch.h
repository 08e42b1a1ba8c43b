#pragma once
// Decoding ahead: the item after the current one is already chosen, so its picture is read and
// decoded on a worker thread while the current one is on screen, and the next item change only
// has to fit and compose it.

#include "render/decode/picture_decoder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <thread>

namespace ss {

// Where an item's bytes are and how to decode them.
struct PictureRequest {
    int Index = -1;
    std::string Source;    // the package file, or the item's external file
    bool External = false; // the whole Source file is the picture
    int64_t Offset = 0;
    int64_t UnpackedSize = 0;
    int64_t StoredSize = 0; // > 0: a zlib stream of that many bytes
    std::string Extension;
    DecodeOptions Options;
};

bool SameRequest(const PictureRequest& a, const PictureRequest& b);

// Reads and decodes one item picture now. Never throws: failures come back as a failed result.
DecodeResult ReadAndDecode(const PictureRequest& request);

class PicturePrefetch {
public:
    PicturePrefetch() = default;
    ~PicturePrefetch();
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    // Starts decoding `request` in the background, dropping an earlier result.
    void Start(PictureRequest request);
    // The picture for `request`: the prepared one when it was started with the same request
    // (waiting for it if need be), else decoded now.
    DecodeResult Take(const PictureRequest& request);
    // Waits for a running decode and drops its result.
    void Drop();

private:
    void Join();

    std::thread worker_;
    std::optional<PictureRequest> request_;
    std::optional<DecodeResult> result_;
};

} // namespace ss
