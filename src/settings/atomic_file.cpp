#include "settings/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "settings/settings_store.h"

namespace ss {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error)
{
    throw SettingsError("cannot " + what + " " + path.string() + ": " + std::strerror(error));
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(size_t(written));
    }
    return true;
}

// The rename is already done when this runs: a failure here only weakens durability,
// so it is not reported as a failed write.
void SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes)
{
    // The temporary name starts like the target's, so a leftover from a crash stays recognisable;
    // readers only ever open the target itself.
    std::string temporary = target.string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        Fail("create a temporary file for", target, errno);

    const bool stored = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const int storeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!stored || !closed) {
        const int error = stored ? errno : storeError;
        ::unlink(temporary.c_str());
        Fail("write", target, error);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail("replace", target, error);
    }
    SyncFolder(target.parent_path());
}

}  // namespace ss
