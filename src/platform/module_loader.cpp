/*
 * Finds a module file and returns one named entry in it: ModulePaths lists the places to look in
 * order, and LoadModuleEntry tries each existing one until a library both opens and has the entry.
 */
#include "platform/module_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

namespace ss {

namespace {

std::vector<std::string> ModulePaths(const std::string& name)
{
    std::vector<std::string> paths;
    std::error_code ec;
    // When /proc/self/exe cannot be read, only the installed folder is tried.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        paths.push_back((self.parent_path().parent_path() / "lib/screenshow" / name).string());
    paths.push_back(std::string(SCREENSHOW_MODULE_DIR "/") + name);
    return paths;
}

}  // namespace

void* LoadModuleEntry(const std::string& name, const char* entry, std::string& error)
{
    for (const std::string& path : ModulePaths(name)) {
        if (!std::filesystem::exists(path))
            continue;
        if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            if (void* symbol = dlsym(module, entry))
                return symbol;
        }
        // The reason is appended for each existing file that fails, so several failures read as ";
        // first; second".
        error += std::string("; ") + dlerror();
    }
    return nullptr;
}

}  // namespace ss
