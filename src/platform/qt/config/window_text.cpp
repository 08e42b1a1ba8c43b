/*
 * Turns Windows-1252 package text into QString by way of UTF-8, sets captions on controls found by
 * object name, and copies package bitmaps into QImages.
 */
#include "platform/qt/config/window_text.h"

#include "core/codepage1252.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace ss {

QString FromPackageText(std::string_view cp1252)
{
    const std::string utf8 = DecodeCp1252(cp1252);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

static void SetCaption(QWidget& window, QWidget& control, const QString& text)
{
    // The window is tested first, so its caption is a title. The last branch takes the control as
    // a tab page, whose parent is the tab widget's inner stack and whose grandparent is the tab
    // widget.
    if (&control == &window) {
        control.setWindowTitle(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(&control)) {
        label->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(&control)) {
        group->setTitle(text);
    } else if (auto* tabs = qobject_cast<QTabWidget*>(control.parentWidget() ? control.parentWidget()->parentWidget()
                                                                             : nullptr)) {
        tabs->setTabText(tabs->indexOf(&control), text);
    }
}

void ApplyCaptions(QWidget& window, std::span<const CaptionedControl> captions, const CaptionTable& table)
{
    for (const CaptionedControl& captioned : captions) {
        const QString name = QString::fromLatin1(captioned.control.data(), qsizetype(captioned.control.size()));
        // A name equal to the window's own object name captions the window; otherwise findChild
        // searches all descendants, and names not found are skipped.
        QWidget* control = window.objectName() == name ? &window : window.findChild<QWidget*>(name);
        if (control)
            SetCaption(window, *control, FromPackageText(CaptionOf(captioned, table)));
    }
}

QString SaverTitleText(std::string_view saverTitle)
{
    return saverTitle.empty() ? QStringLiteral("Screen Saver") : FromPackageText(saverTitle);
}

// copy() detaches the image from the bitmap's buffer, so the image stays valid after the bitmap
// changes or goes away.
QImage ToQImage(const Bitmap32& picture)
{
    // Bitmap32 rows are packed 0xAARRGGBB words, which is QImage's RGB32 layout.
    return QImage(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(), picture.Height(),
                  qsizetype(picture.Width()) * 4, QImage::Format_RGB32)
        .copy();
}

}  // namespace ss
