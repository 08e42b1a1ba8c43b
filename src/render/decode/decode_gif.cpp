#include "render/decode/decode_gif.h"

#include "render/decode/decode_limits.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace ss {
namespace {

struct MemoryInput {
    std::span<const uint8_t> bytes;
    size_t position = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int length)
{
    auto* input = static_cast<MemoryInput*>(gif->UserData);
    const size_t count = std::min(size_t(std::max(length, 0)), input->bytes.size() - input->position);
    if (count > 0)
        std::memcpy(buffer, input->bytes.data() + input->position, count);
    input->position += count;
    return int(count);
}

struct GifCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

std::string GifError(int code)
{
    const char* text = GifErrorString(code);
    return text ? text : "unknown error";
}

std::shared_ptr<const std::vector<Color32>> ToColors(const ColorMapObject* map)
{
    auto colors = std::make_shared<std::vector<Color32>>();
    if (map && map->Colors && map->ColorCount > 0) {
        colors->reserve(size_t(map->ColorCount));
        for (int i = 0; i < map->ColorCount; ++i) {
            const GifColorType& c = map->Colors[i];
            colors->push_back(Argb(255, c.Red, c.Green, c.Blue));
        }
    }
    return colors;
}

// The file order of rows: interlaced frames store every 8th row from 0, every 8th from 4,
// every 4th from 2, then every 2nd from 1.
std::vector<int> RowOrder(int height, bool interlaced)
{
    std::vector<int> rows;
    rows.reserve(size_t(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    static constexpr int kStart[] = {0, 4, 2, 1};
    static constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass])
            rows.push_back(y);
    return rows;
}

GifDisposal DisposalFromCode(int code)
{
    switch (code) {
    case DISPOSE_BACKGROUND: return GifDisposal::Background;
    case DISPOSE_PREVIOUS: return GifDisposal::Previous;
    default: return GifDisposal::Keep;
    }
}

// Reads the records of a GIF into an animation. Without pixels it only lists the frames (where they
// lie and how they are disposed) and passes over their data, which is cheap and allocates nothing
// that grows with their size.
class GifReader {
public:
    GifReader(GifFileType* gif, GifAnimation& animation, bool withPixels)
        : gif_(gif),
          animation_(animation),
          withPixels_(withPixels)
    {}

    // False when the file ends or breaks; what was read stays in the animation.
    bool ReadRecords(std::string& error)
    {
        for (;;) {
            GifRecordType type = UNDEFINED_RECORD_TYPE;
            if (DGifGetRecordType(gif_, &type) == GIF_ERROR)
                return false;
            switch (type) {
            case IMAGE_DESC_RECORD_TYPE:
                if (!ReadFrame(error))
                    return false;
                break;
            case EXTENSION_RECORD_TYPE:
                if (!ReadExtension())
                    return false;
                break;
            case TERMINATE_RECORD_TYPE: return true;
            default: return false;
            }
        }
    }

private:
    bool ReadExtension()
    {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif_, &code, &block) == GIF_ERROR)
            return false;
        if (code == GRAPHICS_EXT_FUNC_CODE && block) {
            GraphicsControlBlock gcb;
            if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK)
                control_ = gcb;
        } else if (code == APPLICATION_EXT_FUNC_CODE && block && block[0] == 11 &&
                   (std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0 || std::memcmp(block + 1, "ANIMEXTS1.0", 11) == 0)) {
            animation_.Loops = true;
        }
        while (block) {
            if (DGifGetExtensionNext(gif_, &block) == GIF_ERROR)
                return false;
        }
        return true;
    }

    bool ReadFrame(std::string& error)
    {
        if (DGifGetImageDesc(gif_) == GIF_ERROR)
            return false;
        const GifImageDesc& desc = gif_->Image;
        const Rect placed = MakeRect(desc.Left, desc.Top, desc.Width, desc.Height);
        if (desc.Width > 0 && desc.Height > 0 && !FitsPixelLimit(desc.Width, desc.Height)) {
            error = "GIF frame of " + std::to_string(desc.Width) + " x " + std::to_string(desc.Height) +
                    " exceeds the picture size limit";
            return false;
        }
        if (animation_.Frames.empty() && (animation_.Width <= 0 || animation_.Height <= 0)) {
            // A screen of size 0 is broken but common enough: the first frame defines it.
            animation_.Width = placed.Right;
            animation_.Height = placed.Bottom;
            if (!FitsPixelLimit(animation_.Width, animation_.Height)) {
                error = "GIF screen size is out of range";
                return false;
            }
        }

        GifFrame frame;
        frame.Bounds = Intersect(placed, {0, 0, animation_.Width, animation_.Height});
        frame.Colors = desc.ColorMap ? ToColors(desc.ColorMap) : GlobalColors();
        frame.TransparentIndex = control_.TransparentColor;
        frame.Disposal = DisposalFromCode(control_.DisposalMode);
        frame.DelayMs = control_.DelayTime * 10;
        control_ = GraphicsControlBlock{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};

        bool complete = false;
        if (withPixels_ && desc.Width > 0 && desc.Height > 0) {
            frame.Indices.resize(size_t(frame.Bounds.Width()) * size_t(frame.Bounds.Height()));
            complete = ReadPixels(desc, placed, frame);
        } else {
            complete = SkipPixels();
        }
        // Frames off the screen still count for timing; a frame broken before its first row does not.
        if (complete || !frame.Bounds.IsEmpty())
            animation_.Frames.push_back(std::move(frame));
        return complete;
    }

    // Rows are decoded in file order into a line buffer and the part on the screen is kept.
    bool ReadPixels(const GifImageDesc& desc, const Rect& placed, GifFrame& frame)
    {
        std::vector<GifPixelType> line(size_t(desc.Width));
        const std::vector<int> rows = RowOrder(desc.Height, desc.Interlace);
        const int keptWidth = frame.Bounds.Width();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (DGifGetLine(gif_, line.data(), desc.Width) == GIF_ERROR) {
                KeepRowsRead(frame, placed, desc.Interlace ? 0 : int(i));
                return false;
            }
            const int y = placed.Top + rows[i];
            if (y < frame.Bounds.Top || y >= frame.Bounds.Bottom || keptWidth == 0)
                continue;
            std::copy_n(line.data() + (frame.Bounds.Left - placed.Left), keptWidth,
                        frame.Indices.data() + size_t(y - frame.Bounds.Top) * size_t(keptWidth));
        }
        return true;
    }

    // A frame cut short keeps the rows above the break; an interlaced one keeps none.
    static void KeepRowsRead(GifFrame& frame, const Rect& placed, int rowsRead)
    {
        const int bottom = std::clamp(placed.Top + rowsRead, frame.Bounds.Top, frame.Bounds.Bottom);
        frame.Indices.resize(size_t(frame.Bounds.Width()) * size_t(bottom - frame.Bounds.Top));
        frame.Bounds.Bottom = bottom;
        if (frame.Bounds.IsEmpty())
            frame.Bounds = {};
    }

    // An empty frame still carries LZW data that must be passed over.
    bool SkipPixels()
    {
        int codeSize = 0;
        GifByteType* block = nullptr;
        if (DGifGetCode(gif_, &codeSize, &block) == GIF_ERROR)
            return false;
        while (block) {
            if (DGifGetCodeNext(gif_, &block) == GIF_ERROR)
                return false;
        }
        return true;
    }

    std::shared_ptr<const std::vector<Color32>> GlobalColors()
    {
        if (!globalColors_)
            globalColors_ = ToColors(gif_->SColorMap);
        return globalColors_;
    }

    GifFileType* gif_;
    GifAnimation& animation_;
    bool withPixels_;
    GraphicsControlBlock control_{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    std::shared_ptr<const std::vector<Color32>> globalColors_;
};

