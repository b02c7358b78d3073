/*
 * Keeps objects as files whose keys are relative paths below a state folder, which is written, and
 * a seed folder, which is only read. Both Read and Write check the key first. Write fills a
 * temporary file and renames it, so that a reader opens either the old bytes or the new.
 */
#include "server/object_store.h"

#include <algorithm>
#include <atomic>
#include <fstream>

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Server {
namespace {

bool StaysInside(const std::string& key) {
    const std::filesystem::path path(key);
    // A null character would cut the path short in system calls. "a/b" passes, while "/a", "a/",
    // "a/../b" and an empty key do not.
    return key.find('\0') == std::string::npos && path.is_relative() && path.has_filename() &&
           std::none_of(path.begin(), path.end(), [](const auto& name) { return name == ".." || name == "."; });
}

}  // namespace

std::optional<ObjectStore::Object> ReadFile(const std::filesystem::path& path) {
    struct stat facts{};
    if (stat(path.c_str(), &facts) != 0 || !S_ISREG(facts.st_mode)) return std::nullopt;
    // The buffer has the size found by stat, so a file that has shrunk since then fails the read
    // and gives nothing.
    ObjectStore::Object object{std::string(facts.st_size, '\0'), static_cast<double>(facts.st_mtime)};
    if (!std::ifstream(path, std::ios::binary).read(object.bytes.data(), facts.st_size)) return std::nullopt;
    return object;
}

ObjectStore::ObjectStore(std::filesystem::path stateFolder, std::filesystem::path seedFolder)
    : _stateFolder(std::move(stateFolder)), _seedFolder(std::move(seedFolder)) {}

std::optional<ObjectStore::Object> ObjectStore::Read(const std::string& key) const {
    if (!StaysInside(key)) return std::nullopt;
    if (auto written = ReadFile(_stateFolder / key)) return written;
    return _seedFolder.empty() ? std::nullopt : ReadFile(_seedFolder / key);
}

bool ObjectStore::Write(const std::string& key, const std::string& bytes) const {
    if (!StaysInside(key)) return false;
    static std::atomic<unsigned> writes;
    const auto path = _stateFolder / key;
    // The process id and the counter keep simultaneous writers apart, and the same folder keeps
    // the rename within one file system.
    const auto aside = path.parent_path() / fmt::format(".{}-{}.part", getpid(), writes++);

    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    const bool isWritten = (std::ofstream(aside, std::ios::binary) << bytes << std::flush).good();
    if (isWritten) std::filesystem::rename(aside, path, error);
    if (isWritten && !error) return true;
    std::filesystem::remove(aside, error);
    return false;
}

}  // namespace Server
