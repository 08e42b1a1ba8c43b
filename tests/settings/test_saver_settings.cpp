/*
 * Checks loading and saving of the twenty saver settings under the title's key. Loading starts
 * from the package header's values and replaces only those present in the store; saving writes all
 * twenty. A table written apart from the code under test maps each stored name to a field through
 * a Slot, and StoredForm, Unlike and Put compare, alter and set any field alike, with yes/no
 * fields as the integers 0 and 1. Load rules are also checked: Seconds below 1 becomes 1, all
 * exits off turns ExitESC on, a missing UseCustomPlaylist follows whether the package has
 * melodies, and a value of the wrong type throws SettingsError.
 */
#include "settings/saver_settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <tuple>
#include <type_traits>
#include <variant>

#include "settings/file_settings_store.h"
#include "temp_folder.h"

namespace ss {
namespace {

const std::string kTitle = "Sunny Beaches";
const std::string kKey = "\\Software\\Pavilux\\Sunny Beaches";

// The header fields the settings replace, in the order of the stored values.
auto SettingFields(const PackageHeader& h)
{
    // Eighteen header fields; the other two settings, Effect and UseCustomPlaylist, live outside
    // the header. Comparing tuples checks every field at once.
    return std::tuple(h.Seconds, h.SizeMode, h.DisplayOrder, h.DesktopStart, h.Loop, h.Mute, h.ShuffleMelody,
                      h.EffectSpeed, h.PlayOneRandom, h.ExitMouseMove, h.ExitMouseButton, h.ExitKeyboard, h.ExitESC,
                      h.DisableTwoMonitors, h.HideClock, h.HideCalendar, h.DisableRSS, h.DisableAutoupdate);
}

// Several fields differ from a plain PackageHeader(), so a load that reset a field instead of
// keeping it would show.
PackageHeader PackageDefaults()
{
    PackageHeader h;
    h.Seconds = 8;
    h.SizeMode = 4;
    h.DisplayOrder = 2;
    h.Loop = true;
    h.ShuffleMelody = true;
    h.EffectSpeed = 4;
    h.ExitMouseMove = true;
    h.ExitKeyboard = true;
    h.HideCalendar = true;
    return h;
}

// The settings model with the package's defaults, before and after loading.
struct Loaded {
    PackageHeader header = PackageDefaults();
    std::string effects = "\x01\x02\x03";
    bool useCustomPlaylist = false;

