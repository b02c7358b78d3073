#pragma once

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Plix {

/// A real number beyond the range of int as that range's end, since the library would convert it to an int field
/// without a check.
inline double ClampToInt(double value) {
    using Limits = std::numeric_limits<int>;
    return std::clamp<double>(value, Limits::min(), Limits::max());
}

/// Makes every real number of the document `ClampToInt` of it. Visits each value once, and says how many that was.
template <class Json>
std::size_t ClampReals(Json& document) {
    std::size_t visited = 0;
    // Walked without recursion, since a record may nest as deeply as the parser allows.
    std::vector<Json*> pending{&document};
    while (!pending.empty()) {
        Json& value = *pending.back();
        pending.pop_back();
        ++visited;
        if (value.is_number_float()) {
            value = ClampToInt(value.template get<double>());
        } else if (value.is_structured()) {
            for (Json& member : value) pending.push_back(&member);
        }
    }
    return visited;
}

/// Parses one of the game's records, and throws the library's exception when it is no JSON. Real numbers go through
/// `ClampReals`.
template <class Json = nlohmann::json>
Json ReadJson(std::string_view text) {
    Json document = Json::parse(text);
    ClampReals(document);
    return document;
}

}  // namespace Plix
