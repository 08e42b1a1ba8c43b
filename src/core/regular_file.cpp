/*
 * Opens a path read-only without blocking, checks with fstat that it is a regular file, then
 * clears O_NONBLOCK and records the size; ReadAll reads the descriptor to end of file in 64 KiB
 * chunks under a byte limit. Open failures and refusals throw FileOpenError with an error code,
 * read failures std::runtime_error.
 */
#include "core/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace ss {

namespace {

std::string Reason(const std::string& what, const std::string& path)
{
    // Reads errno, so it must be called before anything else can change errno.
    return what + " " + path + ": " + std::strerror(errno);
}

// The kind of a file that is not a regular one, for the reason of its refusal.
const char* KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    // Character and block devices share one wording.
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "not a regular file";
}

}  // namespace

RegularFile::RegularFile(const std::string& path)
{
    // O_NONBLOCK: opening a FIFO or a terminal must not wait; O_NOCTTY: a terminal must not become ours.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0)
        throw FileOpenError(Reason("cannot open", path), std::error_code(errno, std::generic_category()));
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        // errno is taken and the message built before close, which may overwrite errno.
        const std::error_code code(errno, std::generic_category());
        const std::string reason = Reason("cannot open", path);
        ::close(fd_);
        throw FileOpenError(reason, code);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd_);
        throw FileOpenError(
            "cannot open " + path + ": it is " + KindOf(st.st_mode),
            std::make_error_code(S_ISDIR(st.st_mode) ? std::errc::is_a_directory : std::errc::invalid_argument));
    }
    // Reads of a regular file ignore the flag, but callers may hand the descriptor on.
    if (const int flags = ::fcntl(fd_, F_GETFL); flags >= 0)
        ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    size_ = int64_t(st.st_size);
}

RegularFile::~RegularFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// The moved-from object holds -1, so its destructor closes nothing.
RegularFile::RegularFile(RegularFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)), size_(other.size_)
{}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept
{
    // Without this check, self-assignment would close the descriptor it keeps.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
    }
    return *this;
}

std::string RegularFile::ReadAll(const std::string& path, size_t maxSize) const
{
    const std::string tooLarge = "cannot read " + path + ": larger than " + std::to_string(maxSize) + " bytes";
    if (uint64_t(size_) > maxSize)
        throw std::runtime_error(tooLarge);
    std::string bytes;
    bytes.reserve(size_t(size_));
    // Reads until end of file rather than trusting Size(), so a file that shrank gives fewer bytes
    // and one that grew is caught by the limit below.
    for (;;) {
        char chunk[65536];
        const ssize_t got = ::read(fd_, chunk, sizeof chunk);
        // A read interrupted by a signal is retried.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw std::runtime_error(Reason("cannot read", path));
        if (got == 0)
            return bytes;
        if (bytes.size() + size_t(got) > maxSize)
            throw std::runtime_error(tooLarge);
        bytes.append(chunk, size_t(got));
    }
}

}  // namespace ss
