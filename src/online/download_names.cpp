#include "online/download_names.h"

namespace ss {

namespace {

// The longest name Linux file systems take, in bytes, less room for the number a second
// download of the same name gets in front.
constexpr size_t kMaxNameBytes = 255 - 10;

}  // namespace

std::string SanitizeFileName(std::string_view text)
{
    std::string name(text);
    for (char& c : name)
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    return name;
}

std::optional<std::string> DownloadName(std::string_view fileName)
{
    std::string name = SanitizeFileName(fileName);
    if (name.empty() || name.front() == '.' || name.size() > kMaxNameBytes)
        return std::nullopt;
    for (char c : name)
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7F)
            return std::nullopt;
    return name;
}

std::string ExtensionOf(std::string_view name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

}  // namespace ss
