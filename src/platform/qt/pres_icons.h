#pragma once
// The presentation panel's five button pictures, 28 x 28, drawn rather than loaded.

#include <QIcon>

namespace ss {

enum class PresIcon { Play, Pause, Back, Next, Close };

QIcon MakePresIcon(PresIcon which);

}  // namespace ss
