#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

/// Parses a JSON text as the library's own parser does: the same calls to the reader in the same order, the same texts
/// taken and refused, the same numbers. It differs in what it holds: the library's parser grows two copies of the
/// token that it reads, one of them for its error messages, which for a long string is several times its size. Here a
/// string is found where it lies and made once, at its size, before it goes to the reader. The reader's answer to an
/// error, false unless it says otherwise, or false when the reader stops the parse.
bool SaxParse(std::string_view text, nlohmann::json_sax<nlohmann::json>& reader);

/// The document of a JSON text, parsed as above, with each string moved into it rather than copied; a discarded value
/// when the text is no JSON. A key given twice takes the later value, as with the library's parser.
nlohmann::json ParseJson(std::string_view text);

}  // namespace Engine
