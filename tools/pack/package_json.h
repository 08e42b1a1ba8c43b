#pragma once
// The JSON form of a package that `inspect --json` prints. Other tools read it: the keys are fixed.

#include "package/package.h"

#include <nlohmann/json.hpp>

namespace ss {

nlohmann::ordered_json PackageToJson(const Package& package);
// The text block: the named slots, then "reserved", an array of the nine reserved slots.
nlohmann::ordered_json TextsToJson(const TSCVarSizeInfo& texts);

}  // namespace ss
