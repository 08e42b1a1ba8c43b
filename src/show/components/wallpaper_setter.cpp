#include "show/components/wallpaper_setter.h"

#include "core/debug_log.h"
#include "package/extraction.h"
#include "package/file_io.h"
#include "package/temp_names.h"
#include "render/decode/picture_decoder.h"
#include "settings/atomic_file.h"
#include "show/components/wallpaper_file.h"
#include "show/picture_prefetch.h"
#include "show/services/shell.h"
#include "show/services/wallpaper.h"
#include "show/show_state.h"

#include <cctype>
#include <exception>
#include <stdexcept>

namespace ss {

namespace {

// A picture file larger than this is no wallpaper: it is not read into memory.
constexpr int64_t kMaxWallpaperFileBytes = int64_t(512) << 20;

// The show's size mode 1 stretches pictures to the screen; every other one keeps their shape.
constexpr int kSizeModeStretch = 1;

std::string Lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string ReadWhole(const std::string& path)
{
    InputFile in(path);
    if (in.Size() > kMaxWallpaperFileBytes)
        throw std::runtime_error("the picture file is larger than " + std::to_string(kMaxWallpaperFileBytes >> 20) +
                                 " MiB");
    std::string bytes(size_t(in.Size()), '\0');
    in.Read(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace

// The item's file as the temporary copy: the external file it came from, or its bytes out of
// the package. The copy goes as soon as it is read.
std::string WallpaperSetter::ItemBytes() const
{
    const PictureRequest r = MakePictureRequest(show_.Pkg, show_.Settings, 0, show_.CurrentItem, 0, 0);
    const std::string copy = TempFilePath(kWallpaperTempName, r.Extension);
    struct RemoveCopy {
        const std::string& Path;
        ~RemoveCopy() { std::remove(Path.c_str()); }
    } removeCopy{copy};
    ExtractToFile(r.Source, copy, r.StoredSize > 0, r.UnpackedSize, r.StoredSize, r.Offset);
    return ReadWhole(copy);
}

void WallpaperSetter::SetCurrentImageAsWallpaper()
{
    if (show_.CurrentItem < 0 || show_.CurrentItem >= show_.ItemCount())
        return;
    Wallpaper& desktop = show_.Services.DesktopWallpaper;
    const std::filesystem::path folder = desktop.WallpaperFolder();
    if (folder.empty())
        return;
    desktop.DrawNotice(show_.ShownFrame[0], 100, 200, kWallpaperNotice);
    show_.PresentShown(0);

    std::filesystem::path written;
    try {
        const std::string extension = show_.Pkg.Items[size_t(show_.CurrentItem)].Extension;
        std::string bytes = ItemBytes();
        // Decoded even when it is a BMP already: what the desktop gets is a picture.
        DecodeResult picture = DecodePicture({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, extension);
        if (!picture)
            throw std::runtime_error(picture.Error());
        if (Lower(extension) != ".bmp")
            bytes = EncodeBmp24(picture->Picture);

        std::filesystem::create_directories(folder);
        const std::filesystem::path target = NextWallpaperFile(folder);
        WriteFileAtomically(target, bytes);
        written = target;
        const WallpaperPlacement placement =
            show_.Settings.SizeMode == kSizeModeStretch ? WallpaperPlacement::Stretched : WallpaperPlacement::Centred;
        const std::string refused = desktop.SetWallpaper(written, placement);
        if (!refused.empty())
            throw std::runtime_error(refused);
        std::error_code ignored;
        std::filesystem::remove(OtherWallpaperFile(written), ignored);
    } catch (const std::exception& e) {
        // The desktop still shows the other file, if any; this one is nobody's.
        std::error_code ignored;
        if (!written.empty())
            std::filesystem::remove(written, ignored);
        DebugLog(std::string("Wallpaper: ") + e.what());
        show_.Services.System.ReportError(std::string("the wallpaper was not set: ") + e.what());
    }
}

}  // namespace ss
