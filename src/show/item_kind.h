#pragma once
// What an item is, told by its file extension.

#include <string_view>

namespace ss {

enum class ItemKind { Picture, Flash, Video };

// ".SWF"/".FLA" Flash, ".ASF"/".WMV"/".AVI"/".MPEG"/".MPG" video, anything else a picture;
// compared upper-cased.
ItemKind KindOfItem(std::string_view extension);

}  // namespace ss
