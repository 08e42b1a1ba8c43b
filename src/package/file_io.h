#pragma once
// Plain binary files with 64-bit positions. The reader side throws PackageError, so that any
// short read inside the package becomes the one "cannot read" failure.

#include "core/regular_file.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <system_error>

namespace ss {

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

}  // namespace ss
