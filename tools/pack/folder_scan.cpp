/*
 * Walks a folder tree and classifies each file by its content as a picture, a video or a sound.
 * ScanFolder runs a Scanner, which recurses through folders and remembers each one by device and
 * inode, so a link cannot make it loop. Every file it leaves out is reported through the Skipped
 * callback. Each regular file is sniffed from its first bytes, and files of unknown content are
 * probed only when their extension names a video or sound container. IsUtf8 and NaturalLess are
 * shared with the manifest code, for checking names and ordering them.
 */
#include "folder_scan.h"

#include "jpeg_exif.h"
#include "media_probe.h"
#include "media_sniff.h"
#include "render/decode/decode_exif.h"
#include "render/decode/decode_heif.h"
#include "show/item_kind.h"
#include "sound/midi_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
#include <sys/stat.h>

namespace ss {
namespace {

namespace fs = std::filesystem;

// The first bytes of a JPEG hold its EXIF block; a camera's is at most 64 KB.
constexpr size_t kJpegHeadBytes = 128 * 1024;
// HEIF keeps EXIF where the file's boxes say: the whole file is read, within reason.
constexpr uintmax_t kMaxHeifBytes = uintmax_t(256) << 20;

// Containers FFmpeg is asked about; other names with unknown content are not media.
const std::set<std::string> kVideoExtensions = {".ASF", ".WMV", ".AVI",  ".MPEG", ".MPG", ".MP4",
                                                ".M4V", ".MOV", ".MKV",  ".WEBM", ".3GP", ".OGV",
                                                ".TS",  ".MTS", ".M2TS", ".FLV",  ".VOB"};
// Both sets are matched against UpperExtension, so entries must stay upper-case and keep their
// dot.
const std::set<std::string> kSoundExtensions = {".MP3", ".WAV", ".OGG", ".OGA", ".OPUS", ".FLAC",
                                                ".M4A", ".AAC", ".WMA", ".AIF", ".AIFF", ".MKA"};

std::string UpperExtension(const fs::path& path)
{
    std::string ext = path.extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext;
}

// Reads at most bytes and shrinks the result to what was actually read. A short file gives a
// shorter string, and a file that cannot be opened gives an empty one, without an error.
std::string ReadHead(const fs::path& path, size_t bytes)
{
    std::ifstream in(path, std::ios::binary);
    std::string head(bytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(bytes));
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
}

// The span borrows s, so s must outlive every use of it.
std::span<const uint8_t> Bytes(const std::string& s)
{
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Local modification time in the EXIF date form, so file dates and camera dates sort together as
// text.
std::string FileTimeText(const struct stat& st)
{
    std::tm local{};
    const time_t t = st.st_mtime;
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y:%m:%d %H:%M:%S", &local);
    return text;
}

// For a JPEG the head is searched for EXIF, and for a HEIF the whole file is searched only up to
// kMaxHeifBytes. Any other format, or a file with no date found, falls back to the file time.
std::string TakenDate(const fs::path& path, const Sniffed& content, const struct stat& st)
{
    std::string date;
    if (content.Format == PictureFormat::Jpeg) {
        const std::string head = ReadHead(path, kJpegHeadBytes);
        date = ExifDateTime(JpegExif(Bytes(head)));
    } else if (content.Format == PictureFormat::Heif && uintmax_t(st.st_size) <= kMaxHeifBytes) {
        const std::string whole = ReadHead(path, size_t(st.st_size));
        date = ExifDateTime(HeifExif(Bytes(whole)));
    }
    return date.empty() ? FileTimeText(st) : date;
}

class Scanner {
public:
    Scanner(const fs::path& root, const ScanOptions& options) : root_(root), options_(options) {}

    // The root is checked with ::stat, which follows links. Unlike entries below it, a failure
    // here throws instead of being skipped.
    std::vector<FoundMedia> Run()
    {
        struct stat st {};
        if (::stat(root_.c_str(), &st) != 0)
            throw std::runtime_error(root_.string() + ": " + std::strerror(errno));
        if (!S_ISDIR(st.st_mode))
            throw std::runtime_error(root_.string() + ": not a folder");
        Folder(root_, st);
        return std::move(found_);
    }

private:
    void Skip(const fs::path& path, const std::string& reason)
    {
        if (options_.Skipped)
            options_.Skipped(path, reason);
    }

    void Folder(const fs::path& folder, const struct stat& st)
    {
        // A (device, inode) pair identifies a folder however it is reached, so a link back up the
        // tree is skipped instead of being searched again.
        if (!visited_.insert({st.st_dev, st.st_ino}).second) {
            Skip(folder, "is a folder already searched (a link leads back to it)");
            return;
        }
        std::error_code ec;
        fs::directory_iterator it(folder, ec);
        if (ec) {
            Skip(folder, "cannot be read: " + ec.message());
            return;
        }
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            if (ec) {
                Skip(folder, "cannot be read to its end: " + ec.message());
                return;
            }
            Entry(it->path());
        }
    }

    // Hidden names are skipped before any stat. ::stat follows links, so a link to a folder is
    // searched as that folder. The name is taken relative to the root, so a file under a subfolder
    // whose name is not UTF-8 is skipped as well.
    void Entry(const fs::path& path)
    {
        if (path.filename().string().starts_with(".")) {
            Skip(path, "is hidden");
            return;
        }
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) {
            Skip(path, std::string("cannot be read: ") + std::strerror(errno));
            return;
        }
        if (S_ISDIR(st.st_mode)) {
            Folder(path, st);
            return;
        }
        if (!S_ISREG(st.st_mode)) {
            Skip(path, "is not a regular file");
            return;
        }
        const std::string name = path.lexically_relative(root_).string();
        if (!IsUtf8(name)) {
            Skip(path, "has a name that is not UTF-8 text, which a manifest cannot hold");
            return;
        }
        if (st.st_size == 0) {
            Skip(path, "is empty");
            return;
        }
        const std::string head = ReadHead(path, kSniffBytes);
        // A file that stat reports as non-empty but that yields no bytes is treated as unreadable.
        if (head.empty()) {
            Skip(path, std::string("cannot be read: ") + std::strerror(errno));
            return;
        }
        Classify(path, name, st, SniffContent(Bytes(head)));
    }

