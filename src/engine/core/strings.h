#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Small operations on UTF-8 text. Case and white space mean their ASCII forms.
namespace Engine {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(std::string_view text) { return {text.begin(), text.end()}; }
inline std::string ToString(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }
/// The bytes read where they lie, for as long as they are not changed.
inline std::string_view AsText(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string_view Trim(std::string_view text);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
/// Each occurrence, from the left and not overlapping, in one pass; what is put in is not searched again. An empty
/// pattern replaces nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// Keeps empty pieces, so that splitting "" gives one empty piece.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::vector<std::string> SplitNonEmpty(std::string_view text, std::string_view separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);

void AppendUtf8(std::string& text, char32_t codePoint);
/// Takes the first character off a text that is not empty; malformed bytes become U+FFFD.
char32_t TakeCodePoint(std::string_view& text);
/// Malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace Engine
