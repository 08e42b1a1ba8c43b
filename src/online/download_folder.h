#pragma once
// The folder a show keeps its downloaded media in, $XDG_DATA_HOME/screenshow/<title>. A download
// goes to a hidden temporary file there and gets its name only once it is complete (and checked),
// so a cut connection, a full disk or a closed show never leaves a half file that a later start
// would show. Nothing in the folder is ever reached through a symbolic link: the folder is opened
// once without following one, and every file in it is opened and named relative to it.

#include "online/http.h"

#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>

namespace ss {

class DownloadFolder {
public:
    // Opens `base`/`name`, creating what is missing; `name` must be a DownloadName. Nothing
    // when it cannot be opened as a real folder (it is a symbolic link, a file, or unwritable);
    // `error` then says why.
    static std::optional<DownloadFolder> Open(const std::filesystem::path& base, const std::string& name,
                                              std::string& error);
    DownloadFolder(DownloadFolder&& other) noexcept;
    DownloadFolder& operator=(DownloadFolder&& other) noexcept;
    ~DownloadFolder();

    const std::filesystem::path& Path() const { return path_; }

    // Fetches `url` (at most kMaxMediaBytes) into a new temporary file of the folder and returns
    // its name. On any failure (the transfer, the disk, a stop request, an empty body) the file
    // is removed and `error` says why.
    std::optional<std::string> Download(Http& http, const std::string& url, std::stop_token stop, std::string& error);
    // A temporary file's bytes.
    std::optional<std::string> Read(const std::string& temporary) const;
    // Gives a temporary file the name `name`, or when that is taken (by anything, a symbolic
    // link included) "0" + name, "1" + name, ...; returns the name it got, nothing when it
    // could not be named (the file is then removed).
    std::optional<std::string> Keep(const std::string& temporary, const std::string& name);
    void Remove(const std::string& temporary);

private:
    DownloadFolder(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}

    int fd_;
    std::filesystem::path path_;
};

}  // namespace ss
