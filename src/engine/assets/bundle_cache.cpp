/*
 * Keeps downloaded bundles as files whose paths are computed from name and version, so no index is
 * needed and a file's existence is the whole record. Fetch downloads only when the file is absent,
 * then opens it from disk either way.
 */
#include "engine/assets/bundle_cache.h"

#include "engine/core/format.h"
#include "engine/net/http.h"
#include "engine/runtime/application.h"
#include "engine/storage/digest.h"
#include "engine/storage/files.h"

namespace Engine {
namespace {

std::string Folder() { return Paths::Get().temporaryCache + "/bundles"; }

// Names and versions come from outside, so they never become part of a path.
std::string PathOf(const std::string& name, const std::string& version) {
    // The line break keeps pairs apart: without it, "a1" with "2" and "a" with "12" would share a
    // file.
    return Format("{}/{}.bundle", Folder(), Md5(name + '\n' + version));
}

}  // namespace

bool BundleCache::Has(const std::string& name, const std::string& version) {
    return Files::Exists(PathOf(name, version));
}

Task<BundleCache::Result> BundleCache::Fetch(std::string url, std::string name, std::string version) {
    if (!Has(name, version)) {
        HttpResponse response = co_await Http::Get(url);
        if (!response.IsSuccess()) co_return {.error = response.error};
        try {
            co_await Files::WriteBytesAsync(PathOf(name, version), std::move(response.body));
        } catch (const FileError& error) {
            co_return {.error = error.what()};
        }
    }
    const auto bundle = co_await Bundle::OpenAsync(PathOf(name, version));
    // A file that does not open is deleted, or Has would keep the next Fetch from downloading it
    // again. The result then has a null bundle and an empty error.
    if (!bundle) Clear(name, version);
    co_return {bundle};
}

std::shared_ptr<Bundle> BundleCache::Open(const std::string& name, const std::string& version) {
    return Bundle::Open(PathOf(name, version));
}

bool BundleCache::Clear(const std::string& name, const std::string& version) {
    try {
        Files::Delete(PathOf(name, version));
        return true;
    } catch (const FileError&) {
        return false;
    }
}

void BundleCache::ClearAll() { Files::DeleteFolder(Folder()); }

}  // namespace Engine