    // The model holds pointers into this object, so a copy of Loaded still points at the
    // original's members.
    SettingsModel Model() { return {&header, &effects, &useCustomPlaylist}; }
};

// Where each of the twenty stored values belongs, written out here apart from the table, so that
// a row naming the wrong field or type, or one loaded but not saved, is caught.
using Slot = std::variant<int32_t*, bool*, std::string*>;

// The variant alternative follows the member's type: int32_t* for numbers, bool* for yes/no
// fields.
template <auto field>
Slot HeaderField(Loaded& l)
{
    return &(l.header.*field);
}
Slot Effects(Loaded& l)
{
    return &l.effects;
}
Slot CustomPlaylist(Loaded& l)
{
    return &l.useCustomPlaylist;
}

using H = PackageHeader;
// Kept in the order SaveSettings must write the values, which the test of ValueNames checks.
const std::pair<const char*, Slot (*)(Loaded&)> kKnownSettings[] = {
    {"Seconds", HeaderField<&H::Seconds>},
    {"Stretch", HeaderField<&H::SizeMode>},
    {"DisplayOrder", HeaderField<&H::DisplayOrder>},
    {"DesktopStart", HeaderField<&H::DesktopStart>},
    {"Loop", HeaderField<&H::Loop>},
    {"Mute", HeaderField<&H::Mute>},
    {"ShuffleMelody", HeaderField<&H::ShuffleMelody>},
    {"Effect", Effects},
    {"EffectSpeed", HeaderField<&H::EffectSpeed>},
    {"PlayOneRandom", HeaderField<&H::PlayOneRandom>},
    {"ExitMouseMove", HeaderField<&H::ExitMouseMove>},
    {"ExitMouseButton", HeaderField<&H::ExitMouseButton>},
    {"ExitKeyboard", HeaderField<&H::ExitKeyboard>},
    {"ExitESC", HeaderField<&H::ExitESC>},
    {"UseCustomPlaylist", CustomPlaylist},
    {"DisableTwoMonitors", HeaderField<&H::DisableTwoMonitors>},
    {"HideClock", HeaderField<&H::HideClock>},
    {"HideCalendar", HeaderField<&H::HideCalendar>},
    {"DisableRSS", HeaderField<&H::DisableRSS>},
    {"DisableAutoupdate", HeaderField<&H::DisableAutoupdate>},
};

template <typename Field>
constexpr bool kIsYesNo = std::is_same_v<Field, bool*>;

// The value as the store keeps it: yes/no as the integer 0 or 1.
SettingsValue StoredForm(Slot slot)
{
    // A bool field becomes int32_t 1 or 0; numbers and strings are returned as they are.
    return std::visit(
        [](auto* field) -> SettingsValue {
            if constexpr (kIsYesNo<decltype(field)>)
                return int32_t(*field ? 1 : 0);
            else
                return *field;
        },
        slot);
}

// A stored value unlike the one in the slot, and for numbers and strings unlike that of any
// other setting.
SettingsValue Unlike(Slot slot, int32_t distinct)
{
    // Yes/no flips. A number gets 100 plus distinct, so it is at least 100 and clear of the
    // Seconds clamp: Seconds 8 with distinct 1 gives 109. A string gets the byte distinct
    // appended, byte 8 for Effect.
    return std::visit(
        [&](auto* field) -> SettingsValue {
            if constexpr (kIsYesNo<decltype(field)>)
                return int32_t(*field ? 0 : 1);
            else if constexpr (std::is_same_v<decltype(field), int32_t*>)
                return *field + 100 + distinct;
            else
                return *field + char(distinct);
        },
        slot);
}

void Put(Slot slot, const SettingsValue& value)
{
    // The reverse of StoredForm; std::get throws std::bad_variant_access if the value's type does
    // not match the slot.
    std::visit(
        [&](auto* field) {
            if constexpr (kIsYesNo<decltype(field)>)
                *field = std::get<int32_t>(value) != 0;
            else
                *field = std::get<std::remove_pointer_t<decltype(field)>>(value);
        },
        slot);
}

class SaverSettingsTest : public ::testing::Test {
protected:
    // packageHasMelodies decides useCustomPlaylist only when no stored value says otherwise; with
    // no key it becomes its negation.
    Loaded Load(bool packageHasMelodies = true)
    {
        Loaded loaded;
        LoadSettings(store_, kTitle, loaded.header, loaded.effects, loaded.useCustomPlaylist, packageHasMelodies);
        return loaded;
    }

