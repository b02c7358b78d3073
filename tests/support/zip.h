#pragma once

#include <map>
#include <string>

namespace Testing {

/// Writes a zip of these entries, uncompressed, making its folder if need be.
void WriteZip(const std::string& path, const std::map<std::string, std::string>& entries);

}  // namespace Testing
