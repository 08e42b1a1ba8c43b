#pragma once
// The desktop around the show: opening addresses, telling the user, starting and ending the
// program.

#include <filesystem>
#include <string>

namespace ss {

class Shell {
public:
    virtual ~Shell() = default;
    // The desktop's default action for an address (a web page, a file).
    virtual void OpenAddress(const std::string& address) = 0;
    // One line on stderr (the program's name in front), whatever else the platform shows.
    virtual void ReportError(const std::string& line) = 0;
    // Modal error box with an error icon, where somebody can answer it; stderr otherwise.
    virtual void ShowErrorBox(const std::string& caption, const std::string& text) = 0;
    // Starts this program again, without arguments (a minimised presentation comes back anew).
    virtual void RelaunchSelf() = 0;
    // Ends the event loop; the program then destroys the show.
    virtual void Quit(int exitCode) = 0;
    // The user's data folder for this program, where downloaded media are kept; empty when
    // there is none.
    virtual std::filesystem::path DataFolder() = 0;
};

}  // namespace ss
