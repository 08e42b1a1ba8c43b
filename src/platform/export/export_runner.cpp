#include "platform/export/export_runner.h"

#include <ostream>

namespace ss {

int RunExport(const ExportOptions&, std::ostream& err)
{
    err << "export: not built yet\n";
    return 2;
}

} // namespace ss
