#pragma once

#include "engine/assets/bundle.h"
#include "engine/time/sequence.h"

/// Downloaded bundles, kept in the cache folder by name and version.
namespace Engine::BundleCache {

struct Result {
    /// Null after an error, and for a file that is no bundle, which is then not kept.
    std::shared_ptr<Bundle> bundle;
    std::string error;
};

bool Has(const std::string& name, const std::string& version);
/// Opens the cached version, which is first downloaded if need be.
Task<Result> Fetch(std::string url, std::string name, std::string version);
/// Opens a cached version within the call; null when it is absent or damaged.
std::shared_ptr<Bundle> Open(const std::string& name, const std::string& version);

/// False when the version is still there.
bool Clear(const std::string& name, const std::string& version);
void ClearAll();

}  // namespace Engine::BundleCache
