#include "package/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace ss {

namespace {

std::mutex gFolderMutex;
std::string gFolder;

bool IsFolder(const char* path)
{
    struct stat st {};
    return path && path[0] == '/' && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// A folder we may put fixed names into: a real folder (no link), ours, closed to group and others.
bool IsPrivateFolder(const char* path)
{
    struct stat st {};
    return path && path[0] == '/' && ::lstat(path, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

std::string WithSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

// mkdtemp picks an unused name and creates it with mode 0700 in one step, so nobody can get there first.
std::string MakeFolderIn(const std::string& parent)
{
    std::string path = parent + "screenshow-XXXXXX";
    return ::mkdtemp(path.data()) ? WithSlash(path) : std::string();
}

}  // namespace

std::string SystemTempFolder()
{
    const char* tmpdir = std::getenv("TMPDIR");
    return WithSlash(IsFolder(tmpdir) ? tmpdir : "/tmp");
}

std::string TempFolder()
{
    std::lock_guard lock(gFolderMutex);
    if (!gFolder.empty())
        return gFolder;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (IsPrivateFolder(runtime))
        gFolder = MakeFolderIn(WithSlash(runtime));
    if (gFolder.empty())
        gFolder = MakeFolderIn(SystemTempFolder());
    if (gFolder.empty())
        throw std::runtime_error("cannot create a private temporary folder");
    return gFolder;
}

void RemoveTempFolder()
{
    std::lock_guard lock(gFolderMutex);
    if (gFolder.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(gFolder, ignored);
    gFolder.clear();
}

}  // namespace ss
