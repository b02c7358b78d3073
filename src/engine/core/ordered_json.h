#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

/// Parses a JSON text into an object that keeps its members in the order of the text, in time that grows with the text
/// alone: the library's own parser looks each new key up among all the members before it. A key given twice keeps its
/// first place and takes the later value, as with the library's parser. A text that is no JSON gives a discarded
/// value, as the library's parser does when it is told not to throw.
nlohmann::ordered_json ParseOrderedJson(std::string_view text);

}  // namespace Engine
