#include "brenic/data/remote_config/value_table.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/format.h"

namespace Kleb::Brenic::GameData::Internal {

ValueTable DeserializeValues(std::string_view text) {
    ValueTable values;
    text = Trim(text);
    if (text.empty()) return values;
    // Read where they lie: each piece between two separators holds a value, a line feed and the next key.
    std::size_t end = text.find(KEY_VALUE_SEPARATOR);
    std::string key(text.substr(0, end));
    std::string_view piece = text.substr(0, end);
    const auto add = [&](std::string_view value) {
        if (values.contains(key)) throw std::invalid_argument("The remote key " + key + " is there twice");
        values[key] = value;
    };
    while (end != std::string_view::npos) {
        text.remove_prefix(end + KEY_VALUE_SEPARATOR.size());
        end = text.find(KEY_VALUE_SEPARATOR);
        piece = text.substr(0, end);
        // The last piece is the last value, whole.
        if (end == std::string_view::npos || piece.empty()) continue;
        const std::size_t lineEnd = piece.rfind(CONFIG_SEPARATOR);
        if (lineEnd == std::string_view::npos)
            throw std::invalid_argument("The value of " + key + " holds a separator");
        add(piece.substr(0, lineEnd));
        key = piece.substr(lineEnd + 1);
    }
    add(piece);
    return values;
}

std::string SerializeValues(const ValueTable& values) {
    // A separator that the key and the value would make where they meet counts as one that either holds.
    const auto holdsSeparator = [](std::string_view key, std::string_view value) {
        constexpr std::size_t kReach = KEY_VALUE_SEPARATOR.size() - 1;
        const std::string seam =
            std::string(key.substr(key.size() - std::min(key.size(), kReach))) + std::string(value.substr(0, kReach));
        return Contains(key, KEY_VALUE_SEPARATOR) || Contains(value, KEY_VALUE_SEPARATOR) ||
               Contains(seam, KEY_VALUE_SEPARATOR);
    };
    // Room for every entry is made at once, so that a large table is not copied as the text grows.
    std::size_t size = 0;
    for (const auto& [key, value] : values) size += key.size() + KEY_VALUE_SEPARATOR.size() + value.size() + 1;
    std::string text;
    text.reserve(size);
    for (const auto& [key, value] : values) {
        if (holdsSeparator(key, value) || key.find(CONFIG_SEPARATOR) != key.npos) continue;
        if (!text.empty()) text += CONFIG_SEPARATOR;
        text.append(key).append(KEY_VALUE_SEPARATOR).append(value);
    }
    return text;
}

}  // namespace Kleb::Brenic::GameData::Internal
