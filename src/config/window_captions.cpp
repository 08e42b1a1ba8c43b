/*
 * Lists, for each configuration window, which control shows which translated caption, as
 * compile-time tables of control name, key and optional suffix. CaptionOf joins a control's
 * translation to its suffix. A static check stops the build if any table has a row with an empty
 * name or key.
 */
#include "config/window_captions.h"

#include <algorithm>

namespace ss {

// Keys keep the '&' before the mnemonic letter, so the lookup uses it too. rbSizeFill carries the
// aspect mark inside its key, while the two resize choices get " *" as a suffix. Only those two
// therefore keep the mark whatever the table returns.
constexpr std::array<CaptionedControl, 54> kPanelCaptions = {{
    {"btnAbout", "About", "..."},
    {"btnClose", "Close"},
    {"btnWebsite", "Website", "..."},
    {"lblDisplayFor", "&Display each image for"},
    {"lblSeconds", "seconds"},
    {"rbMixed", "&Shuffle"},
    {"rbRandom", "&Random"},
    {"rbSequential", "&Sequential"},
    {"cbDesktop", "S&tart image painting on Desktop"},
    {"gbDuration", "Image Duration"},
    {"gbOrder", "Item Order"},
    {"gbStartup", "Startup"},
    {"tsGeneral", "General"},
    {"tsPosition", "Position"},
    {"gbPosition", "Item Position"},
    {"rbPosCenter", "&Center"},
    {"rbPosRandom", "R&andom position"},
    {"gbSize", "Item Size"},
    {"lblAspectNote", "* Maintains aspect ratio"},
    {"rbSizeNone", "&Do not change size"},
    {"rbSizeResize", "&Resize to fit screen", " *"},
    {"rbSizeResizeBig", "Resize &only if too big to fit screen", " *"},
    {"rbSizeStretch", "&Stretch to fit screen"},
    {"rbSizeFill", "R&esize to fill screen *"},
    {"tsEffects", "Effects"},
    {"gbSelection", "Selection"},
    {"btnSelectAll", "Select All"},
    {"btnSelectNone", "Select None"},
    {"gbSpeed", "Speed"},
    {"lblSmooth", "Smooth"},
    {"lblFast", "Fast"},
    {"tsSound", "Sound"},
    {"gbSoundGeneral", "General"},
    {"cbMute", "&Mute sounds"},
    {"gbPlaylist", "Music Playlist"},
    {"btnPlaylistEditor", "Edit My Playlist..."},
    {"cbLoop", "&Repeat playlist"},
    {"cbPlayOneRandom", "S&elect and play just one random playlist item"},
    {"cbShuffle", "&Shuffle playlist item order"},
    {"rbPlayBuiltIn", "&Use built-in playlist"},
    {"rbPlayMyOwn", "Us&e my own playlist"},
    {"tsBehavior", "Behavior"},
    {"gbExit", "Exit Conditions"},
    {"cbExitEscape", "&ESC Button"},
    {"cbExitKeyboard", "&Keyboard Button"},
    {"cbExitMouseButton", "Mouse &Button Click"},
    {"cbExitMouseMove", "&Mouse Move"},
    {"cbDisableDualMonitor", "&Disable Multi Monitor Support"},
    {"cbFeatHideClock", "Hide &Clock"},
    {"cbFeatHideCalendar", "Hide C&alendar"},
    {"cbFeatHideRss", "Turn Off &RSS"},
    {"cbFeatNoAutoUpdates", "&Turn Off Auto Updates"},
    {"tsFeatures", "Features"},
    {"gbFeatures", "Customize Screensaver Features"},
}};

// The first row names the window itself and so sets its title.
constexpr std::array<CaptionedControl, 2> kAboutCaptions = {{
    {"AboutWindow", "About"},
    {"btnAboutClose", "Close"},
}};

// The window row comes first, then the editor's buttons, label and Close.
constexpr std::array<CaptionedControl, 6> kPlaylistCaptions = {{
    {"PlaylistWindow", "My Playlist"},
    {"btnMelodyAdd", "Add"},
    {"btnMelodyDelete", "Remove"},
    {"btnMelodyDelAll", "Remove All"},
    {"lblSoundPreview", "Sound Preview"},
    {"btnPlaylistClose", "Close"},
}};

namespace {

// An array declared longer than its rows would end in controls without a name.
constexpr bool AllNamed(const auto& captions)
{
    // This also rejects a listed row with an empty key; an empty suffix is allowed.
    return std::ranges::none_of(captions, [](const CaptionedControl& c) { return c.control.empty() || c.key.empty(); });
}
// Checked at compile time, so a size mismatch or a blank row stops the build instead of leaving a
// control uncaptioned.
static_assert(AllNamed(kPanelCaptions) && AllNamed(kAboutCaptions) && AllNamed(kPlaylistCaptions));

}  // namespace

std::string CaptionOf(const CaptionedControl& control, const CaptionTable& table)
{
    // If the table returns "About" for btnAbout's key, the caption is "About..."; rows without a
    // suffix append nothing.
    return table.Translate(control.key) + std::string(control.suffix);
}

}  // namespace ss
