/*
 * Gives tests a scratch folder for their lifetime and finds the source and build folders.
 */
#include "support/folders.h"

#include <cstdlib>
#include <stdexcept>

namespace Testing {

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "vondrel-test-XXXXXX";
    // mkdtemp replaces the X's in place, so `pattern` holds the real name only afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Cannot make a temporary folder");
    _path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code, remove_all reports failure without throwing from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::filesystem::path SourceFolder() { return VONDREL_SOURCE_DIR; }

std::filesystem::path BuildFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

}  // namespace Testing
