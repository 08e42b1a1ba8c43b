/*
 * Finds values and media in a show's manifest that the player would treat otherwise than intended,
 * and returns one warning line per finding, in manifest order. ShowChecker runs range and effect
 * checks at once and writes their warnings straight into lines_. Checks that read and decode a
 * file only reserve an empty line and queue a closure. Run executes the queued closures in
 * parallel with ForEachIndex, each filling its own reserved line, then drops the lines left empty.
 * Picture checks compare the sniffed content with the decoder that the extension or MaskFormat
 * selects, then try a decode.
 */
#include "show_check.h"

#include "media_sniff.h"
#include "parallel_for.h"
#include "render/decode/picture_decoder.h"
#include "show/item_kind.h"
#include "trans/effect_catalogue.h"

#include <algorithm>
#include <functional>

namespace ss {
namespace {

std::span<const uint8_t> Bytes(const std::string& s)
{
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Finishes the sentence "makes the player …"; Other falls through to the generic loader.
const char* DecoderName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg: return "decode it as JPEG";
    case PictureFormat::Png: return "decode it as PNG";
    case PictureFormat::Gif: return "decode it as GIF";
    case PictureFormat::Bmp: return "decode it as BMP";
    case PictureFormat::Heif: return "decode it as HEIF";
    case PictureFormat::Other: break;
    }
    return "hand it to the generic picture loader";
}

// Empty when the picture will show: its content is what `extension` makes the player decode it
// as, and it decodes. `chosenBy` says what chose the decoder ("its extension \".JPG\"").
std::string PictureProblem(const std::string& bytes, const std::string& extension, const std::string& chosenBy)
{
    const auto data = Bytes(bytes);
    // Only the first kSniffBytes bytes are sniffed, or all of them when the file is shorter, so
    // first() never goes past the span.
    const Sniffed content = SniffContent(data.first(std::min(data.size(), kSniffBytes)));
    const PictureFormat chosen = FormatFromExtension(extension);
    // A mismatch is reported only when the sniffer recognises a picture; content it cannot name
    // goes on to the decode.
    if (content.What == Sniffed::Kind::Picture && content.Format != chosen)
        return "is a " + content.Name + " picture, but " + chosenBy + " makes the player " + DecoderName(chosen) +
               "; give it " + Quoted(content.Extension);
    if (content.What == Sniffed::Kind::Flash || content.What == Sniffed::Kind::Midi)
        return "is a " + content.Name + " file, not a picture";
    // A target of one pixel makes JPEGs decode at 1/8 of their size, which checks all their data.
    const DecodeResult decoded = DecodePicture(data, extension, DecodeOptions{1, 1});
    // Only success matters; the decoded picture itself is dropped.
    if (!decoded)
        return "does not decode: " + decoded.Error();
    return {};
}

// Masks are BMP (MaskFormat 0), PNG (1) or GIF (any other value).
std::string MaskProblem(const std::string& bytes, uint8_t format)
{
    // Any MaskFormat from 2 up selects GIF.
    const PictureFormat chosen = format == 0   ? PictureFormat::Bmp
                                 : format == 1 ? PictureFormat::Png
                                               : PictureFormat::Gif;
    const Sniffed content = SniffContent(Bytes(bytes).first(std::min(bytes.size(), kSniffBytes)));
    const std::string chosenBy = "its MaskFormat " + std::to_string(format);
    if (content.What == Sniffed::Kind::Picture && content.Format != chosen) {
        // The MaskFormat that would match the content; for example, a PNG stored with MaskFormat 0
        // is told to use 1. It is -1 when the content is a picture format that masks cannot use.
        const int right = content.Format == PictureFormat::Bmp   ? 0
                          : content.Format == PictureFormat::Png ? 1
                          : content.Format == PictureFormat::Gif ? 2
                                                                 : -1;
        return "is a " + content.Name + " picture, but " + chosenBy + " makes the player " + DecoderName(chosen) +
               (right < 0 ? "; masks must be BMP, PNG or GIF pictures"
                          : "; give it MaskFormat " + std::to_string(right));
    }
    // The extension of the chosen format, so the decode below goes through the same decoder that
    // the MaskFormat picks.
    const char* extension = chosen == PictureFormat::Bmp ? ".BMP" : chosen == PictureFormat::Png ? ".PNG" : ".GIF";
    return PictureProblem(bytes, extension, chosenBy);
}

// The byte values of an effect list that name no effect: the player draws a random effect for each.
std::string EffectProblem(const std::string& effects)
{
    // Distinct values outside 1…kEffectCount, in order of first appearance; a list holding 0 twice
    // reports 0 once.
    std::vector<int> wrong;
    for (char c : effects) {
        const int n = static_cast<uint8_t>(c);
        if ((n < 1 || n > kEffectCount) && std::find(wrong.begin(), wrong.end(), n) == wrong.end())
            wrong.push_back(n);
    }
    if (wrong.empty())
        return {};
    std::string list;
    for (int n : wrong)
        list += (list.empty() ? "" : ", ") + std::to_string(n);
    return list + (wrong.size() == 1 ? " is no effect number" : " are no effect numbers") + " (1 … " +
           std::to_string(kEffectCount) + "): the player draws a random effect instead";
}

class ShowChecker {
public:
    // Holds references, so the manifest must outlive the checker; queued checks read blobs and
    // section bytes from it when Run executes them.
    explicit ShowChecker(const Manifest& m) : m_(m), c_(m.Contents) {}