// A GIF read as far as its bytes go, with pixels or as the list of its frames. Error is set when the
// bytes are no GIF or break a limit.
struct GifRead {
    std::shared_ptr<GifAnimation> Animation;
    std::string Error;
    int GifErrorCode = 0;
};

GifRead ReadGif(std::span<const uint8_t> bytes, bool withPixels)
{
    GifRead read;
    MemoryInput input{bytes};
    GifHandle gif(DGifOpen(&input, ReadFromMemory, &read.GifErrorCode));
    if (!gif) {
        read.Error = "not a readable GIF: " + GifError(read.GifErrorCode);
        return read;
    }
    read.Animation = std::make_shared<GifAnimation>();
    GifAnimation& animation = *read.Animation;
    animation.Width = gif->SWidth;
    animation.Height = gif->SHeight;
    if (animation.Width > 0 && animation.Height > 0 && !FitsPixelLimit(animation.Width, animation.Height)) {
        read.Error = "GIF screen of " + std::to_string(animation.Width) + " x " + std::to_string(animation.Height) +
                     " exceeds the picture size limit";
        return read;
    }
    GifReader(gif.get(), animation, withPixels).ReadRecords(read.Error);
    read.GifErrorCode = gif->Error;
    return read;
}

}  // namespace

DecodeResult DecodeGif(std::span<const uint8_t> bytes)
{
    // The frame headers tell what the animation will take before any of its pixels are read.
    const GifRead outline = ReadGif(bytes, false);
    if (!outline.Error.empty())
        return DecodeResult::Fail(outline.Error);
    if (const uint64_t need = GifMemoryNeed(*outline.Animation); need > kMaxGifBytes)
        return DecodeResult::Fail("GIF of " + std::to_string(outline.Animation->FrameCount()) + " frames on " +
                                  std::to_string(outline.Animation->Width) + " x " +
                                  std::to_string(outline.Animation->Height) + " needs " + std::to_string(need >> 20) +
                                  " MiB, over the limit of " + std::to_string(kMaxGifBytes >> 20) + " MiB");

    GifRead read = ReadGif(bytes, true);
    if (!read.Error.empty())
        return DecodeResult::Fail(read.Error);
    if (read.Animation->Frames.empty())
        return DecodeResult::Fail("GIF has no readable frame: " + GifError(read.GifErrorCode));

    DecodedPicture decoded;
    decoded.Picture = ComposeFirstFrame(*read.Animation);
    decoded.Animation = std::move(read.Animation);
    return DecodeResult::Ok(std::move(decoded));
}

}  // namespace ss
