#pragma once
// The 520-byte header at the end of a show package, the trailer signature and the section order.
// Field names are those the authoring tool's JSON uses; byte offsets are in package_header.cpp.

#include <array>
#include <cstdint>
#include <string>

namespace ss {

constexpr int kHeaderSize = 520;
constexpr int kSignatureSize = 10;
constexpr int kTrailerSize = kHeaderSize + kSignatureSize;  // 530
constexpr char kSignature[] = "VIVIvu.sig";                 // stored without terminator

struct PackageHeader {
    int32_t PackageSize = 0;  // whole package, trailer included
    int32_t ItemCount = 0;
    int32_t MelodyCount = 0;
    int32_t MaskCount = 0;
    int32_t Seconds = 0;
    int32_t DisplayOrder = 0;
    int32_t ItemTableLength = 0;
    int32_t BackgroundStoredLength = 0;
    int32_t BackgroundLength = 0;
    int32_t MaskTableLength = 0;
    int32_t PreviewLength = 0;
    int32_t MelodyTableLength = 0;
    int32_t TextBlockLength = 0;
    int32_t BannerLength = 0;
    int32_t FlashCodeLength = 0;
    int32_t ExitBannerStoredLength = 0;
    int32_t ExitBannerLength = 0;
    int32_t LogoLength = 0;
    int32_t LogoStoredLength = 0;
    int32_t SoundTableLength = 0;
    int32_t SoundCount = 0;
    uint32_t BackgroundColour1 = 0;  // 0x00BBGGRR
    uint32_t BackgroundColour2 = 0;
    int32_t BackgroundStyle = 1;
    int32_t BackgroundPictureMode = 0;
    bool DesktopBackground = false;
    bool RandomColours = false;
    bool RandomStyle = false;
    bool RefreshBackground = false;
    int32_t SizeMode = 0;
    bool Loop = false;
    bool Mute = false;
    bool ShuffleMelody = false;
    bool DesktopStart = false;
    bool FirstItemIntro = false;
    bool VideoSoundOff = false;
    bool AllowCustomPlaylist = false;
    bool PlayOneRandom = false;
    bool ExitMouseMove = false;
    bool ExitMouseButton = false;
    bool ExitKeyboard = false;
    bool ExitESC = false;
    bool DisableTwoMonitors = false;
    bool WallpaperKeyEnabled = false;
    bool HideGeneralTab = false;
    bool HidePositionTab = false;
    bool HideEffectsTab = false;
    bool HideSoundTab = false;
    bool HideBehaviorTab = false;
    bool HideFeaturesTab = false;
    int32_t EffectSpeed = 0;
    bool MotionDrift = false;
    bool MotionRotate = false;
    std::string BackgroundExtension;  // ".GIF": up to 5 bytes, zero-padded in the file
    std::string ExitBannerExtension;
    std::string LogoExtension;
    int32_t LogoPosition = 0;
    int32_t LogoOffsetX = 0;
    int32_t LogoOffsetY = 0;
    bool AllowPresentation = false;
    bool MediaUpdatesEnabled = false;
    int32_t RssOrder = 0;
    int32_t RssTransparentBack = 0;
    uint32_t RssPosition = 0;
    int32_t RssMargin = 0;
    bool RssAntialias = false;
    bool RssShadow = false;
    uint32_t RssFontColour = 0;
    std::string RssFontName;  // up to 250 bytes
    bool RssItalic = false;
    bool RssBold = false;
    int32_t RssFontSize = 0;
    bool KeepFrameAsBackground = false;
    bool HideClock = false;
    bool HideCalendar = false;
    bool DisableRSS = false;
    bool DisableAutoupdate = false;

    bool operator==(const PackageHeader&) const = default;
};

// Sections in file order from PackageStart; the named-data section runs on after the text block.
enum class Section : int {
    FlashCode,
    PreviewImage,
    BannerImage,
    ExitBanner,
    Logo,
    ItemTable,
    MaskTable,
    EnterSoundTable,
    BackgroundImage,
    MelodyTable,
    TextBlock,
    NamedData,
};
constexpr int kSectionCount = 12;

// Stored length of a section. The named-data section has no length field: it runs on to the
// trailer, so its length is what PackageSize leaves after the trailer and the other sections.
int64_t SectionLength(const PackageHeader& h, Section s);

// The 20 strings of the text block, in slot order. Bytes as stored (system code page).
struct TSCVarSizeInfo {
    std::string SaverTitle;               // 0
    std::string AboutText;                // 1
    std::string WebsiteUrl;               // 2
    std::array<std::string, 9> Reserved;  // slots 3..9, 14, 15 in that order
    std::string ExitLinkF1Url;            // 10
    std::string ExitLinkUrl;              // 11
    std::string BannerLinkUrl;            // 12
    std::string ExitBannerLinkUrl;        // 13
    std::string DefaultEffects;           // 16: one byte per effect number
    std::string Captions;                 // 17
    std::string UpdateUrl;                // 18
    std::string RssUrl;                   // 19

    static constexpr int kSlotCount = 20;
    std::string& Slot(int index);  // throws std::out_of_range outside 0..19
    const std::string& Slot(int index) const;

    bool operator==(const TSCVarSizeInfo&) const = default;
};

// Header <-> 520 bytes. Decoding never fails; reserved bytes are ignored on read and zero on write.
PackageHeader DecodeHeader(const uint8_t* bytes);
void EncodeHeader(const PackageHeader& h, uint8_t* bytes);

}  // namespace ss
