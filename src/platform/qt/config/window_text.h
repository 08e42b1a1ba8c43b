#pragma once
// Package texts and pictures in the configuration windows: Windows-1252 bytes become Unicode
// text, captions go to whatever kind of control carries them, and pictures become QImages.

#include "config/caption_table.h"
#include "config/window_captions.h"
#include "core/bitmap32.h"

#include <QImage>
#include <QString>

#include <span>
#include <string_view>

class QWidget;

namespace ss {

QString FromPackageText(std::string_view cp1252);

// Each control of `captions` found under `window` (or the window itself) gets its caption: a
// button's or label's text, a group's title, a tab's label, a window's title.
void ApplyCaptions(QWidget& window, std::span<const CaptionedControl> captions, const CaptionTable& table);

// The window title for the saver: its title, or the program's when it has none.
QString SaverTitleText(std::string_view saverTitle);

// An opaque copy.
QImage ToQImage(const Bitmap32& picture);

}  // namespace ss
