#pragma once

#include <string>

namespace vrdx4ctl {

// --version: the tool's, the library's and the packages' versions, and the files of the library
// and the platform libraries that this process loaded.
std::string VersionText();

}  // namespace vrdx4ctl
