#include "render/decode/decode_jpeg.h"

#include "render/decode/decode_exif.h"
#include "render/decode/decode_limits.h"

#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>

#include <bit>
#include <csetjmp>
#include <cstring>
#include <string>
#include <utility>

namespace ss {
namespace {

static_assert(std::endian::native == std::endian::little,
              "rows are read as B, G, R, A bytes, which is 0xAARRGGBB only on little-endian machines");

// Hostile progressive files can hold thousands of tiny scans, each a pass over the whole picture.
constexpr int kMaxProgressiveScans = 500;

struct JpegErrorManager {
    jpeg_error_mgr pub;  // first, so libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg reports errors by longjmp. Every libjpeg call that can fail runs inside one of the
// guarded functions below; each sets the jump target first and holds no C++ objects, so a jump
// skips no destructor. The reader (and its cleanup) lives in the caller's frame.
class JpegReader {
public:
    explicit JpegReader(std::span<const uint8_t> bytes) : bytes_(bytes)
    {
        info.err = jpeg_std_error(&errors.pub);
        errors.pub.error_exit = OnError;
        errors.pub.emit_message = [](j_common_ptr, int) {};  // corrupt-data warnings: keep going
        progress_.progress_monitor = OnProgress;
    }
    ~JpegReader()
    {
        if (created_)
            jpeg_destroy_decompress(&info);
    }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    bool Create()
    {
        if (setjmp(errors.jump))
            return false;
        jpeg_create_decompress(&info);
        created_ = true;
        // Beyond this libjpeg would need a backing store, which it does not have: the file is refused.
        info.mem->max_memory_to_use = kMaxJpegWorkBytes;
        info.progress = &progress_;
        jpeg_mem_src(&info, bytes_.data(), static_cast<unsigned long>(bytes_.size()));
        return true;
    }

    jpeg_decompress_struct info{};
    JpegErrorManager errors{};

private:
    static void OnError(j_common_ptr common)
    {
        auto* errors = reinterpret_cast<JpegErrorManager*>(common->err);
        errors->pub.format_message(common, errors->message);
        std::longjmp(errors->jump, 1);
    }
    static void OnProgress(j_common_ptr common)
    {
        auto* info = reinterpret_cast<j_decompress_ptr>(common);
        if (info->input_scan_number > kMaxProgressiveScans) {
            auto* errors = reinterpret_cast<JpegErrorManager*>(common->err);
            std::snprintf(errors->message, sizeof errors->message, "too many progressive scans");
            std::longjmp(errors->jump, 1);
        }
    }

