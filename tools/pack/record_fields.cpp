/*
 * Defines the field tables that record_fields.h declares, one static array per record type. Four
 * small helpers fill each Field by aggregate initialisation, and accessor functions return the
 * tables as spans. The order of entries is the order in which FieldsToJson writes the keys, so
 * moving an entry changes the JSON output order. Fields built with Computed carry only a name and
 * member; the writer derives their values. MelodyFields shares the item table rather than having
 * one of its own.
 */
#include "record_fields.h"

#include <array>

namespace ss {
namespace {

using H = PackageHeader;
using I = ItemRecord;

// Room in a record for its fixed-size strings (font names, captions, item effects); passed as
// MaxBytes.
constexpr int kRecordStringBytes = 250;

// A plain field: no byte limit, text form, not computed. The member pointer converts into
// FieldMember only when V is int32_t, uint32_t, uint8_t, bool or std::string, so a member of any
// other type is rejected at compile time.
template <class R, class V>
constexpr Field<R> Value(const char* name, V R::*member)
{
    return {name, member};
}
// The same, but flagged Computed so the writer fills the value in. Form is spelled out because
// positional initialisation has to pass it to reach the flag behind it.
template <class R, class V>
constexpr Field<R> Computed(const char* name, V R::*member)
{
    return {name, member, 0, StringForm::Text, true};
}
// A string field with `maxBytes` of room in the record, carried as text.
template <class R>
constexpr Field<R> Text(const char* name, std::string R::*member, int maxBytes)
{
    return {name, member, maxBytes};
}
// A string field carried as an array of byte values, for effect lists.
template <class R>
constexpr Field<R> ByteValues(const char* name, std::string R::*member, int maxBytes)
{
    return {name, member, maxBytes, StringForm::ByteValues};
}

// The names here are the JSON keys of the header object, in this order. The three extensions share
// kExtensionBytes, the RSS font name has kRecordStringBytes, and the Computed entries are the
// section counts and lengths.
const std::array kHeaderFields = std::to_array<Field<H>>({
    Computed("PackageSize", &H::PackageSize),
    Computed("ItemCount", &H::ItemCount),
    Computed("MelodyCount", &H::MelodyCount),
    Computed("MaskCount", &H::MaskCount),
    Value("Seconds", &H::Seconds),
    Value("DisplayOrder", &H::DisplayOrder),
    Computed("ItemTableLength", &H::ItemTableLength),
    Computed("BackgroundStoredLength", &H::BackgroundStoredLength),
    Computed("BackgroundLength", &H::BackgroundLength),
    Computed("MaskTableLength", &H::MaskTableLength),
    Computed("PreviewLength", &H::PreviewLength),
    Computed("MelodyTableLength", &H::MelodyTableLength),
    Computed("TextBlockLength", &H::TextBlockLength),
    Computed("BannerLength", &H::BannerLength),
    Computed("FlashCodeLength", &H::FlashCodeLength),
    Computed("ExitBannerStoredLength", &H::ExitBannerStoredLength),
    Computed("ExitBannerLength", &H::ExitBannerLength),
    Computed("LogoLength", &H::LogoLength),
    Computed("LogoStoredLength", &H::LogoStoredLength),
    Computed("SoundTableLength", &H::SoundTableLength),
    Computed("SoundCount", &H::SoundCount),
    Value("BackgroundColour1", &H::BackgroundColour1),
    Value("BackgroundColour2", &H::BackgroundColour2),
    Value("BackgroundStyle", &H::BackgroundStyle),
    Value("BackgroundPictureMode", &H::BackgroundPictureMode),
    Value("DesktopBackground", &H::DesktopBackground),
    Value("RandomColours", &H::RandomColours),
    Value("RandomStyle", &H::RandomStyle),
    Value("RefreshBackground", &H::RefreshBackground),
    Value("SizeMode", &H::SizeMode),
    Value("Loop", &H::Loop),
    Value("Mute", &H::Mute),
    Value("ShuffleMelody", &H::ShuffleMelody),
    Value("DesktopStart", &H::DesktopStart),
    Value("FirstItemIntro", &H::FirstItemIntro),
    Value("VideoSoundOff", &H::VideoSoundOff),
    Value("AllowCustomPlaylist", &H::AllowCustomPlaylist),
    Value("PlayOneRandom", &H::PlayOneRandom),
    Value("ExitMouseMove", &H::ExitMouseMove),
    Value("ExitMouseButton", &H::ExitMouseButton),
    Value("ExitKeyboard", &H::ExitKeyboard),
    Value("ExitESC", &H::ExitESC),
    Value("DisableTwoMonitors", &H::DisableTwoMonitors),
    Value("WallpaperKeyEnabled", &H::WallpaperKeyEnabled),
    Value("HideGeneralTab", &H::HideGeneralTab),
    Value("HidePositionTab", &H::HidePositionTab),
    Value("HideEffectsTab", &H::HideEffectsTab),
    Value("HideSoundTab", &H::HideSoundTab),
    Value("HideBehaviorTab", &H::HideBehaviorTab),
    Value("HideFeaturesTab", &H::HideFeaturesTab),
    Value("EffectSpeed", &H::EffectSpeed),
    Value("MotionDrift", &H::MotionDrift),
    Value("MotionRotate", &H::MotionRotate),
    Text("BackgroundExtension", &H::BackgroundExtension, kExtensionBytes),
    Text("ExitBannerExtension", &H::ExitBannerExtension, kExtensionBytes),
    Text("LogoExtension", &H::LogoExtension, kExtensionBytes),
    Value("LogoPosition", &H::LogoPosition),
    Value("LogoOffsetX", &H::LogoOffsetX),
    Value("LogoOffsetY", &H::LogoOffsetY),
    Value("AllowPresentation", &H::AllowPresentation),
    Value("MediaUpdatesEnabled", &H::MediaUpdatesEnabled),
    Value("RssOrder", &H::RssOrder),
    Value("RssTransparentBack", &H::RssTransparentBack),
    Value("RssPosition", &H::RssPosition),
    Value("RssMargin", &H::RssMargin),
    Value("RssAntialias", &H::RssAntialias),
    Value("RssShadow", &H::RssShadow),
    Value("RssFontColour", &H::RssFontColour),
    Text("RssFontName", &H::RssFontName, kRecordStringBytes),
    Value("RssItalic", &H::RssItalic),
    Value("RssBold", &H::RssBold),
    Value("RssFontSize", &H::RssFontSize),
    Value("KeepFrameAsBackground", &H::KeepFrameAsBackground),
    Value("HideClock", &H::HideClock),
    Value("HideCalendar", &H::HideCalendar),
    Value("DisableRSS", &H::DisableRSS),
    Value("DisableAutoupdate", &H::DisableAutoupdate),
});

using T = TSCVarSizeInfo;
// Each named slot has room for up to kTextSlotMaxBytes, the most a u16 length prefix allows.
// DefaultEffects alone is carried as byte values, since it holds effect numbers.
const std::array kTextFields = std::to_array<Field<T>>({
    Text("SaverTitle", &T::SaverTitle, kTextSlotMaxBytes),
    Text("AboutText", &T::AboutText, kTextSlotMaxBytes),
    Text("WebsiteUrl", &T::WebsiteUrl, kTextSlotMaxBytes),
    Text("ExitLinkF1Url", &T::ExitLinkF1Url, kTextSlotMaxBytes),
    Text("ExitLinkUrl", &T::ExitLinkUrl, kTextSlotMaxBytes),
    Text("BannerLinkUrl", &T::BannerLinkUrl, kTextSlotMaxBytes),
    Text("ExitBannerLinkUrl", &T::ExitBannerLinkUrl, kTextSlotMaxBytes),
    ByteValues("DefaultEffects", &T::DefaultEffects, kTextSlotMaxBytes),
    Text("Captions", &T::Captions, kTextSlotMaxBytes),
    Text("UpdateUrl", &T::UpdateUrl, kTextSlotMaxBytes),
    Text("RssUrl", &T::RssUrl, kTextSlotMaxBytes),
});

// The first four entries double as the melody fields, because MelodyFields takes first(4).
// Inserting or moving anything at or above Extension changes what melody records read and write.
// The lower-case names are used as keys exactly as spelled.
const std::array kItemFields = std::to_array<Field<I>>({
    Computed("DataOffset", &I::DataOffset),
    Computed("UnpackedSize", &I::UnpackedSize),
    Computed("StoredSize", &I::StoredSize),
    Text("Extension", &I::Extension, kExtensionBytes),
    Value("labelposition", &I::labelposition),
    Value("fontcolor", &I::fontcolor),
    Value("labelx", &I::labelx),
    Value("labely", &I::labely),
    Value("labelbg", &I::labelbg),
    Text("fontname", &I::fontname, kRecordStringBytes),
    Value("LabelStyle", &I::LabelStyle),
    Value("fontsize", &I::fontsize),
    Text("caption", &I::caption, kRecordStringBytes),
    Value("labeltransparent", &I::labeltransparent),
    Value("labelantialiased", &I::labelantialiased),
    Value("labelshadow", &I::labelshadow),
    Value("Duration", &I::Duration),
    Value("ItemSizeMode", &I::ItemSizeMode),
    Value("MaskIndex", &I::MaskIndex),
    Value("SoundIndex", &I::SoundIndex),
    Value("ItemFlags", &I::ItemFlags),
    ByteValues("ItemEffects", &I::ItemEffects, kRecordStringBytes),
    Value("ItemEffectSpeed", &I::ItemEffectSpeed),
});

using M = MaskRecord;
// Masks: position and sizes are computed, only MaskFormat is given.
const std::array kMaskFields = std::to_array<Field<M>>({
    Computed("DataOffset", &M::DataOffset),
    Computed("UnpackedSize", &M::UnpackedSize),
    Computed("StoredSize", &M::StoredSize),
    Value("MaskFormat", &M::MaskFormat),
});

using S = EnterSoundRecord;
// Sounds have room for a 7-byte extension, two bytes more than items.
const std::array kSoundFields = std::to_array<Field<S>>({
    Computed("DataOffset", &S::DataOffset),
    Computed("UnpackedSize", &S::UnpackedSize),
    Computed("StoredSize", &S::StoredSize),
    Text("Extension", &S::Extension, kSoundExtensionBytes),
});

}  // namespace

// Each accessor returns a span over a static array, so the span stays valid for the whole program.
std::span<const Field<PackageHeader>> HeaderFields()
{
    return kHeaderFields;
}
std::span<const Field<TSCVarSizeInfo>> TextFields()
{
    return kTextFields;
}
std::span<const Field<ItemRecord>> ItemFields()
{
    return kItemFields;
}
// The first four item fields: DataOffset, UnpackedSize, StoredSize and Extension.
std::span<const Field<ItemRecord>> MelodyFields()
{
    return std::span(kItemFields).first(4);
}
std::span<const Field<MaskRecord>> MaskFields()
{
    return kMaskFields;
}
std::span<const Field<EnterSoundRecord>> SoundFields()
{
    return kSoundFields;
}

}  // namespace ss
