#pragma once
// The translated captions of the configuration windows: which control shows which caption, and
// the key it is looked up under. Controls are named by their object names; an entry naming the
// window itself sets the window's title.

#include "config/caption_table.h"

#include <array>
#include <string>
#include <string_view>

namespace ss {

struct CaptionedControl {
    std::string_view control;
    std::string_view key;
    // Appended to the translation: the dots of a button that opens a window, and the mark of the
    // size choices that keep the aspect ratio, are not part of their keys.
    std::string_view suffix = {};
};

// The panel (RenameFormControls), in its order. "Dual Monitor Support" is not translated.
extern const std::array<CaptionedControl, 54> kPanelCaptions;
// The About box.
extern const std::array<CaptionedControl, 2> kAboutCaptions;
// The playlist editor. Its Add button reads "Add", without dots, when nothing translates it.
extern const std::array<CaptionedControl, 6> kPlaylistCaptions;

// The control's caption: Translate(key) + suffix.
std::string CaptionOf(const CaptionedControl& control, const CaptionTable& table);

}  // namespace ss
