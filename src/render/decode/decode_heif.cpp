#include "render/decode/decode_heif.h"

#include "render/decode/decode_exif.h"
#include "render/decode/decode_limits.h"

#include <libheif/heif.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace ss {
namespace {

// libheif's own guard against absurd dimensions, within its 32-bit sizes; the pixel limit is the
// one that counts.
constexpr int kMaxSide = 32768;

void InitLibheifOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { heif_init(nullptr); });
}

struct ContextFree {
    void operator()(heif_context* c) const { heif_context_free(c); }
};
struct HandleRelease {
    void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct ImageRelease {
    void operator()(heif_image* i) const { heif_image_release(i); }
};
struct OptionsFree {
    void operator()(heif_decoding_options* o) const { heif_decoding_options_free(o); }
};

using Context = std::unique_ptr<heif_context, ContextFree>;
using Handle = std::unique_ptr<heif_image_handle, HandleRelease>;

std::string Reason(const char* what, const heif_error& error)
{
    return std::string("HEIF ") + what + ": " + (error.message ? error.message : "error");
}

// The file's primary picture; the context must outlive the handle's use. Empty with `error` set
// when the file cannot be read.
Handle OpenPrimary(std::span<const uint8_t> bytes, Context& context, std::string& error)
{
    InitLibheifOnce();
    context.reset(heif_context_alloc());
    if (!context) {
        error = "HEIF reader could not be created";
        return {};
    }
    heif_context_set_maximum_image_size_limit(context.get(), kMaxSide);
    heif_error e = heif_context_read_from_memory_without_copy(context.get(), bytes.data(), bytes.size(), nullptr);
    if (e.code != heif_error_Ok) {
        error = Reason("file", e);
        return {};
    }
    heif_image_handle* handle = nullptr;
    e = heif_context_get_primary_image_handle(context.get(), &handle);
    if (e.code != heif_error_Ok) {
        error = Reason("primary picture", e);
        return {};
    }
    return Handle(handle);
}

// ISO base media boxes: 32-bit size (1: a 64-bit size follows; 0: to the end), then the type.
struct Box {
    std::string_view Type;
    std::span<const uint8_t> Body;
};

// Calls visit for each box in `data` until it returns true; true when one did.
template <class Visit>
bool ForEachBox(std::span<const uint8_t> data, Visit visit)
{
    size_t at = 0;
    while (data.size() - at >= 8) {
        const uint8_t* p = data.data() + at;
        uint64_t size = uint64_t(p[0]) << 24 | uint64_t(p[1]) << 16 | uint64_t(p[2]) << 8 | p[3];
        size_t header = 8;
        if (size == 1) {
            if (data.size() - at < 16)
                return false;
            size = 0;
            for (int i = 8; i < 16; ++i)
                size = size << 8 | p[i];
            header = 16;
        } else if (size == 0) {
            size = data.size() - at;
        }
        if (size < header || size > data.size() - at)
            return false;
        if (visit(Box{{reinterpret_cast<const char*>(p + 4), 4}, data.subspan(at + header, size_t(size) - header)}))
            return true;
        at += size_t(size);
    }
    return false;
}

// Whether the file stores a rotation or mirror property (meta > iprp > ipco > irot | imir).
bool HasTurnProperty(std::span<const uint8_t> bytes)
{
    return ForEachBox(bytes, [](const Box& meta) {
        // "meta" is a full box: version and flags come before its children.
        return meta.Type == "meta" && meta.Body.size() >= 4 && ForEachBox(meta.Body.subspan(4), [](const Box& iprp) {
                   return iprp.Type == "iprp" && ForEachBox(iprp.Body, [](const Box& ipco) {
                              return ipco.Type == "ipco" && ForEachBox(ipco.Body, [](const Box& p) {
                                         return p.Type == "irot" || p.Type == "imir";
                                     });
                          });
               });
    });
}

std::vector<uint8_t> ExifOf(const heif_image_handle* handle)
{
    heif_item_id id = 0;
    if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) != 1)
        return {};
    std::vector<uint8_t> block(heif_image_handle_get_metadata_size(handle, id));
    if (block.size() < 4 || heif_image_handle_get_metadata(handle, id, block.data()).code != heif_error_Ok)
        return {};
    // The block starts with the offset of the TIFF header after these four bytes.
    const uint64_t offset = uint64_t(block[0]) << 24 | uint64_t(block[1]) << 16 | uint64_t(block[2]) << 8 | block[3];
    if (offset > block.size() - 4)
        return {};
    return {block.begin() + 4 + ptrdiff_t(offset), block.end()};
}

// libheif gives R, G, B, A bytes; a Bitmap32 row is B, G, R, A.
void CopyRows(const uint8_t* source, int stride, bool alpha, Bitmap32& picture)
{
    for (int y = 0; y < picture.Height(); ++y) {
        const uint8_t* in = source + size_t(y) * size_t(stride);
        Color32* out = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x, in += 4)
            out[x] = Color32(alpha ? in[3] : 0xFF) << 24 | Color32(in[0]) << 16 | Color32(in[1]) << 8 | in[2];
    }
}

}  // namespace

DecodeResult DecodeHeif(std::span<const uint8_t> bytes)
{
    Context context;
    std::string error;
    const Handle handle = OpenPrimary(bytes, context, error);
    if (!handle)
        return DecodeResult::Fail(error);
    const int width = heif_image_handle_get_width(handle.get());
    const int height = heif_image_handle_get_height(handle.get());
    if (!FitsPixelLimit(width, height))
        return DecodeResult::Fail("HEIF of " + std::to_string(width) + " x " + std::to_string(height) +
                                  " exceeds the picture size limit");

    const bool alpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
    std::unique_ptr<heif_decoding_options, OptionsFree> options(heif_decoding_options_alloc());
    if (!options)
        return DecodeResult::Fail("HEIF reader could not be created");
    options->convert_hdr_to_8bit = 1;
    heif_image* rawImage = nullptr;
    const heif_error e =
        heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, options.get());
    const std::unique_ptr<heif_image, ImageRelease> image(rawImage);
    if (e.code != heif_error_Ok)
        return DecodeResult::Fail(Reason("data", e));

    int stride = 0;
    const uint8_t* pixels = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    // The decoded picture must be what the header promised, or the rows would be read past their end.
    if (!pixels || heif_image_get_width(image.get(), heif_channel_interleaved) != width ||
        heif_image_get_height(image.get(), heif_channel_interleaved) != height || stride < width * 4)
        return DecodeResult::Fail("HEIF data: the decoded picture does not match its declared size");

    DecodedPicture decoded;
    decoded.Picture.SetSize(width, height);
    CopyRows(pixels, stride, alpha, decoded.Picture);
    if (!HasTurnProperty(bytes))
        decoded.Picture = ApplyOrientation(std::move(decoded.Picture), ExifOrientation(ExifOf(handle.get())));
    return DecodeResult::Ok(std::move(decoded));
}

std::vector<uint8_t> HeifExif(std::span<const uint8_t> bytes)
{
    Context context;
    std::string error;
    const Handle handle = OpenPrimary(bytes, context, error);
    return handle ? ExifOf(handle.get()) : std::vector<uint8_t>{};
}

}  // namespace ss