    std::vector<std::string> Run()
    {
        CheckHeader();
        for (size_t i = 0; i < c_.Items.size(); ++i)
            CheckItem(i);
        for (size_t i = 0; i < c_.Masks.size(); ++i)
            CheckMask(i);
        CheckSection("sections.logo", c_.Logo, c_.LogoExtension);
        CheckSection("sections.background", c_.Background, c_.BackgroundExtension);
        CheckSection("sections.exitbanner", c_.ExitBanner, c_.ExitBannerExtension);

        PrepareWorkerDecoding();  // the pictures are decoded side by side on every core
        // Runs only after every Later call, so lines_ and decodes_ no longer grow. Each task
        // writes only its own reserved index, so no two tasks touch the same string.
        ForEachIndex(decodes_.size(), [this](size_t i) { lines_[decodes_[i].Line] = decodes_[i].Check(); });
        std::vector<std::string> warnings;
        for (const std::string& line : lines_)
            if (!line.empty())
                warnings.push_back(line);
        return warnings;
    }

private:
    void Warn(const std::string& where, const std::string& problem)
    {
        // Every warning is prefixed with the manifest's name and the location.
        lines_.push_back(m_.Name + ": " + where + ": " + problem);
    }

    void OutOf(const std::string& where, int value, int low, int high, const std::string& meaning)
    {
        // Inclusive bounds: DisplayOrder 3 against 0 … 2 gives "3 is outside 0 … 2: …".
        if (value < low || value > high)
            Warn(where, std::to_string(value) + " is outside " + std::to_string(low) + " … " + std::to_string(high) +
                            ": " + meaning);
    }

    // Reserves the line now, so warnings keep the manifest's order; `problem` runs later, side by
    // side with the others (it reads and decodes a file).
    void Later(const std::string& where, std::function<std::string()> problem)
    {
        const size_t line = lines_.size();
        lines_.emplace_back();
        // `where` is copied and `problem` moved into the closure, since both must outlive this
        // call; `this` is captured for m_.Name.
        decodes_.push_back({line, [this, where, problem = std::move(problem)] {
                                const std::string found = problem();
                                // An empty result stays empty, so Run skips the reserved line.
                                return found.empty() ? found : m_.Name + ": " + where + ": " + found;
                            }});
    }

