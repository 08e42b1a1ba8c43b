// Arbitrary bytes as an update list: the parser gives commands or an error, never both; every
// command it gives maps to an item record within its fields, and a download name taken from it
// stays a plain name inside the show's folder.
#include "online/download_names.h"
#include "online/update_commands.h"
#include "online/update_item.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    const ss::ParsedUpdateList list = ss::ParseCommands(document);
    Check(list.Error.empty() || list.Commands.empty());
    for (const ss::TUpdateCommand& c : list.Commands) {
        for (char ch : c.Command)
            Check(ch < 'A' || ch > 'Z');
        Check(c.FileName == ss::UpdateFileName(c.Url));
        const ss::ItemRecord r = ss::UpdateItemRecord(c, ss::ExtensionOf(c.FileName));
        Check(r.caption.size() <= 250 && r.fontname.size() <= 250 && r.Extension.size() <= 5);
        Check(r.labelx >= 0 && r.labelx <= 1000 && r.labely >= 0 && r.labely <= 1000);
        Check(r.labelposition >= 0 && r.labelposition <= 6 && r.ItemSizeMode >= -1 && r.ItemSizeMode <= 5);
        Check(r.fontcolor <= 0xFFFFFF && r.labelbg <= 0xFFFFFF);
        if (const auto name = ss::DownloadName(c.FileName)) {
            Check(!name->empty() && name->front() != '.' && name->size() < 255);
            Check(name->find_first_of("/\\:") == std::string::npos && name->find('\0') == std::string::npos);
        }
    }
    return 0;
}
