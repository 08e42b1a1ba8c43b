#pragma once
// The text form of one key's values, one value a line in the order given:
//   <name>=int:<decimal 32-bit integer>
//   <name>=str:<bytes>
// Names and string bytes are percent-encoded, so every byte 0..255 round-trips and a line never
// holds a line break.

#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_store.h"

namespace ss {

class SettingsFileError : public SettingsError {
public:
    SettingsFileError(size_t line, const std::string& reason)
        : SettingsError("line " + std::to_string(line) + ": " + reason),
          line_(line),
          reason_(reason)
    {}
    size_t Line() const { return line_; }
    const std::string& Reason() const { return reason_; }

private:
    size_t line_;
    std::string reason_;
};

std::string FormatSettingsFile(const std::vector<NamedValue>& values);
// Throws SettingsFileError at the first line that is not a well-formed value or repeats a name.
std::vector<NamedValue> ParseSettingsFile(std::string_view text);

}  // namespace ss
