#pragma once

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Plix {

/// Makes a real number beyond the range of int that range's end, as the library would convert it to an int field
/// without a check. Visits each value once, and says how many that was.
template <class Json>
std::size_t ClampReals(Json& document) {
    using Limits = std::numeric_limits<int>;
    std::size_t visited = 0;
    // Walked without recursion, since a record may nest as deeply as the parser allows.
    std::vector<Json*> pending{&document};
    while (!pending.empty()) {
        Json& value = *pending.back();
        pending.pop_back();
        ++visited;
        if (value.is_number_float()) {
            value = std::clamp<double>(value.template get<double>(), Limits::min(), Limits::max());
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
