/*
 * Writes a map of names and bytes to a zip file through libzip.
 */
#include "support/zip.h"

#include <zip.h>

#include "engine/storage/files.h"

namespace Testing {

void WriteZip(const std::string& path, const std::map<std::string, std::string>& entries) {
    Engine::Files::CreateFolder(Engine::Files::FolderOf(path));
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    for (const auto& [name, bytes] : entries) {
        // The source points into `entries` without copying, and the bytes are read in zip_close,
        // so the map must stay unchanged until then.
        const auto index =
            zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    zip_close(archive);
}

}  // namespace Testing
