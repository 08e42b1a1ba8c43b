/*
 * Implements extract, which copies one stored blob of a package into a file. RunExtract parses the
 * options and reads the package. ChoosePlace then turns the single selector given into a
 * BlobPlace, using Pick to check a numeric index against the matching table. Finally the blob's
 * bytes are extracted and written to the -o path.
 */
#include "commands.h"

#include "command_line.h"
#include "package_blobs.h"

#include <fstream>
#include <iostream>

namespace ss {
namespace {

// Accepts only a decimal index with nothing after it: "3" picks entry 3, while "3x" or "" is a
// usage error. A leading minus is rejected here because stoul would accept "-1" and wrap it to a
// huge value. An index past the end is a runtime error that states the table's size.
template <class R>
const R& Pick(const std::vector<R>& table, const std::string& index, const char* kind)
{
    size_t pos = 0;
    unsigned long n = 0;
    try {
        n = std::stoul(index, &pos);
    } catch (const std::exception&) {
        pos = 0;
    }
    if (pos == 0 || pos != index.size() || index[0] == '-')
        throw UsageError(std::string("--") + kind + " needs an index, not \"" + index + "\"");
    if (n >= table.size())
        throw std::runtime_error(std::string("there is no ") + kind + " " + index + " (the package has " +
                                 std::to_string(table.size()) + ")");
    return table[n];
}

BlobPlace ChoosePlace(const Package& p, const CommandLine& line)
{
    // Counting the selectors makes both zero and two or more fail with the same message.
    int chosen = 0;
    for (const char* option : {"--item", "--mask", "--sound", "--melody", "--named", "--section"})
        chosen += line.Has(option) ? 1 : 0;
    if (chosen != 1)
        throw UsageError("extract needs exactly one of --item, --mask, --sound, --melody, --named, --section");
    const int64_t start = p.Location.PackageStart;
    if (line.Has("--item"))
        return RecordPlace(Pick(p.Items, line.Value("--item"), "item"), start, "item " + line.Value("--item"));
    if (line.Has("--mask"))
        return RecordPlace(Pick(p.Masks, line.Value("--mask"), "mask"), start, "mask " + line.Value("--mask"));
    if (line.Has("--sound"))
        return RecordPlace(Pick(p.Sounds, line.Value("--sound"), "sound"), start, "sound " + line.Value("--sound"));
    // Melodies are located from the start of the melody table, not from the start of the package.
    if (line.Has("--melody"))
        return RecordPlace(Pick(p.Melodies, line.Value("--melody"), "melody"), p.MelodyTableStart(),
                           "melody " + line.Value("--melody"));
    if (line.Has("--named"))
        return NamedPlace(p, line.Value("--named"));
    return SectionPlace(p, line.Value("--section"));
}

void WriteOutput(const std::string& outPath, const std::string& bytes)
{
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
        throw std::runtime_error(outPath + ": cannot write");
}

}  // namespace

void RunExtract(const std::vector<std::string>& args)
{
    const CommandLine line =
        ParseCommandLine(args, {"-o", "--item", "--mask", "--sound", "--melody", "--named", "--section"}, {});
    if (line.Operands.size() != 1)
        throw UsageError("extract takes one file");
    const std::string& path = line.Operands[0];
    const std::string& outPath = line.Value("-o");
    Package package;
    try {
        package = ReadPackage(path);
    } catch (const PackageError& e) {
        throw std::runtime_error(path + ": not a readable package: " + e.what());
    }
    BlobPlace place;
    std::string bytes;
    try {
        place = ChoosePlace(package, line);
        bytes = ExtractBlob(path, place);
    } catch (const UsageError&) {
        throw;
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
    WriteOutput(outPath, bytes);
    // A short blob is still written; the shortfall is only warned about, and the command still
    // succeeds.
    if (static_cast<int64_t>(bytes.size()) != place.UnpackedSize)
        std::cerr << path << ": " << place.What << " is short: wrote " << bytes.size() << " of " << place.UnpackedSize
                  << " bytes\n";
}

}  // namespace ss
