#include "settings/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "settings/settings_store.h"

namespace ss {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, const std::string& reason)
{
    throw SettingsError("cannot " + what + " " + path.string() + ": " + reason);
}

// Empty for a regular file.
std::string WhyNotRegular(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return "a folder, not a regular file";
    if (S_ISFIFO(mode))
        return "a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device, not a regular file";
    return "not a regular file";
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { ::close(fd_); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, size_t maxSize)
{
    // Without O_NONBLOCK opening a FIFO waits for a writer, possibly for ever; for a regular file
    // the flag changes nothing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        Fail("open", path, std::strerror(errno));
    }
    const FileDescriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        Fail("read", path, std::strerror(errno));
    if (const std::string reason = WhyNotRegular(info.st_mode); !reason.empty())
        Fail("read", path, reason);
    const std::string tooLarge = "larger than " + std::to_string(maxSize) + " bytes";
    if (uint64_t(info.st_size) > maxSize)
        Fail("read", path, tooLarge);

    std::string bytes;
    bytes.reserve(size_t(info.st_size));
    for (;;) {
        char chunk[65536];
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            Fail("read", path, std::strerror(errno));
        if (got == 0)
            return bytes;
        // The file may have grown since fstat.
        if (bytes.size() + size_t(got) > maxSize)
            Fail("read", path, tooLarge);
        bytes.append(chunk, size_t(got));
    }
}

} // namespace ss
