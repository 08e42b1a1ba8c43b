/*
 * Picks a decoder for picture bytes by the file extension alone and runs it. FormatFromExtension
 * upper-cases the extension and maps it to a PictureFormat. DecodePicture sends each known format
 * to its own decoder, passing the options only to JPEG, and hands Other to the platform's generic
 * loader. PrepareWorkerDecoding readies that loader before workers decode pictures that will reach
 * it.
 */
#include "render/decode/picture_decoder.h"

#include "render/decode/decode_bmp.h"
#include "render/decode/decode_generic.h"
#include "render/decode/decode_gif.h"
#include "render/decode/decode_heif.h"
#include "render/decode/decode_jpeg.h"
#include "render/decode/decode_png.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace ss {

PictureFormat FormatFromExtension(std::string_view extension)
{
    std::string upper(extension);
    // The cast to unsigned char keeps std::toupper defined for bytes above 127; ".Jpeg" becomes
    // ".JPEG".
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    if (upper == ".GIF")
        return PictureFormat::Gif;
    if (upper == ".PNG")
        return PictureFormat::Png;
    if (upper == ".JPG" || upper == ".JPEG")
        return PictureFormat::Jpeg;
    if (upper == ".BMP")
        return PictureFormat::Bmp;
    if (upper == ".HEIC" || upper == ".HEIF" || upper == ".HIF" || upper == ".AVIF")
        return PictureFormat::Heif;
    return PictureFormat::Other;
}

DecodeResult DecodePicture(std::span<const uint8_t> bytes, std::string_view extension, const DecodeOptions& options)
{
    switch (FormatFromExtension(extension)) {
    case PictureFormat::Gif: return DecodeGif(bytes);
    case PictureFormat::Png: return DecodePng(bytes);
    case PictureFormat::Jpeg: return DecodeJpeg(bytes, options);
    case PictureFormat::Bmp: return DecodeBmp(bytes);
    case PictureFormat::Heif: return DecodeHeif(bytes);
    case PictureFormat::Other: break;
    }
    // Reached only for PictureFormat::Other; when no loader is registered the result is a failure
    // naming the extension.
    GenericPictureLoader* loader = GetGenericPictureLoader();
    if (!loader)
        return DecodeResult::Fail("no loader for \"" + std::string(extension) + "\" pictures");
    return loader->Load(bytes, extension);
}

void PrepareWorkerDecoding(std::string_view extension)
{
    GenericPictureLoader* loader = GetGenericPictureLoader();
    // An empty extension stands for any kind, so an existing loader is always prepared; ".png"
    // skips it.
    if (loader && (extension.empty() || FormatFromExtension(extension) == PictureFormat::Other))
        loader->Prepare();
}

}  // namespace ss