    void CheckHeader()
    {
        const PackageHeader& h = c_.Header;
        // Only a lower bound is checked here.
        if (h.Seconds < 1)
            Warn("header.Seconds", std::to_string(h.Seconds) + " is below 1: the player shows each item for 1 s");
        OutOf("header.DisplayOrder", h.DisplayOrder, 0, 2, "0 sequential, 1 random, 2 shuffle");
        OutOf("header.SizeMode", h.SizeMode, 0, 6, "other values fit the pictures and place them at random");
        OutOf("header.BackgroundStyle", h.BackgroundStyle, 1, 8, "other values paint the first colour flat");
        OutOf("header.EffectSpeed", h.EffectSpeed, 1, 10, "other values take the nearest speed");
        if (const std::string problem = EffectProblem(c_.Texts.DefaultEffects); !problem.empty())
            Warn("texts.DefaultEffects", problem);
    }

    void CheckItem(size_t i)
    {
        const ItemRecord& r = c_.Items[i].Record;
        // ItemFiles must have an entry for each item; it names the item in the warning.
        const std::string where = "items[" + std::to_string(i) + "] " + Quoted(m_.ItemFiles[i]);
        OutOf(where + ": ItemSizeMode", r.ItemSizeMode, -1, 6,
              "-1 is the show's; other values fit the picture and place it at random");
        // -1 means the show's speed, so the range is checked only for other values; ItemSizeMode's
        // range already includes -1.
        if (r.ItemEffectSpeed != -1)
            OutOf(where + ": ItemEffectSpeed", r.ItemEffectSpeed, 1, 10,
                  "-1 is the show's; other values take the nearest speed");
        if (r.ItemEffectSpeed == -1 && !r.ItemEffects.empty())
            Warn(where, "its ItemEffects are not used while ItemEffectSpeed is -1 (the show's effects)");
        if (const std::string problem = EffectProblem(r.ItemEffects); !problem.empty())
            Warn(where + ": ItemEffects", problem);

        const PackageBlob& blob = c_.Items[i].Blob;
        // The extension is copied into the closure, while the blob is captured by reference, since
        // it lives in the manifest.
        const std::string extension = r.Extension;
        // Flash is warned about at once because no file needs reading; pictures and videos are
        // checked later.
        switch (KindOfItem(r.Extension)) {
        case ItemKind::Picture:
            Later(where, [&blob, extension] {
                return PictureProblem(BlobBytes(blob), extension, "its extension " + Quoted(extension));
            });
            break;
        case ItemKind::Flash:
            Warn(where, "is a Flash movie, which this platform cannot play: the item shows its background for "
                        "the display time");
            break;
        case ItemKind::Video:
            Later(where, [&blob, extension] {
                // Video content is only sniffed, never decoded, and a warning comes only when the
                // clip is in fact a recognised picture.
                const Sniffed content = SniffContent(Bytes(BlobBytes(blob, kSniffBytes)));
                if (content.What != Sniffed::Kind::Picture)
                    return std::string();
                return "is a " + content.Name + " picture, but its extension " + Quoted(extension) +
                       " makes the player play it as a video clip; give it " + Quoted(content.Extension);
            });
            break;
        }
    }

    void CheckMask(size_t i)
    {
        const PackageBlob& blob = c_.Masks[i].Blob;
        // Copied so the closure does not depend on the record.
        const uint8_t format = c_.Masks[i].Record.MaskFormat;
        Later("masks[" + std::to_string(i) + "]", [&blob, format] { return MaskProblem(BlobBytes(blob), format); });
    }

    void CheckSection(const std::string& where, const std::string& bytes, const std::string& extension)
    {
        // An empty section is absent and gets no check.
        if (!bytes.empty())
            Later(where, [&bytes, extension] {
                return PictureProblem(bytes, extension, "its extension " + Quoted(extension));
            });
    }

    // A queued check and the index of the line it fills.
    struct Decode {
        size_t Line;
        std::function<std::string()> Check;
    };

    const Manifest& m_;
    const PackageContents& c_;
    std::vector<std::string> lines_;  // empty ones are checks that found nothing
    std::vector<Decode> decodes_;
};

}  // namespace

// A fresh checker for each call, so lines_ and decodes_ start empty.
std::vector<std::string> CheckShow(const Manifest& manifest)
{
    return ShowChecker(manifest).Run();
}

}  // namespace ss
