#pragma once

#include <string>
#include <string_view>

// The case of texts that players read: letter by letter, in any script, and by no language's special rules.
namespace Engine {

std::string AllCapitals(std::string_view text);
/// The first letter in upper case, and all others in lower case.
std::string SentenceCase(std::string_view text);

}  // namespace Engine
