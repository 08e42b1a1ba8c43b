#pragma once
// The two sample pictures the effect preview animates between, drawn by the program: a day over
// green hills and an evening over the sea, different enough in colour and shape that every effect
// shows its pattern.

#include "core/bitmap32.h"

namespace ss {

inline constexpr int kPreviewWidth = 119;
inline constexpr int kPreviewHeight = 95;

Bitmap32 DayPicture();      // ImgPT1
Bitmap32 EveningPicture();  // ImgPT2

}  // namespace ss
