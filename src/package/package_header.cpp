/*
 * Converts the package header between its fixed byte layout and PackageHeader, works out the
 * length of each section, and maps text slot numbers to TSCVarSizeInfo fields. The single offset
 * list in VisitHeader drives both DecodeHeader and EncodeHeader through the field visitors, so a
 * field's offset changes in one place for both directions. Section lengths are stored lengths, as
 * they lie in the file.
 */
#include "package/package_header.h"

#include "package/le_bytes.h"

#include <cstring>
#include <stdexcept>

namespace ss {

namespace {

// The header's byte layout, one line per field; reserved and padding bytes are not listed, so
// they are ignored on read and stay zero on write.
template <class Header, class Visitor>
void VisitHeader(Header& h, const Visitor& v)
{
    v.I32(0, h.PackageSize);
    v.I32(8, h.ItemCount);
    v.I32(12, h.MelodyCount);
    v.I32(16, h.MaskCount);
    v.I32(20, h.Seconds);
    v.I32(24, h.DisplayOrder);
    v.I32(28, h.ItemTableLength);
    v.I32(32, h.BackgroundStoredLength);
    v.I32(36, h.BackgroundLength);
    v.I32(40, h.MaskTableLength);
    v.I32(44, h.PreviewLength);
    v.I32(48, h.MelodyTableLength);
    v.I32(52, h.TextBlockLength);
    v.I32(56, h.BannerLength);
    v.I32(60, h.FlashCodeLength);
    v.I32(68, h.ExitBannerStoredLength);
    v.I32(72, h.ExitBannerLength);
    v.I32(76, h.LogoLength);
    v.I32(80, h.LogoStoredLength);
    v.I32(84, h.SoundTableLength);
    v.I32(88, h.SoundCount);
    v.U32(92, h.BackgroundColour1);
    v.U32(96, h.BackgroundColour2);
    v.I32(100, h.BackgroundStyle);
    v.I32(104, h.BackgroundPictureMode);
    v.Bool(108, h.DesktopBackground);
    v.Bool(109, h.RandomColours);
    v.Bool(110, h.RandomStyle);
    v.Bool(111, h.RefreshBackground);
    v.I32(112, h.SizeMode);
    v.Bool(116, h.Loop);
    v.Bool(117, h.Mute);
    v.Bool(118, h.ShuffleMelody);
    v.Bool(119, h.DesktopStart);
    v.Bool(120, h.FirstItemIntro);
    v.Bool(121, h.VideoSoundOff);
    v.Bool(122, h.AllowCustomPlaylist);
    v.Bool(123, h.PlayOneRandom);
    v.Bool(124, h.ExitMouseMove);
    v.Bool(125, h.ExitMouseButton);
    v.Bool(126, h.ExitKeyboard);
    v.Bool(127, h.ExitESC);
    v.Bool(128, h.DisableTwoMonitors);
    v.Bool(129, h.WallpaperKeyEnabled);
    v.Bool(130, h.HideGeneralTab);
    v.Bool(131, h.HidePositionTab);
    v.Bool(132, h.HideEffectsTab);
    v.Bool(133, h.HideSoundTab);
    v.Bool(134, h.HideBehaviorTab);
    v.Bool(135, h.HideFeaturesTab);
    v.I32(136, h.EffectSpeed);
    v.Bool(140, h.MotionDrift);
    v.Bool(141, h.MotionRotate);
    // The three 5-byte extensions lie back to back at 142, 147 and 152. Each is zero-padded and
    // need not end in a zero.
    v.Chars(142, 5, h.BackgroundExtension);
    v.Chars(147, 5, h.ExitBannerExtension);
    v.Chars(152, 5, h.LogoExtension);
    v.I32(208, h.LogoPosition);
    v.I32(212, h.LogoOffsetX);
    v.I32(216, h.LogoOffsetY);
    v.Bool(224, h.AllowPresentation);
    v.Bool(225, h.MediaUpdatesEnabled);
    v.I32(228, h.RssOrder);
    v.I32(232, h.RssTransparentBack);
    v.U32(236, h.RssPosition);
    v.I32(240, h.RssMargin);
    v.Bool(244, h.RssAntialias);
    v.Bool(245, h.RssShadow);
    v.U32(248, h.RssFontColour);
    // The length byte plus 250 bytes fill 252 to 502, so RssItalic follows at 503.
    v.Short(252, 250, h.RssFontName);
    v.Bool(503, h.RssItalic);
    v.Bool(504, h.RssBold);
    v.I32(508, h.RssFontSize);
    v.Bool(512, h.KeepFrameAsBackground);
    v.Bool(513, h.HideClock);
    v.Bool(514, h.HideCalendar);
    v.Bool(515, h.DisableRSS);
    v.Bool(516, h.DisableAutoupdate);
}

}  // namespace

// Fields the visitor does not list keep PackageHeader's initial values. The bytes must cover at
// least offset 516.
PackageHeader DecodeHeader(const uint8_t* bytes)
{
    PackageHeader h;
    VisitHeader(h, FieldDecoder{bytes});
    return h;
}

void EncodeHeader(const PackageHeader& h, uint8_t* bytes)
{
    // The buffer is zeroed first, because the visitor writes only the listed fields; reserved and
    // padding bytes come out as zero.
    std::memset(bytes, 0, kHeaderSize);
    VisitHeader(h, FieldEncoder{bytes});
}

int64_t SectionLength(const PackageHeader& h, Section s)
{
    switch (s) {
    // Background, exit banner and logo give their stored length, the bytes they take in the file,
    // not their unpacked length.
    case Section::FlashCode: return h.FlashCodeLength;
    case Section::PreviewImage: return h.PreviewLength;
    case Section::BannerImage: return h.BannerLength;
    case Section::ExitBanner: return h.ExitBannerStoredLength;
    case Section::Logo: return h.LogoStoredLength;
    case Section::ItemTable: return h.ItemTableLength;
    case Section::MaskTable: return h.MaskTableLength;
    case Section::EnterSoundTable: return h.SoundTableLength;
    case Section::BackgroundImage: return h.BackgroundStoredLength;
    case Section::MelodyTable: return h.MelodyTableLength;
    case Section::TextBlock: return h.TextBlockLength;
    case Section::NamedData: break;
    }
    // The named data runs on from the text block to the trailer.
    int64_t before = 0;
    // Every section numbered before NamedData returns from the switch, so this recursion goes only
    // one level deep. Example: PackageSize 10000 with 6000 bytes of earlier sections gives 4000 -
    // kTrailerSize.
    for (int k = 0; k < int(Section::NamedData); ++k)
        before += SectionLength(h, Section(k));
    return int64_t(h.PackageSize) - kTrailerSize - before;
}

std::string& TSCVarSizeInfo::Slot(int index)
{
    switch (index) {
    case 0: return SaverTitle;
    case 1: return AboutText;
    case 2: return WebsiteUrl;
    case 10: return ExitLinkF1Url;
    case 11: return ExitLinkUrl;
    case 12: return BannerLinkUrl;
    case 13: return ExitBannerLinkUrl;
    case 14: return Reserved[7];
    case 15: return Reserved[8];
    case 16: return DefaultEffects;
    case 17: return Captions;
    case 18: return UpdateUrl;
    case 19: return RssUrl;
    default:
        // Slots 3 to 9 map onto Reserved[0] to Reserved[6], so 5 gives Reserved[2]; any number not
        // handled here throws std::out_of_range.
        if (index >= 3 && index <= 9)
            return Reserved[size_t(index - 3)];
        throw std::out_of_range("text slot out of range");
    }
}

const std::string& TSCVarSizeInfo::Slot(int index) const
{
    // The const overload reuses the non-const switch. It only hands back a reference, which is
    // returned here as const.
    return const_cast<TSCVarSizeInfo*>(this)->Slot(index);
}

}  // namespace ss