    test::TempFolder temp_;
    // Declared after temp_, so the folder exists before the store opens it.
    FileSettingsStore store_{temp_.Path()};
};

TEST_F(SaverSettingsTest, NoKeyKeepsThePackageDefaultsAndCreatesNothing)
{
    for (bool hasMelodies : {true, false}) {
        const Loaded loaded = Load(hasMelodies);
        EXPECT_EQ(SettingFields(loaded.header), SettingFields(PackageDefaults()));
        EXPECT_EQ(loaded.effects, "\x01\x02\x03");
        EXPECT_EQ(loaded.useCustomPlaylist, !hasMelodies);
    }
    // Loading with no key, even twice, must not create the key.
    EXPECT_FALSE(store_.KeyExists(kKey));
}

TEST_F(SaverSettingsTest, StoredValuesReplaceOnlyTheirOwnDefaults)
{
    store_.WriteValue(kKey, "Seconds", int32_t(30));
    PackageHeader expected = PackageDefaults();
    expected.Seconds = 30;
    EXPECT_EQ(SettingFields(Load().header), SettingFields(expected));
    // Only Seconds is stored here, so UseCustomPlaylist follows the package having no melodies.
    EXPECT_TRUE(Load(false).useCustomPlaylist);

    // Yes/no values are yes for anything but 0; out-of-range numbers are kept as read.
    store_.WriteValues(kKey, {{"Mute", int32_t(2)},
                              {"Loop", int32_t(0)},
                              {"Stretch", int32_t(9)},
                              {"UseCustomPlaylist", int32_t(1)},
                              {"Effect", std::string()}});
    const Loaded loaded = Load();
    EXPECT_TRUE(loaded.header.Mute);
    EXPECT_FALSE(loaded.header.Loop);
    // SizeMode 9 is kept, though the stretch codes only reach 6.
    EXPECT_EQ(loaded.header.SizeMode, 9);
    EXPECT_TRUE(loaded.useCustomPlaylist);
    EXPECT_EQ(loaded.effects, "");
}

TEST_F(SaverSettingsTest, SaveWritesAllTwentyInOrderAndLoadsBack)
{
    Loaded saved;
    PackageHeader& s = saved.header;
    // Starts from a plain header, so every loaded value has to come from the store rather than the
    // package defaults.
    s = PackageHeader();
    s.Seconds = 1000;
    s.SizeMode = 5;
    s.DisplayOrder = 1;
    s.DesktopStart = true;
    s.Mute = true;
    saved.effects = std::string("\x78\x01\xff", 3);
    s.EffectSpeed = 10;
    s.PlayOneRandom = true;
    s.ExitMouseButton = true;
    s.ExitESC = true;
    saved.useCustomPlaylist = true;
    s.DisableTwoMonitors = true;
    s.HideClock = true;
    s.DisableRSS = true;
    s.DisableAutoupdate = true;
    SaveSettings(store_, kTitle, saved.Model());

    EXPECT_EQ(store_.ValueNames(kKey),
              (std::vector<std::string>{"Seconds",      "Stretch",       "DisplayOrder",      "DesktopStart",
                                        "Loop",         "Mute",          "ShuffleMelody",     "Effect",
                                        "EffectSpeed",  "PlayOneRandom", "ExitMouseMove",     "ExitMouseButton",
                                        "ExitKeyboard", "ExitESC",       "UseCustomPlaylist", "DisableTwoMonitors",
                                        "HideClock",    "HideCalendar",  "DisableRSS",        "DisableAutoupdate"}));
    // A yes/no field is written as the integer 1, not as a bool or a string.
    EXPECT_EQ(store_.ReadValue(kKey, "DesktopStart"), SettingsValue(int32_t(1)));

    const Loaded loaded = Load();
    const PackageHeader& h = loaded.header;
    EXPECT_EQ(SettingFields(h), std::tuple(1000, 5, 1, true, false, true, false, 10, true, false, true, false, true,
                                           true, true, false, true, true));
    EXPECT_EQ(loaded.effects, saved.effects);
    EXPECT_TRUE(loaded.useCustomPlaylist);
}

TEST_F(SaverSettingsTest, EachStoredValueSetsItsOwnSettingOnly)
{
    // Each pass leaves only one named value in the key, then requires that setting to load as
    // stored and the other nineteen to keep their defaults; i runs from 1 to 20.
    for (int32_t i = 0; const auto& [name, slot] : kKnownSettings) {
        SCOPED_TRACE(name);
        Loaded defaults;
        const SettingsValue stored = Unlike(slot(defaults), ++i);
        // Clears the previous pass's value so that only this one is present.
        store_.DeleteKey(kKey);
        store_.WriteValue(kKey, name, stored);

        Loaded loaded = Load();
        for (const auto& [otherName, otherSlot] : kKnownSettings)
            EXPECT_EQ(StoredForm(otherSlot(loaded)), otherName == name ? stored : StoredForm(otherSlot(defaults)))
                << otherName;
    }
}

TEST_F(SaverSettingsTest, SaveStoresEachSettingFromItsOwnField)
{
    Loaded saved;
    // Each field gets a value no other setting has, so a save that read the wrong field would
    // write a value that belongs to another name.
    for (int32_t i = 0; const auto& [name, slot] : kKnownSettings)
        Put(slot(saved), Unlike(slot(saved), ++i));
    SaveSettings(store_, kTitle, saved.Model());

    for (const auto& [name, slot] : kKnownSettings)
        EXPECT_EQ(store_.ReadValue(kKey, name), StoredForm(slot(saved))) << name;
}

// The panel offers 1 to 1000 seconds; a smaller value, stored or from the package, would give
// an item no time on screen.
TEST_F(SaverSettingsTest, SecondsBelowOneAreTakenAsOne)
{
    struct Case {
        int32_t package;
        std::optional<int32_t> stored;
        int32_t expected;
    };
    // With nothing stored, the package value is clamped. A stored value replaces even a valid
    // package value and is clamped too, down to INT32_MIN. Large values such as 86400 pass
    // unchanged.
    const Case cases[] = {
        {0, std::nullopt, 1}, {-3, std::nullopt, 1}, {8, 0, 1}, {8, -5, 1}, {8, INT32_MIN, 1}, {8, 1, 1},
        {0, 1000, 1000},      {8, 86400, 86400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.package << " " << c.stored.value_or(-999));
        store_.DeleteKey(kKey);
        if (c.stored)
            store_.WriteValue(kKey, "Seconds", *c.stored);
        Loaded loaded;
        loaded.header.Seconds = c.package;
        LoadSettings(store_, kTitle, loaded.header, loaded.effects, loaded.useCustomPlaylist, true);
        EXPECT_EQ(loaded.header.Seconds, c.expected);
    }

    // The other numbers keep what was read, however far outside the panel's ranges.
    store_.WriteValues(kKey, {{"EffectSpeed", int32_t(0)}, {"DisplayOrder", int32_t(-1)}, {"Stretch", int32_t(-1)}});
    const PackageHeader h = Load().header;
    // EffectSpeed 0 and the -1 values survive loading unchanged.
    EXPECT_EQ(std::tuple(h.EffectSpeed, h.DisplayOrder, h.SizeMode), std::tuple(0, -1, -1));
}

TEST_F(SaverSettingsTest, AllExitConditionsOffMeansEscEnds)
{
    // Mouse move and keyboard turned off in the package alone, with no key stored, are enough to
    // turn ExitESC on.
    PackageHeader noExits = PackageDefaults();
    noExits.ExitMouseMove = noExits.ExitKeyboard = false;
    std::string effects;
    bool useCustomPlaylist = false;
    LoadSettings(store_, kTitle, noExits, effects, useCustomPlaylist, true);
    EXPECT_TRUE(noExits.ExitESC);

    store_.WriteValues(kKey, {{"ExitMouseMove", int32_t(0)},
                              {"ExitMouseButton", int32_t(0)},
                              {"ExitKeyboard", int32_t(0)},
                              {"ExitESC", int32_t(0)}});
    const PackageHeader h = Load().header;
    EXPECT_EQ(std::tuple(h.ExitMouseMove, h.ExitMouseButton, h.ExitKeyboard, h.ExitESC),
              std::tuple(false, false, false, true));
}

TEST_F(SaverSettingsTest, ValueOfTheWrongTypeFailsTheLoad)
{
    // Each wrong-typed value is tried alone in an otherwise empty key, and each must throw.
    const NamedValue wrong[] = {{"Seconds", std::string("5")},
                                {"ExitESC", std::string("1")},
                                {"Effect", int32_t(1)},
                                {"DisableAutoupdate", std::string()}};
    for (const NamedValue& value : wrong) {
        store_.DeleteKey(kKey);
        store_.WriteValues(kKey, {value});
        EXPECT_THROW(Load(), SettingsError) << value.first;
    }
}

TEST_F(SaverSettingsTest, PresentationEndsOnlyOnEsc)
{
    PackageHeader h = PackageDefaults();
    h.ExitMouseButton = true;
    // The override clears the mouse button exit even when it was on, leaving only ESC.
    ApplyPresentationOverride(h);
    EXPECT_EQ(std::tuple(h.ExitMouseMove, h.ExitMouseButton, h.ExitKeyboard, h.ExitESC),
              std::tuple(false, false, false, true));
}

}  // namespace
}  // namespace ss
