#pragma once
// EXIF orientation: cameras store pictures as the sensor saw them and record in a tag how to
// turn them upright. JPEG (APP1 "Exif") and PNG (eXIf chunk) carry it.

#include "core/bitmap32.h"

#include <cstdint>
#include <span>
#include <string>

namespace ss {

// Orientation 1..8 from TIFF-structured EXIF data (starting at "II" or "MM"); 1 when the tag is
// absent, out of range or the data is malformed.
int ExifOrientation(std::span<const uint8_t> tiff);

// When the picture was taken, "YYYY:MM:DD HH:MM:SS" as EXIF writes it (so that the texts sort in
// time order): DateTimeOriginal, else the IFD's DateTime; empty when neither is there.
std::string ExifDateTime(std::span<const uint8_t> tiff);

// Orientations 5..8 exchange width and height.
constexpr bool OrientationSwapsAxes(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

// Turns a picture stored with `orientation` upright.
Bitmap32 ApplyOrientation(Bitmap32 picture, int orientation);

}  // namespace ss
