#pragma once
// The two pictures every gallery clip goes between, drawn in code so the gallery needs no files:
// a colourful gradient with a large "A" (the old picture) and rings with a large "B" (the new one).
// Both are opaque and depend only on their size.

#include "core/bitmap32.h"

namespace ss {

Bitmap32 GalleryOldPicture(int width, int height);
Bitmap32 GalleryNewPicture(int width, int height);

}  // namespace ss
