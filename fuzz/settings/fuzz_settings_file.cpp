// The values file parser on arbitrary bytes, and the folder names made from arbitrary key names.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/key_path.h"
#include "settings/settings_file.h"

namespace {

void CheckValuesFile(std::string_view text)
{
    try {
        const std::vector<ss::NamedValue> values = ss::ParseSettingsFile(text);
        // Whatever parses must write back to a file that parses to the same values.
        if (ss::ParseSettingsFile(ss::FormatSettingsFile(values)) != values)
            std::abort();
    } catch (const ss::SettingsFileError&) {
    }
}

void CheckFolderName(std::string_view component)
{
    const std::string name = ss::KeyFolderName(component);
    if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos || name.starts_with('.'))
        std::abort();
    if (!component.empty() && ss::KeyNameFromFolder(name) != component)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckValuesFile(bytes);
    CheckFolderName(bytes);
    return 0;
}
