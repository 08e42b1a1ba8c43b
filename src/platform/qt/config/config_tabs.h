#pragma once
// The six tabs of the configuration panel with every control, each named as the settings table
// and the caption list name it, placed in design pixels. Which of them show, and their values,
// are the dialog's business.

#include "config/panel_rules.h"

#include <array>

class QAbstractButton;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace ss {

class DesignLayout;

struct ConfigTabs {
    std::array<QWidget*, kPanelTabCount> pages{};  // tsGeneral … tsFeatures

    QSpinBox* seconds = nullptr;           // edSeconds
    std::array<QRadioButton*, 3> order{};  // rbSequential, rbRandom, rbMixed: by ItemOrder

    QGroupBox* sizeGroup = nullptr;
    // rbSizeResize, rbSizeStretch, rbSizeNone, rbSizeResizeBig, rbSizeFill: with their ItemSize
    std::array<std::pair<QRadioButton*, int>, 5> sizes{};
    QGroupBox* positionGroup = nullptr;
    std::array<QRadioButton*, 2> positions{};  // rbPosCenter, rbPosRandom: by ItemPosition

    QListWidget* effects = nullptr;  // lbEffects
    QPushButton* selectAll = nullptr;
    QPushButton* selectNone = nullptr;
    QLabel* preview = nullptr;  // ImgPreviewTrans
    QSlider* speed = nullptr;   // tbEffectSpeed

    QGroupBox* playlistGroup = nullptr;
    QRadioButton* playBuiltIn = nullptr;
    QRadioButton* playMyOwn = nullptr;
    QPushButton* playlistEditor = nullptr;
    std::array<QAbstractButton*, 3> playlistChecks{};  // cbLoop, cbShuffle, cbPlayOneRandom

    QGroupBox* dualMonitorGroup = nullptr;
    QGroupBox* featuresGroup = nullptr;
};

// Fills `tabs` with the six pages. The playlist group takes its height from `playlist` and keeps
// its three check boxes at its bottom edge; the feature options stack as `features` says.
ConfigTabs BuildConfigTabs(QTabWidget& tabs, DesignLayout& layout, const PlaylistGroup& playlist,
                           const std::array<FeatureOption, 4>& features);

}  // namespace ss
