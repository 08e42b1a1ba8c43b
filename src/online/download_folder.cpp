/*
 * Keeps one folder open as a descriptor and does all file work relative to it. Download writes a
 * fetched body into a fresh hidden file. A caller may Read it to check it, then Keep gives it its
 * final name without replacing anything, or Remove deletes it. Every failure path removes the
 * hidden file, so only named, complete files stay.
 */
#include "online/download_folder.h"

#include "online/web_requests.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace ss {

namespace {

// Reads errno at the call, so it must come straight after the failing call.
std::string SystemError(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

// Hidden, so that no download name (DownloadName refuses a leading dot) can ever clash with it.
std::string TemporaryName()
{
    // Process id, a shared counter and a per-thread random number make a clash unlikely across
    // threads and processes; O_EXCL in Download still refuses any clash.
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937 random{std::random_device{}()};
    return ".part-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(random());
}

bool WriteAll(int fd, std::string_view bytes)
{
    // Retries a call cut by a signal and keeps writing after a partial write; a zero-byte write
    // counts as failure, so the loop cannot spin.
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

// Renames without replacing anything; file systems without that flag get a hard link instead,
// which refuses an existing name just the same.
int RenameNoReplace(int dir, const char* from, const char* to)
{
    if (renameat2(dir, from, dir, to, RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL or ENOSYS mean the flag is not supported. Any other error, EEXIST included, goes back
    // to the caller, so Keep can try the next name.
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // The link fails with EEXIST on an existing name; once it succeeds the file has both names,
    // and dropping the temporary one leaves only the new one.
    if (linkat(dir, from, dir, to, 0) != 0)
        return -1;
    unlinkat(dir, from, 0);
    return 0;
}

}  // namespace

std::optional<DownloadFolder> DownloadFolder::Open(const std::filesystem::path& base, const std::string& name,
                                                   std::string& error)
{
    if (base.empty() || !base.is_absolute()) {
        error = "no folder for downloads";
        return std::nullopt;
    }
    std::error_code ec;
    // The result is ignored: the open below reports any failure.
    std::filesystem::create_directories(base, ec);
    const int baseFd = open(base.c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
    if (baseFd < 0) {
        error = SystemError(base.string());
        return std::nullopt;
    }
    // An existing entry is accepted here; the O_NOFOLLOW open below then refuses it when it is a
    // symbolic link, and O_DIRECTORY refuses it when it is not a folder.
    if (mkdirat(baseFd, name.c_str(), 0700) != 0 && errno != EEXIST) {
        error = SystemError((base / name).string());
        close(baseFd);
        return std::nullopt;
    }
    const int fd = openat(baseFd, name.c_str(), O_DIRECTORY | O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        error = SystemError((base / name).string());
    // The base folder is needed only to reach `name`, so it is closed on both paths.
    close(baseFd);
    if (fd < 0)
        return std::nullopt;
    return DownloadFolder(fd, base / name);
}

DownloadFolder::DownloadFolder(DownloadFolder&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_))
{
    // The moved-from object gets -1, so its destructor closes nothing.
    other.fd_ = -1;
}

DownloadFolder& DownloadFolder::operator=(DownloadFolder&& other) noexcept
{
    // Swapping hands this object's old descriptor to `other`, whose destructor closes it.
    std::swap(fd_, other.fd_);
    std::swap(path_, other.path_);
    return *this;
}

DownloadFolder::~DownloadFolder()
{
    if (fd_ >= 0)
        close(fd_);
}

std::optional<std::string> DownloadFolder::Download(Http& http, const std::string& url, std::stop_token stop,
                                                    std::string& error)
{
    std::string temporary;
    int fd = -1;
    // Up to ten names are tried; only a name that already exists leads to another try.
    for (int attempt = 0; attempt < 10 && fd < 0; ++attempt) {
        temporary = TemporaryName();
        fd = openat(fd_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        // No temporary name was made yet, so the message names the hidden pattern rather than a
        // file.
        error = SystemError((path_ / ".part").string());
        return std::nullopt;
    }
    bool written = true;
    int64_t size = 0;
    // The callback returns false on a failed write, which stops the transfer.
    const HttpResult result = http.Get(
        WebRequest(url, kMaxMediaBytes),
        [&](std::string_view piece) {
            written = WriteAll(fd, piece);
            size += int64_t(piece.size());
            return written;
        },
        stop);
    // A failed write is reported first, before the transfer's result; an empty body and a failed
    // flush to disk are checked only once everything else went well.
    if (!written)
        error = SystemError((path_ / temporary).string());
    else if (!result.Ok)
        error = result.Error;
    else if (size == 0)
        error = url + ": the server sent an empty file";
    else if (fsync(fd) != 0)
        error = SystemError((path_ / temporary).string());
    const bool ok = written && result.Ok && error.empty();
    // The descriptor is closed on every path before the file is removed or handed back.
    close(fd);
    if (!ok) {
        Remove(temporary);
        return std::nullopt;
    }
    return temporary;
}

std::optional<std::string> DownloadFolder::Read(const std::string& temporary) const
{
    const int fd = openat(fd_, temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    char buffer[1 << 16];
    // Reads 64 KiB at a time until end of file, retrying reads cut by a signal; any other read
    // error gives nothing.
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(buffer, size_t(n));
    }
    close(fd);
    return bytes;
}

std::optional<std::string> DownloadFolder::Keep(const std::string& temporary, const std::string& name)
{
    constexpr int kMaxNumbers = 10'000;
    // k = -1 tries `name` itself; then "0clip.mp4", "1clip.mp4" and so on when "clip.mp4" is
    // taken, up to 9999.
    for (int k = -1; k < kMaxNumbers; ++k) {
        const std::string candidate = k < 0 ? name : std::to_string(k) + name;
        if (RenameNoReplace(fd_, temporary.c_str(), candidate.c_str()) == 0)
            return candidate;
        // Only a taken name moves on to the next number; any other error stops the search.
        if (errno != EEXIST)
            break;
    }
    Remove(temporary);
    return std::nullopt;
}

void DownloadFolder::Remove(const std::string& temporary)
{
    unlinkat(fd_, temporary.c_str(), 0);
}

}  // namespace ss
