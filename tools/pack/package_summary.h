#pragma once
// The readable form of `inspect`: what a show author wants to see at a glance.

#include "package/package.h"

#include <string>

namespace ss {

std::string DescribePackage(const Package& package);

}  // namespace ss
