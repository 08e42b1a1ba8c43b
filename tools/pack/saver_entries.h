#pragma once
// The texts that register an installed show with the screen-saver daemons: the theme entry that
// mate-screensaver and xfce4-screensaver read, and the line of xscreensaver's programs list.
//
// The show's title comes from its package and can hold anything: quotes, backslashes, line
// breaks, hundreds of characters. Every text made here stays one valid entry whatever it holds.

#include <filesystem>
#include <string>
#include <string_view>

namespace ss {

// The title as one line of UTF-8: control characters become spaces, runs of spaces one.
std::string DisplayTitle(std::string_view packageTitle);

// A file name part from the title: lower-case ASCII letters and digits, '-' between words, at
// most 48 characters; "show" when nothing of the title is left.
std::string SaverSlug(std::string_view title);

// The [Desktop Entry] of a screen-saver theme that plays `show`.
std::string ThemeEntry(const std::string& title, const std::filesystem::path& show);

// One entry of xscreensaver's programs list: the title in quotes, then the command xscreensaver
// runs through /bin/sh. Throws std::runtime_error when `show`'s path holds a character the list
// cannot carry (a double quote, a backslash, a line break).
std::string XScreensaverProgram(const std::string& title, const std::filesystem::path& show);

}  // namespace ss
