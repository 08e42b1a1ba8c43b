// Named data and captions as a hostile package could hold them: the clock and the calendar are
// made from arbitrary entries and drawn across a midnight and an item change, and a caption label
// is drawn from arbitrary bytes and label settings, on a text engine of box glyphs. Whatever the
// input: no fault, and the label's layer never outgrows the frame.
//
// Input: entries of [name index byte][length, 2 bytes little-endian][bytes], the names below.

#include "common/box_text_engine.h"
#include "core/codepage1252.h"
#include "overlay/analog_clock.h"
#include "overlay/calendar.h"
#include "package/overlay_data_provider.h"
#include "package/records.h"
#include "render/caption_label.h"
#include "show/components/overlay_layers.h"

#include <cstring>
#include <map>

namespace {

using namespace ss;

// These are the entry names the input picks from. An entry's first byte modulo kNameCount selects
// one, so every byte value maps to some name.
const char* const kNames[] = {"o:clock:face",      "o:clock:hand sec",   "o:clock:hand min", "o:clock:hand h",
                              "o:clock:position",  "o:clock:spacing",    "o:cld:bg",         "o:cld:todaytop",
                              "o:cld:todaybg",     "o:cld:aspect",       "o:cld:font",       "o:cld:todaynamec",
                              "o:cld:position",    "o:cld:spacing",      "o:cld:marginleft", "o:cld:margintop",
                              "o:cld:marginright", "o:cld:marginbottom", "o:cld:monthc",     "o:cld:months",
                              "o:cld:daynamec",    "o:cld:daynames",     "o:cld:day7namec",  "o:cld:day7names",
                              "o:cld:outdatec",    "o:cld:outdates",     "o:cld:datec",      "o:cld:dates",
                              "o:cld:date7c",      "o:cld:date7s",       "caption",          "label"};
constexpr size_t kNameCount = sizeof kNames / sizeof kNames[0];

// Serves the decoded entries to the overlays by name. For a missing name each getter returns
// false.
class BytesProvider final : public TOverlayDataProvider {
public:
    // The stream gets the entry's bytes and is rewound to position 0.
    bool GetStream(MemoryStream& s, const std::string& name) const override
    {
        const auto it = Blocks.find(name);
        if (it == Blocks.end())
            return false;
        s.Bytes = it->second;
        s.Position = 0;
        return true;
    }
    bool GetString(std::string& text, const std::string& name) const override
    {
        const auto it = Blocks.find(name);
        if (it == Blocks.end())
            return false;
        text = it->second;
        return true;
    }
    bool GetInteger(int32_t& value, const std::string& name) const override
    {
        const auto it = Blocks.find(name);
        if (it == Blocks.end())
            return false;
        value = 0;
        // Only an entry of exactly four bytes counts as an integer, read in host byte order. Any
        // other length yields 0 and false.
        if (it->second.size() != 4)
            return false;
        std::memcpy(&value, it->second.data(), 4);
        return true;
    }
    bool HasData(const std::string& name) const override { return Blocks.count(name) != 0; }
    void NotifyAnimations(int32_t) override {}

    std::map<std::string, std::string> Blocks;
};

// Reads the four bytes at `at` as an int32, or 0 when fewer remain, so a short label entry leaves
// its later settings at 0.
int32_t IntAt(const std::string& bytes, size_t at)
{
    int32_t v = 0;
    if (bytes.size() >= at + 4)
        std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BytesProvider provider;
    // Parses entries until fewer than three header bytes remain, and ignores a trailing one or two
    // bytes.
    for (size_t at = 0; at + 3 <= size;) {
        const char* name = kNames[data[at] % kNameCount];
        // The length comes little-endian from the next two bytes and is clamped to what is left.
        // With 10 bytes left after a header declaring 300, the entry takes those 10 and the loop
        // ends.
        const size_t length = std::min<size_t>(data[at + 1] | data[at + 2] << 8, size - at - 3);
        // A repeated name replaces the earlier entry's bytes.
        provider.Blocks[name].assign(reinterpret_cast<const char*>(data + at + 3), length);
        at += 3 + length;
    }

    test::BoxTextEngine text;
    Random rng(1);
    Bitmap32 frame(320, 240);
    frame.Clear(0xFF000000);
    const int64_t beforeMidnight = 1709251199000;  // 2024-02-29 23:59:59 UTC
    TOverlayAnimationAnalogClock clock(provider, rng);
    TOverlayAnimationCalendar calendar(provider, rng, text, text.Names, LocalTimeAt(beforeMidnight));
    // Renders at three times: the start, one second later across midnight, and one day later, so
    // each overlay sees both a date change and a later day.
    for (int64_t t : {beforeMidnight, beforeMidnight + 1000, beforeMidnight + 86400000}) {
        const LocalTime now = LocalTimeAt(t);
        for (TOverlayAnimation* overlay :
             {static_cast<TOverlayAnimation*>(&clock), static_cast<TOverlayAnimation*>(&calendar)}) {
            // An overlay that its entries left disabled is skipped. Each enabled overlay gets
            // render, next change, bounds and notify in that order at every time.
            if (!overlay->Enabled)
                continue;
            overlay->Render(frame, 1, 1000, now);
            overlay->NextChange(now);
            overlay->Bounds();
            overlay->Notify(0);
        }
    }

    // The label is drawn only when a caption entry exists. A missing label entry is created empty
    // by operator[], so all its settings read as 0 and its flags as false.
    if (provider.Blocks.count("caption")) {
        const std::string& label = provider.Blocks["label"];
        ItemRecord item;
        item.caption = provider.Blocks["caption"];
        // The label settings are five consecutive int32 fields at offsets 0 to 16 of the label
        // entry.
        item.labelposition = IntAt(label, 0);
        item.labelx = IntAt(label, 4);
        item.labely = IntAt(label, 8);
        item.fontsize = IntAt(label, 12) % 2000;  // the box glyphs take sizes as pixels
        item.LabelStyle = IntAt(label, 16);
        // Byte 20 holds the flags, and each needs at least 21 bytes: bit 0 sets transparency, bit
        // 1 antialiasing and bit 2 the shadow.
        item.labeltransparent = label.size() > 20 && (label[20] & 1);
        item.labelantialiased = label.size() > 20 && (label[20] & 2);
        item.labelshadow = label.size() > 20 && (label[20] & 4);
        TBitmapOverlay layer;
        // The caption bytes are decoded from code page 1252 before drawing.
        DrawLabel(text, DecodeCp1252(item.caption), LabelStyleOf(item), frame, layer);
        // Traps if the label's layer comes out wider or taller than the 320 by 240 frame.
        if (layer.Width() > frame.Width() || layer.Height() > frame.Height())
            __builtin_trap();
    }
    return 0;
}
