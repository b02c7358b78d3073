#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Server {

/// Files by key. What has been written hides the seed of the same key. No key leads out of the two folders.
class ObjectStore {
public:
    struct Object {
        std::string bytes;
        /// Seconds since 1970.
        double modified = 0;
    };

    explicit ObjectStore(std::filesystem::path stateFolder, std::filesystem::path seedFolder = {});

    std::optional<Object> Read(const std::string& key) const;
    /// False for a key that cannot name a file here.
    bool Write(const std::string& key, const std::string& bytes) const;

private:
    std::filesystem::path _stateFolder;
    std::filesystem::path _seedFolder;
};

std::optional<ObjectStore::Object> ReadFile(const std::filesystem::path& path);

}  // namespace Server
