/*
 * Implements the package's binary reader and writer on POSIX descriptors. InputFile reads with
 * pread at a position of its own, so Seek only sets a number and no descriptor offset is moved or
 * shared. OutputFile owns its descriptor, closes it in the destructor unless Close already did,
 * and throws std::runtime_error carrying the system's reason when a create, write, sync or close
 * fails.
 */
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

}  // namespace

RegularFile InputFile::Open(const std::string& path)
{
    // RegularFile's open failure is rethrown as PackageError, so callers that read a package catch
    // a single type.
    try {
        return RegularFile(path);
    } catch (const FileOpenError& e) {
        throw PackageError(e.what());
    }
}

InputFile::InputFile(const std::string& path) : file_(Open(path))
{}

size_t InputFile::ReadSome(void* dst, size_t n)
{
    auto* out = static_cast<char*>(dst);
    size_t done = 0;
    // A negative position, set by an earlier Seek, reads nothing. A result of 0 (end of file) or
    // an error other than EINTR ends the loop, and the caller gets the short count.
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

OutputFile::OutputFile(int fd, const std::string& path) : fd_(fd), path_(path)
{}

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
    // fd_ is cleared before closing, so the destructor does not close the descriptor a second
    // time, even when this close fails.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        throw std::runtime_error(Reason("cannot write", path_));
}

}  // namespace ss
