#pragma once
// The text engine on Qt's painter, drawing straight into the Bitmap32's memory. The fonts come
// from fontconfig. The on-screen player and the export give the same pixels: every setting
// that a platform plugin or the desktop could choose (hinting, subpixel order, the screen's
// dots per inch) is fixed here.

#include "render/text_engine.h"

#include <array>
#include <memory>

class QGuiApplication;

namespace ss {

class QtTextEngine final : public TextEngine {
public:
    QtTextEngine();
    ~QtTextEngine() override;

    TextExtent Measure(const TextFont& font, std::string_view utf8) override;
    void Draw(Bitmap32& target, int x, int y, const TextFont& font, std::string_view utf8, Color32 colour) override;
    CalendarNames UserCalendar() override;

private:
    // Fonts need a Qt GUI application; a program without one (the export) gets an offscreen
    // one on first use, which lives as long as the engine.
    void EnsureApplication();

    int argumentCount_ = 0;
    std::array<char*, 4> arguments_{};
    std::unique_ptr<QGuiApplication> ownApplication_;
};

}  // namespace ss
