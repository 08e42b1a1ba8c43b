/*
 * Builds temporary file paths from the private temporary folder, a fixed name and an extension
 * stripped to ASCII letters, digits and a leading dot.
 */
#include "package/temp_names.h"

#include "package/temp_folder.h"

namespace ss {

namespace {

bool IsAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string SafeExtension(std::string_view extension)
{
    std::string safe;
    for (size_t i = 0; i < extension.size(); ++i) {
        const char c = extension[i];
        // A dot elsewhere is dropped: ".b/m.p" gives ".bmp".
        if (IsAsciiAlnum(c) || (c == '.' && i == 0))
            safe += c;
    }
    return safe;
}

std::string TempFilePath(std::string_view name, std::string_view extension)
{
    return TempFolder() + std::string(name) + SafeExtension(extension);
}

}  // namespace ss
