/*
 * Classifies an item by an upper-cased copy of its extension, so ".wmv" matches ".WMV"; the dot
 * must be included, and an empty or unknown extension gives Picture.
 */
#include "show/item_kind.h"

#include <cctype>
#include <string>

namespace ss {

ItemKind KindOfItem(std::string_view extension)
{
    std::string e(extension);
    for (char& c : e)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (e == ".SWF" || e == ".FLA")
        return ItemKind::Flash;
    if (e == ".ASF" || e == ".WMV" || e == ".AVI" || e == ".MPEG" || e == ".MPG")
        return ItemKind::Video;
    return ItemKind::Picture;
}

}  // namespace ss
