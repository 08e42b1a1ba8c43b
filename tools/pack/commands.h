#pragma once
// The things screenshow-pack does. Each takes the arguments after its command name and
// throws std::exception with a one-line reason on failure.

#include <stdexcept>
#include <string>
#include <vector>

namespace ss {

// The reason is a mistake on the command line; main adds a pointer to --help.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void RunBuild(const std::vector<std::string>& args, const std::string& selfPath);
void RunNew(const std::vector<std::string>& args);
void RunInspect(const std::vector<std::string>& args);
void RunExtract(const std::vector<std::string>& args);
void RunUnpack(const std::vector<std::string>& args);
void RunGallery(const std::vector<std::string>& args);
// Fetches the show's feeds and prints the merged news list; fails when a feed cannot be read.
void RunFeeds(const std::vector<std::string>& args);
// Prints the commands of the show's update list, readably or as JSON.
void RunUpdates(const std::vector<std::string>& args);
// Registers a show with the screen-saver daemons, for all users or (--user) for this one.
void RunInstallSaver(const std::vector<std::string>& args, const std::string& selfPath);

}  // namespace ss
