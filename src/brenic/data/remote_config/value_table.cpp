#include "brenic/data/remote_config/value_table.h"

#include <stdexcept>

#include "engine/core/format.h"

namespace Kleb::Brenic::GameData::Internal {

ValueTable DeserializeValues(std::string_view text) {
    ValueTable values;
    if (Trim(text).empty()) return values;
    const auto pieces = Split(Trim(text), KEY_VALUE_SEPARATOR);
    std::string key = pieces.front();
    const auto add = [&](std::string value) {
        if (values.contains(key)) throw std::invalid_argument("The remote key " + key + " is there twice");
        values[key] = std::move(value);
    };
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
        if (pieces[i].empty()) continue;
        const std::size_t end = pieces[i].rfind(CONFIG_SEPARATOR);
        if (end == std::string::npos) throw std::invalid_argument("The value of " + key + " holds a separator");
        add(pieces[i].substr(0, end));
        key = pieces[i].substr(end + 1);
    }
    add(pieces.back());
    return values;
}

std::string SerializeValues(const ValueTable& values) {
    std::string text;
    for (const auto& [key, value] : values) {
        if (Contains(key + value, KEY_VALUE_SEPARATOR) || key.find(CONFIG_SEPARATOR) != key.npos) continue;
        if (!text.empty()) text += CONFIG_SEPARATOR;
        text += Format("{}{}{}", key, KEY_VALUE_SEPARATOR, value);
    }
    return text;
}

}  // namespace Kleb::Brenic::GameData::Internal
