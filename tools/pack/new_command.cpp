/*
 * Implements the new command: it builds a manifest from one folder, writes it as indented JSON to
 * the -o path, and reports its item and melody counts. The parser accepts the folder options plus
 * -o.
 */
#include "commands.h"

#include "command_line.h"
#include "folder_manifest.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace ss {

namespace fs = std::filesystem;

void RunNew(const std::vector<std::string>& args)
{
    std::set<std::string> valueOptions = kFolderOptions;
    valueOptions.insert("-o");
    const CommandLine line = ParseCommandLine(args, valueOptions, {});
    if (line.Operands.size() != 1)
        throw UsageError("new takes one folder");
    const std::string& outPath = line.Value("-o");
    RequireOutputFolder(outPath);

    // The last argument is the folder that will hold the manifest, taken from the absolute output
    // path.
    const auto manifest = FolderManifest(line.Operands[0], line, fs::absolute(outPath).parent_path());
    const std::string text = manifest.dump(2) + "\n";
    // Written beside its place and renamed, so that a failure leaves no half manifest.
    const std::string temp = outPath + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) {
            std::remove(temp.c_str());
            throw std::runtime_error(outPath + ": cannot write");
        }
    }
    // The manifest appears under its name only after the whole text has been written and flushed.
    // On any failure the .part file is removed, so no stray file remains.
    if (std::rename(temp.c_str(), outPath.c_str()) != 0) {
        std::remove(temp.c_str());
        throw std::runtime_error(outPath + ": cannot write");
    }
    std::cout << outPath << ": " << manifest["items"].size() << " items, " << manifest["melodies"].size()
              << " melodies\n";
}

}  // namespace ss
