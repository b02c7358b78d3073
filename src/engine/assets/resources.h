#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Text that ships with the application, from content/resources. A name is the path below that folder, with its ending.
namespace Engine::Resources {

bool Exists(std::string_view name);
/// Throws std::out_of_range when there is no such resource.
std::string LoadText(std::string_view name);
/// The names of the files and folders directly inside a folder, sorted; none when it does not exist.
std::vector<std::string> List(std::string_view folder);

}  // namespace Engine::Resources
