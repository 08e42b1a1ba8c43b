/*
 * Loads the export's media module once per process and keeps the ExportMedia it creates. A failed
 * load is reported in one line on `err`, and every call returns the same null.
 */
#include "platform/export/export_media.h"

#include "core/debug_log.h"
#include "platform/module_loader.h"

#include <ostream>

namespace ss {

ExportMedia* LoadExportMedia(std::ostream& err)
{
    // This function-local static runs its lambda only on the first call, so only the first call's
    // `err` can receive the report.
    static ExportMedia* const media = [&err]() -> ExportMedia* {
        std::string error;
        const auto create =
            reinterpret_cast<CreateExportMediaFn>(LoadModuleEntry(kExportMediaModule, kCreateExportMedia, error));
        if (!create) {
            err << "screenshow: no sound and no video clips: the export's media module " << kExportMediaModule
                << " did not load" << error << '\n';
            return nullptr;
        }
        return create(DebugLogEnabled());
    }();
    return media;
}

}  // namespace ss
