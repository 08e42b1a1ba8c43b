#pragma once
// The exit banner's window on Qt: borderless, on top, the picture over a white face with a black
// outline, and a close glyph with its hint. It runs its own event loop until a click ends it.

#include "show/services/banner_window.h"

#include <QPointer>

class QEventLoop;

namespace ss {

class QtBannerWindow final : public BannerWindow {
public:
    BannerClick ShowBanner(const Bitmap32& picture, const BannerLayout& layout, bool linked) override;

    // The program is told to end: an open banner closes, and none opens any more.
    void Dismiss();

private:
    bool dismissed_ = false;
    QPointer<QEventLoop> loop_;
};

}  // namespace ss
