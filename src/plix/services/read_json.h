#pragma once

#include <algorithm>
#include <concepts>
#include <limits>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/json_sax.h"
#include "engine/core/ordered_json.h"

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

/// Parses one of the game's records as the library's parser would, and throws its parse error when it is no JSON. The
/// engine's reader makes each string once, where the library's parser holds several copies of a long one. Objects keep
/// the order of the text where `Json`'s do. Real numbers go through `ClampReals`.
template <class Json = nlohmann::json>
Json ReadJson(std::string_view text) {
    Json document = [text] {
        if constexpr (std::same_as<Json, nlohmann::json>) {
            return Engine::ParseJson(text, true);
        } else {
            return Engine::ParseOrderedJson<Json>(text, true);
        }
    }();
    ClampReals(document);
    return document;
}

}  // namespace Plix
