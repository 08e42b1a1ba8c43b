/*
 * Builds the About dialog from the package's texts and the panel's captions. Fixed parts go into
 * one DesignLayout and the package's texts into a second, both applied within the same box at one
 * scale taken from the font. The website label is drawn as a link, and the dialog's event filter
 * opens the panel's website address on a left click.
 */
#include "platform/qt/config/about_box.h"

#include "config/config_panel.h"
#include "config/window_captions.h"
#include "platform/qt/config/design_layout.h"
#include "platform/qt/config/open_address.h"
#include "platform/qt/config/window_text.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>

namespace ss {
namespace {

// The box's size in design pixels before scaling; both layouts are applied within it.
constexpr QSize kDesignSize(354, 211);
// The link's width in design pixels; after scaling, its text is elided to the width the label
// actually got.
constexpr int kLinkMaxWidth = 193;

// Package texts are shown as they are: never as markup that could fetch or link anything.
QLabel* PlainLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

}  // namespace

AboutBox::AboutBox(const ConfigPanel& panel, QWidget* parent) : QDialog(parent), panel_(panel)
{
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const TSCVarSizeInfo& texts = panel.Pkg().Texts;
    DesignLayout design;
    DesignLayout clipped;  // the package's texts: cut or scrolled, never growing the box

    auto* icon = new QLabel(this);
    // Uses a standard information icon when the application has no window icon of its own.
    const QIcon programIcon = QApplication::windowIcon().isNull()
                                  ? style()->standardIcon(QStyle::SP_MessageBoxInformation)
                                  : QApplication::windowIcon();
    icon->setPixmap(programIcon.pixmap(32, 32));
    design.Place(icon, 16, 16, 32, 32);

    if (!texts.SaverTitle.empty()) {
        QLabel* title = PlainLabel(this, FromPackageText(texts.SaverTitle));
        title->setObjectName(QStringLiteral("lblTitle"));
        QFont bold = title->font();
        bold.setBold(true);
        // Scales the label's point size by 1.25: a 9-point font becomes 11.25 points.
        bold.setPointSizeF(bold.pointSizeF() * 1.25);
        title->setFont(bold);
        clipped.Place(title, 60, 16, 281, 20);
    }
    if (!texts.AboutText.empty()) {
        auto* scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        // The label takes the scroll area's width and wraps within it, so only a vertical bar can
        // appear, for text taller than the area.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QLabel* text = PlainLabel(scroll, FromPackageText(texts.AboutText));
        text->setObjectName(QStringLiteral("lblAboutText"));
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        scroll->setWidget(text);
        clipped.Place(scroll, 60, 42, 281, 85);
    }
    if (!texts.WebsiteUrl.empty()) {
        QLabel* link = PlainLabel(this, FromPackageText(texts.WebsiteUrl));
        link->setObjectName(QStringLiteral("lblWebsite"));
        QFont underlined = link->font();
        underlined.setUnderline(true);
        link->setFont(underlined);
        link->setStyleSheet(QStringLiteral("color: blue"));
        link->setCursor(Qt::PointingHandCursor);
        // The label has no click signal of its own; eventFilter below turns a button release on it
        // into opening the address.
        link->installEventFilter(this);
        link_ = link;
        clipped.Place(link, 60, 134, kLinkMaxWidth, 16);
    }
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    design.Place(separator, 8, 160, 338, 2);

    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("btnAboutClose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    design.Place(close, 140, 174, 75, 25);

    ApplyCaptions(*this, kAboutCaptions, panel.Captions());
    // One scale for both layouts keeps the package's texts aligned with the fixed parts.
    const double scale = design.Scale(font());
    design.Apply(*this, kDesignSize, scale);
    clipped.Apply(*this, kDesignSize, scale);
    // Eliding needs the width the label got from Apply, so it runs last; an address longer than
    // that width ends in an ellipsis.
    if (auto* link = qobject_cast<QLabel*>(link_))
        link->setText(link->fontMetrics().elidedText(link->text(), Qt::ElideRight, link->width()));
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event)
{
    // Acts only on a left-button release over the link and consumes that event; every other event
    // goes on to QDialog.
    if (watched == link_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        OpenWebAddress(panel_.WebsiteAddress());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ss
