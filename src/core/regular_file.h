#pragma once
// Opening files someone else named (the package, a picture, the settings): the open never waits,
// as it would forever on a FIFO without a writer, and a folder, FIFO, socket or device is refused
// at once, before anything is read.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <system_error>

namespace ss {

// Why a file could not be opened by RegularFile. what() names the file and the reason.
class FileOpenError : public std::runtime_error {
public:
    FileOpenError(const std::string& reason, std::error_code code) : std::runtime_error(reason), code_(code) {}
    // The failed open's errno (std::errc::no_such_file_or_directory for a missing file, ...),
    // std::errc::is_a_directory for a folder, std::errc::invalid_argument for a FIFO, socket or device.
    std::error_code Code() const { return code_; }

private:
    std::error_code code_;
};

// A regular file opened read-only, closed with the object; FileOpenError otherwise.
class RegularFile {
public:
    explicit RegularFile(const std::string& path);
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;

    int Descriptor() const { return fd_; }  // blocking reads, closed on exec
    int64_t Size() const { return size_; }  // measured when opened
    // The whole file; std::runtime_error naming `path` when it is larger than maxSize bytes (also
    // when it grew since it was opened) or cannot be read.
    std::string ReadAll(const std::string& path, size_t maxSize) const;

private:
    int fd_ = -1;
    int64_t size_ = 0;
};

}  // namespace ss