    // A picture keeps its name when that matches the content; otherwise Extension takes the
    // sniffed extension. So a PNG named photo.jpg is kept, with the sniffed PNG extension stored
    // in Extension.
    void Classify(const fs::path& path, const std::string& name, const struct stat& st, const Sniffed& content)
    {
        const std::string ext = UpperExtension(path);
        FoundMedia media{FoundMedia::Kind::Picture, path, name};
        switch (content.What) {
        case Sniffed::Kind::Picture: {
            // For an Other format the extension must equal the sniffed one, and a TIFF is also
            // accepted when named .TIFF.
            const bool namedRight = content.Format == PictureFormat::Other
                                        ? ext == content.Extension || (content.Name == "TIFF" && ext == ".TIFF")
                                        : FormatFromExtension(ext) == content.Format;
            if (!namedRight)
                media.Extension = content.Extension;
            media.Gif = content.Format == PictureFormat::Gif;
            if (options_.Dates)
                media.Date = TakenDate(path, content, st);
            found_.push_back(std::move(media));
            return;
        }
        case Sniffed::Kind::Flash: Skip(path, "is a Flash movie, which this platform cannot play"); return;
        case Sniffed::Kind::Midi:
            media.What = FoundMedia::Kind::Sound;
            // A MIDI file whose extension IsMidiName does not accept is given ".MID".
            if (!IsMidiName(ext))
                media.Extension = ".MID";
            break;
        case Sniffed::Kind::Unknown: {
            // Unknown content is passed to ProbeMediaFile only when the extension is in one of the
            // two sets; anything else is skipped without probing.
            if (!kVideoExtensions.count(ext) && !kSoundExtensions.count(ext)) {
                Skip(path, "is not a picture, video or sound");
                return;
            }
            const MediaStreams streams = ProbeMediaFile(path.string());
            if (streams.Video) {
                media.What = FoundMedia::Kind::Video;
                // A video whose extension KindOfItem does not take as a video is given ".MPG".
                if (KindOfItem(ext) != ItemKind::Video)
                    media.Extension = ".MPG";
            } else if (streams.Sound) {
                media.What = FoundMedia::Kind::Sound;
                if (ext.size() > 5)
                    media.Extension = ".MP3";  // any name mpv reads: it goes by the content
            } else {
                Skip(path, "has no picture or sound that can be decoded");
                return;
            }
            break;
        }
        }
        // Pictures have already returned with their taken date; videos and sounds use the file
        // time.
        if (options_.Dates)
            media.Date = FileTimeText(st);
        found_.push_back(std::move(media));
    }

    fs::path root_;
    // A reference to the caller's options; the Scanner built by ScanFolder lives only for that
    // call.
    const ScanOptions& options_;
    std::set<std::pair<dev_t, ino_t>> visited_;
    std::vector<FoundMedia> found_;
};

}  // namespace

std::vector<FoundMedia> ScanFolder(const fs::path& folder, const ScanOptions& options)
{
    return Scanner(folder, options).Run();
}

// Checks byte structure only. The lead byte gives the length (110xxxxx two, 1110xxxx three,
// 11110xxx four), each following byte must be 10xxxxxx, and leads C0 and C1 are refused. For
// example "é" as C3 A9 passes, a lone A9 fails as a lead byte, and a C3 at the very end fails the
// length check.
bool IsUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || (length > 1 && c < 0xC2) || i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// Runs of digits compare as numbers, everything else as unsigned bytes, so "img2" sorts before
// "img10" because the runs 2 and 10 differ in length. When all compared parts match, the side with
// less left over comes first. Names equal except for leading zeros fall back to byte order, so
// "a01" sorts before "a1" and the order stays strict.
bool NaturalLess(const std::string& a, const std::string& b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitA = std::isdigit(static_cast<unsigned char>(a[i]));
        const bool digitB = std::isdigit(static_cast<unsigned char>(b[j]));
        if (digitA && digitB) {
            size_t endA = i, endB = j;
            while (endA < a.size() && std::isdigit(static_cast<unsigned char>(a[endA])))
                ++endA;
            while (endB < b.size() && std::isdigit(static_cast<unsigned char>(b[endB])))
                ++endB;
            // Compare the values without their leading zeros: longer is larger, else digit by digit.
            std::string_view x(a.data() + i, endA - i), y(b.data() + j, endB - j);
            // An all-zero run such as "000" is stripped to empty, so it compares equal to "0".
            x.remove_prefix(std::min(x.find_first_not_of('0'), x.size()));
            y.remove_prefix(std::min(y.find_first_not_of('0'), y.size()));
            if (x.size() != y.size())
                return x.size() < y.size();
            if (x != y)
                return x < y;
            i = endA, j = endB;
        } else {
            if (a[i] != b[j])
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            ++i, ++j;
        }
    }
    // Equal up to the shorter: the shorter first; same text with other zeros ("a01", "a1"): by bytes.
    if (a.size() - i != b.size() - j)
        return a.size() - i < b.size() - j;
    return a < b;
}

}  // namespace ss
