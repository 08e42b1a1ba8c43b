#pragma once
// An update as an item of the running show (AddUpdateItem): its file stays where it was
// downloaded, and its caption label and size mode come from the update's values.

#include "online/update_commands.h"
#include "package/records.h"

#include <cstdint>
#include <string_view>

namespace ss {

// The item record of an update whose file has the extension `extension` (dot included).
ItemRecord UpdateItemRecord(const TUpdateCommand& update, std::string_view extension);

// "top-left" 0, "top-right" 1, "top-center" 2, "bottom-left" 3, "bottom-right" 4,
// "bottom-center" 5, "center" 6, in any letter case and with blanks around; else 3.
int32_t UpdateLabelPosition(std::string_view word);
// "#RRGGBB" as the Windows colour 0x00BBGGRR; anything else is white.
uint32_t UpdateColour(std::string_view text);
// A decimal number from 0 to 1000; anything else is 50.
int32_t UpdateLabelOffset(std::string_view text);
// The size mode of ImageSize and Position; -1 (the user's "Stretch" setting) for an unknown word.
int32_t UpdateSizeMode(std::string_view imageSize, std::string_view position);

}  // namespace ss
