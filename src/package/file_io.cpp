#include "package/file_io.h"

#include "package/package_error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace ss {

namespace {

std::string Reason(const std::string& what, const std::string& path)
{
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
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "not a regular file";
}

} // namespace

RegularFile::RegularFile(const std::string& path)
{
    // O_NONBLOCK: opening a FIFO or a terminal must not wait; O_NOCTTY: a terminal must not become ours.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0)
        throw FileOpenError(Reason("cannot open", path), std::error_code(errno, std::generic_category()));
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        const std::error_code code(errno, std::generic_category());
        const std::string reason = Reason("cannot open", path);
        ::close(fd_);
        throw FileOpenError(reason, code);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd_);
        throw FileOpenError("cannot open " + path + ": it is " + KindOf(st.st_mode),
                            std::make_error_code(S_ISDIR(st.st_mode) ? std::errc::is_a_directory
                                                                      : std::errc::invalid_argument));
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

RegularFile::RegularFile(RegularFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
    }
    return *this;
}

RegularFile InputFile::Open(const std::string& path)
{
    try {
        return RegularFile(path);
    } catch (const FileOpenError& e) {
        throw PackageError(e.what());
    }
}

InputFile::InputFile(const std::string& path) : file_(Open(path)) {}

size_t InputFile::ReadSome(void* dst, size_t n)
{
    auto* out = static_cast<char*>(dst);
    size_t done = 0;
    while (done < n && position_ >= 0) {
        const ssize_t got = ::pread(file_.Descriptor(), out + done, n - done, off_t(position_));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += size_t(got);
        position_ += got;
    }
    return done;
}

void InputFile::Read(void* dst, size_t n)
{
    if (ReadSome(dst, n) != n)
        throw PackageError("unexpected end of file");
}

OutputFile::OutputFile(const std::string& path, unsigned mode) : path_(path)
{
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode_t(mode));
    if (fd_ < 0)
        throw std::runtime_error(Reason("cannot create", path));
}

OutputFile::OutputFile(int fd, const std::string& path) : fd_(fd), path_(path) {}

OutputFile::~OutputFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void OutputFile::Write(const void* src, size_t n)
{
    const auto* in = static_cast<const char*>(src);
    while (n > 0) {
        const ssize_t put = ::write(fd_, in, n);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            throw std::runtime_error(Reason("cannot write", path_));
        in += put;
        n -= size_t(put);
    }
}

void OutputFile::Sync()
{
    if (::fsync(fd_) != 0)
        throw std::runtime_error(Reason("cannot write", path_));
}

void OutputFile::Close()
{
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        throw std::runtime_error(Reason("cannot write", path_));
}

} // namespace ss
