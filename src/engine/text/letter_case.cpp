/*
 * Changes the case of UTF-8 text by decoding it, mapping each code point alone through GLib, and
 * encoding it again, so a letter never turns into two.
 */
#include "engine/text/letter_case.h"

#include <glib.h>

#include "engine/core/strings.h"

namespace Engine {

std::string AllCapitals(std::string_view text) {
    std::u32string letters = DecodeUtf8(text);
    for (char32_t& letter : letters) letter = g_unichar_toupper(letter);
    return EncodeUtf8(letters);
}

std::string SentenceCase(std::string_view text) {
    std::u32string letters = DecodeUtf8(text);
    for (char32_t& letter : letters) letter = g_unichar_tolower(letter);
    // An empty text has no front letter to raise.
    if (!letters.empty()) letters.front() = g_unichar_toupper(letters.front());
    return EncodeUtf8(letters);
}

}  // namespace Engine
