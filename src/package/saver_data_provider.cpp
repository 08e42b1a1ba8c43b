/*
 * Serves named data blocks from a package file by name. The constructor keeps the package path,
 * its named-data table, the base offset and the overlay animation lists. ReadBlock looks the name
 * up, reopens the file and reads Size bytes at base plus Offset. GetStream, GetString and
 * GetInteger build on ReadBlock, while HasData only checks the table.
 */
#include "package/saver_data_provider.h"

#include "core/debug_log.h"
#include "package/file_io.h"
#include "package/le_bytes.h"
#include "package/named_data.h"

namespace ss {

TSaverDataProvider::TSaverDataProvider(const Package& package, const TOverlayAnimationLists& animations)
    : path_(package.Location.Path),
      table_(package.NamedDataTable),
      base_(package.NamedDataBase),
      animations_(animations)
{}

bool TSaverDataProvider::ReadBlock(const std::string& name, std::string& bytes) const
{
    const NamedDataEntry* entry = FindNamedData(table_, name);
    if (!entry)
        return false;
    InputFile file(path_);
    const int64_t start = base_ + entry->Offset;
    // Checking the entry against the file's current size turns a negative or overrunning entry
    // into false instead of a read past the end.
    if (entry->Offset < 0 || entry->Size < 0 || start + entry->Size > file.Size())
        return false;
    std::string block(size_t(entry->Size), '\0');
    file.Seek(start);
    file.Read(block.data(), block.size());
    // The caller's string is replaced only on success; on false it keeps its old contents.
    bytes = std::move(block);
    return true;
}

bool TSaverDataProvider::GetStream(MemoryStream& stream, const std::string& name) const
{
    std::string bytes;
    if (!ReadBlock(name, bytes))
        return false;
    stream.Bytes = std::move(bytes);
    stream.Position = 0;
    return true;
}

bool TSaverDataProvider::GetString(std::string& text, const std::string& name) const
{
    return ReadBlock(name, text);
}

bool TSaverDataProvider::GetInteger(int32_t& value, const std::string& name) const
{
    const NamedDataEntry* entry = FindNamedData(table_, name);
    if (!entry)
        return false;
    // Once the name is found, value is zeroed; a wrong-sized entry then leaves 0, while a missing
    // name leaves the caller's value unchanged.
    value = 0;
    if (entry->Size != 4) {
        DebugLog("Corrupted data while reading " + name);
        return false;
    }
    std::string bytes;
    if (!ReadBlock(name, bytes))
        return false;
    value = GetI32(reinterpret_cast<const uint8_t*>(bytes.data()));
    return true;
}

bool TSaverDataProvider::HasData(const std::string& name) const
{
    return FindNamedData(table_, name) != nullptr;
}

void TSaverDataProvider::NotifyAnimations(int32_t event)
{
    // Null entries are skipped, and the event is cut to its low byte, so 257 arrives as 1.
    for (const TOverlayAnimations& list : animations_)
        for (TOverlayAnimation* animation : list)
            if (animation)
                animation->Notify(uint8_t(event));
}

}  // namespace ss
