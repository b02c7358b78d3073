#include "plix/level/list/level_info.h"

#include <nlohmann/json.hpp>

#include "plix/services/read_json.h"

namespace Plix {

using Json = nlohmann::ordered_json;

std::optional<LevelList> LevelList::FromJson(std::string_view text) {
    LevelList list;
    try {
        const Json document = ReadJson<Json>(text);
        const Json& entries = document.at("levels");
        if (!entries.is_array() || entries.empty()) return std::nullopt;
        for (const Json& entry : entries) {
            list.levels.push_back({.levelID = entry.value("levelID", ""),
                                   .hoCount = entry.value("hoCount", 0),
                                   .complexity = static_cast<LevelComplexity>(entry.value("complexity", 0)),
                                   .reverseImage = entry.value("reverseImage", false),
                                   .indexes = entry.value("indexes", std::vector<int>())});
        }
    } catch (const Json::exception&) {
        return std::nullopt;
    }
    return list;
}

std::string LevelList::ToJson() const {
    Json entries = Json::array();
    for (const LevelInfo& level : levels) {
        entries.push_back({{"levelID", level.levelID},
                           {"hoCount", level.hoCount},
                           {"complexity", static_cast<int>(level.complexity)},
                           {"reverseImage", level.reverseImage},
                           {"indexes", level.indexes}});
    }
    return Json{{"levels", entries}}.dump();
}

}  // namespace Plix
