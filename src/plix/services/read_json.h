#pragma once

#include <algorithm>
#include <limits>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Plix {

/// Parses one of the game's records, and throws the library's exception when it is no JSON. A real number beyond the
/// range of int becomes that range's end, as the library would convert it to an int field without a check.
template <class Json = nlohmann::json>
Json ReadJson(std::string_view text) {
    return Json::parse(text, [](int, typename Json::parse_event_t, Json& value) {
        using Limits = std::numeric_limits<int>;
        if (value.is_number_float())
            value = std::clamp<double>(value.template get<double>(), Limits::min(), Limits::max());
        return true;
    });
}

}  // namespace Plix