    std::span<const uint8_t> bytes_;
    jpeg_progress_mgr progress_{};
    bool created_ = false;
};

bool ReadHeader(JpegReader& reader)
{
    if (setjmp(reader.errors.jump))
        return false;
    jpeg_save_markers(&reader.info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&reader.info, TRUE);
    return true;
}

int OrientationFromMarkers(const jpeg_decompress_struct& info)
{
    static constexpr char kExif[] = "Exif\0";  // with the array's own terminator: "Exif\0\0"
    for (jpeg_saved_marker_ptr m = info.marker_list; m; m = m->next) {
        if (m->marker == JPEG_APP0 + 1 && m->data_length > sizeof kExif &&
            std::memcmp(m->data, kExif, sizeof kExif) == 0)
            return ExifOrientation({m->data + sizeof kExif, m->data_length - sizeof kExif});
    }
    return 1;
}

bool IsCmyk(const jpeg_decompress_struct& info)
{
    return info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
}

// The smallest M/8 whose output still covers the target; 8/8 without a target or when none does.
// Afterwards info.output_width and output_height hold the size the decoder will produce.
bool ChooseScale(JpegReader& reader, int targetWidth, int targetHeight)
{
    jpeg_decompress_struct& info = reader.info;
    if (setjmp(reader.errors.jump))
        return false;
    info.scale_denom = 8;
    const bool anyTarget = targetWidth > 0 || targetHeight > 0;
    for (unsigned m = anyTarget ? 1 : 8; m <= 8; ++m) {
        info.scale_num = m;
        jpeg_calc_output_dimensions(&info);
        if (int64_t(info.output_width) >= targetWidth && int64_t(info.output_height) >= targetHeight)
            break;
    }
    return true;
}

bool StartDecompress(JpegReader& reader)
{
    if (setjmp(reader.errors.jump))
        return false;
    reader.info.out_color_space = IsCmyk(reader.info) ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&reader.info);
    return true;
}

// CMYK rows arrive in the same four bytes per pixel and are turned into BGRA in place.
void CmykToBgra(uint8_t* row, int width, bool inverted)
{
    for (int x = 0; x < width; ++x, row += 4) {
        int c = row[0], m = row[1], y = row[2], k = row[3];
        if (!inverted) {  // Adobe writers store the inverse; the rest store plain ink amounts
            c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        }
        row[0] = uint8_t((y * k + 127) / 255);
        row[1] = uint8_t((m * k + 127) / 255);
        row[2] = uint8_t((c * k + 127) / 255);
        row[3] = 255;
    }
}

bool ReadRows(JpegReader& reader, Bitmap32& picture)
{
    jpeg_decompress_struct& info = reader.info;
    if (setjmp(reader.errors.jump))
        return false;
    const bool cmyk = info.out_color_space == JCS_CMYK;
    while (info.output_scanline < info.output_height) {
        auto* row = reinterpret_cast<JSAMPROW>(picture.ScanLine(int(info.output_scanline)));
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            break;
        if (cmyk)
            CmykToBgra(row, picture.Width(), info.saw_Adobe_marker);
    }
    return true;
}

}  // namespace

DecodeResult DecodeJpeg(std::span<const uint8_t> bytes, const DecodeOptions& options)
{
    JpegReader reader(bytes);
    if (!reader.Create())
        return DecodeResult::Fail(std::string("JPEG reader: ") + reader.errors.message);
    if (!ReadHeader(reader))
        return DecodeResult::Fail(std::string("JPEG header: ") + reader.errors.message);
    jpeg_decompress_struct& info = reader.info;

    const int orientation = OrientationFromMarkers(info);
    const bool swap = OrientationSwapsAxes(orientation);
    const int targetWidth = swap ? options.TargetHeight : options.TargetWidth;
    const int targetHeight = swap ? options.TargetWidth : options.TargetHeight;
    if (!ChooseScale(reader, targetWidth, targetHeight))
        return DecodeResult::Fail(std::string("JPEG scaling: ") + reader.errors.message);
    // The limit is on what we allocate: a photo too large at its natural size may still be decoded
    // scaled down.
    if (!FitsPixelLimit(info.output_width, info.output_height))
        return DecodeResult::Fail("JPEG of " + std::to_string(info.image_width) + " x " +
                                  std::to_string(info.image_height) + " decoded at " +
                                  std::to_string(info.output_width) + " x " + std::to_string(info.output_height) +
                                  " exceeds the picture size limit");
    if (!StartDecompress(reader)) {
        if (reader.errors.pub.msg_code == JERR_NO_BACKING_STORE)
            return DecodeResult::Fail("JPEG of " + std::to_string(info.image_width) + " x " +
                                      std::to_string(info.image_height) +
                                      " needs more working memory than the decoder's limit");
        return DecodeResult::Fail(std::string("JPEG data: ") + reader.errors.message);
    }

    DecodedPicture decoded;
    decoded.Picture.SetSize(int(info.output_width), int(info.output_height));
    if (!ReadRows(reader, decoded.Picture))
        return DecodeResult::Fail(std::string("JPEG data: ") + reader.errors.message);
    decoded.Picture = ApplyOrientation(std::move(decoded.Picture), orientation);
    return DecodeResult::Ok(std::move(decoded));
}

}  // namespace ss
