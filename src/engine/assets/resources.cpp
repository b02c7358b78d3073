/*
 * Reads resources straight from the assets folder on each call, with no cache, by turning names
 * into file system paths.
 */
#include "engine/assets/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/format.h"
#include "engine/runtime/application.h"

namespace Engine {
namespace {

std::filesystem::path PathOf(std::string_view name) { return Format("{}/resources/{}", Paths::Get().assets, name); }

}  // namespace

bool Resources::Exists(std::string_view name) { return is_regular_file(PathOf(name)); }

std::string Resources::LoadText(std::string_view name) {
    if (!Exists(name)) throw std::out_of_range(Format("There is no resource \"{}\"", name));
    // Binary mode keeps line endings as they are in the file.
    std::ifstream file(PathOf(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::vector<std::string> Resources::List(std::string_view folder) {
    std::vector<std::string> names;
    std::error_code missing;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(PathOf(folder), missing)) {
        names.push_back(entry.path().filename());
    }
    // Directory iteration has no specified order.
    std::ranges::sort(names);
    return names;
}

}  // namespace Engine
