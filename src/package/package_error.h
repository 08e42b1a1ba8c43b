#pragma once

#include <stdexcept>

namespace ss {

// Any reason a file cannot be read as a package. The player shows one fixed message for all of them;
// the authoring tool prints what().
class PackageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ss
