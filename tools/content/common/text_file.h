#pragma once

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace Content {

/// These throw std::runtime_error, naming the file.
std::string ReadFile(const std::filesystem::path& file);
/// Makes the folder if needed. An interrupted build leaves no half-written file behind.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

/// Hands over every line that is neither blank nor a `#` comment, as its first word and the rest. An exception from
/// `read` is passed on with the file and line in front.
void ForEachLine(const std::filesystem::path& file,
                 const std::function<void(const std::string& first, std::istringstream& rest)>& read);

}  // namespace Content
