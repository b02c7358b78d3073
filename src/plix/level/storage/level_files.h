#pragma once

#include <optional>
#include <string>

#include "plix/plix.h"

/// Where a level's bundle is, on the device and in storage. Level ids come from the server, so every path is made here.
namespace Plix::LevelFiles {

/// Nothing for an id that could lead out of the bundles folder. Such an id is logged, once.
std::optional<std::string> BundlePath(const std::string& levelID);
bool HasBundle(const std::string& levelID);

/// The folder of this platform's bundles in storage.
std::string GetDirectoryForAWS();
inline std::string StorageKey(const std::string& levelID) { return GetDirectoryForAWS() + levelID; }

}  // namespace Plix::LevelFiles
