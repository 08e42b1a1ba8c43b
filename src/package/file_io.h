#pragma once
// Plain binary files with 64-bit positions. The reader side throws PackageError, so that any
// short read inside the package becomes the one "cannot read" failure.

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

// A regular file opened read-only, closed with the object. Everything that reads a file someone
// else named (the package, a picture, the settings) opens it through this: the open never waits,
// as it would forever on a FIFO without a writer, and a folder, FIFO, socket or device is refused at
// once with FileOpenError, before anything is read.
class RegularFile {
public:
    explicit RegularFile(const std::string& path);
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;

    int Descriptor() const { return fd_; }  // blocking reads, closed on exec
    int64_t Size() const { return size_; }  // measured when opened

private:
    int fd_ = -1;
    int64_t size_ = 0;
};

class InputFile {
public:
    explicit InputFile(const std::string& path);  // a RegularFile; throws PackageError
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    int64_t Size() const { return file_.Size(); }
    int64_t Position() const { return position_; }
    void Seek(int64_t position) { position_ = position; }

    // Exactly n bytes from the position, which moves on; PackageError when fewer are there.
    void Read(void* dst, size_t n);
    // Up to n bytes; fewer only at the end of the file or on a read error.
    size_t ReadSome(void* dst, size_t n);

private:
    static RegularFile Open(const std::string& path);

    RegularFile file_;
    int64_t position_ = 0;
};

class OutputFile {
public:
    // Creates or truncates path; a symbolic link in the last component is refused.
    // Throws std::runtime_error.
    OutputFile(const std::string& path, unsigned mode);
    // Takes over an open descriptor (such as one from mkstemp).
    OutputFile(int fd, const std::string& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(const void* src, size_t n);  // all of it, or std::runtime_error
    void Sync();                            // to the disk, before a rename makes the file visible
    void Close();                           // reports a failed final flush

private:
    int fd_ = -1;
    std::string path_;
};

} // namespace ss
