#pragma once
// Preparing a picture item ahead: the item after the current one is already chosen, so while the
// current one is on screen a worker reads, decodes and treats the next picture and builds its
// layer at the size it will have on its monitor. The item change itself then only composes.

#include "core/bitmap32.h"
#include "package/package.h"
#include "package/records.h"
#include "render/decode/decode_gif_animation.h"
#include "render/decode/picture_decoder.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

namespace ss {

// Everything the preparation of one item depends on.
struct PictureRequest {
    int Index = -1;
    std::string Source;     // the package file, or the item's external file
    bool External = false;  // the whole Source file is the picture
    int64_t Offset = 0;
    int64_t UnpackedSize = 0;
    int64_t StoredSize = 0;  // > 0: a zlib stream of that many bytes
    std::string Extension;
    int32_t ItemFlags = 0;
    bool Masked = false;             // the item names a mask
    std::optional<MaskRecord> Mask;  // absent when the name is outside the mask table
    std::string PackagePath;         // where masks are
    int64_t PackageStart = 0;
    int SizeMode = 0;
    int TargetWidth = 0;  // the monitor's frame
    int TargetHeight = 0;
    int32_t BackgroundColour1 = 0;  // transparent GIF pixels take it
    bool MotionRotate = false;      // the layer gets a frame for turning
};

// The request for item `index` of a package played with `settings`, shown in a frame of
// targetWidth x targetHeight.
PictureRequest MakePictureRequest(const Package& package, const PackageHeader& settings, int32_t backgroundColour1,
                                  int index, int targetWidth, int targetHeight);

bool SameRequest(const PictureRequest& a, const PictureRequest& b);

struct PreparedPicture {
    bool Ok = false;
    std::string Error;
    Bitmap32 Picture;  // decoded, treated and masked, at source resolution
    Bitmap32 Mask;
    std::shared_ptr<const GifAnimation> Animation;  // set for a GIF of several frames
    // The picture layer for the size its monitor's size mode gives the picture; empty when it
    // would be too large to keep.
    Bitmap32 Layer;
};

// Reads and prepares one picture item now. Never throws: failures come back with Ok false. A
// stop request ends the work early, with Ok false, at the next step that looks at it (between
// the pieces of the extraction and between the steps after it).
PreparedPicture PreparePicture(const PictureRequest& request, std::stop_token stop = {});

// One picture prepared on a worker thread. The main thread never waits for the worker unless it
// asks to (Take of a preparation still running): a preparation no longer wanted is cancelled
// and left to end on its own.
class PicturePrefetch {
public:
    PicturePrefetch() = default;
    ~PicturePrefetch() { Abandon(); }
    PicturePrefetch(PicturePrefetch&& other) noexcept = default;
    PicturePrefetch& operator=(PicturePrefetch&& other) noexcept;

    // Starts preparing `request` in the background, abandoning a different one; a preparation
    // of the same request already under way goes on.
    void Start(PictureRequest request);
    // A preparation of `request` has finished and waits for Take.
    bool Done(const PictureRequest& request) const;
    // A preparation has finished, whatever its request, and waits for Take; one under way is
    // waited for up to `limit`.
    bool FinishedWithin(std::chrono::milliseconds limit);
    // A preparation of `request` is under way.
    bool Running(const PictureRequest& request) const;
    // Calls `done` exactly once: on the worker when the running preparation ends, or here and
    // now when none runs, when it has ended, or when it is abandoned or replaced before.
    void NotifyWhenDone(std::function<void()> done);
    // The picture for `request`: the prepared one when it was started with the same request
    // (waiting for it if need be), else prepared now.
    PreparedPicture Take(const PictureRequest& request);
    // Cancels a running preparation and forgets it and its result.
    void Abandon();
    // Waits for a running preparation and keeps its result for Take.
    void Wait();

private:
    struct Job;
    std::shared_ptr<Job> job_;  // shared with its worker, which may outlive us
};

// Program end: waits up to `limit` for every abandoned preparation to end. False when some still
// run (stuck in a decoder that cannot be interrupted); the program should then end without
// running its static destructors under them.
bool WaitForPreparations(std::chrono::milliseconds limit);

}  // namespace ss
