#pragma once

#include <string>
#include <vector>

#include "brenic/core/localization/language.h"
#include "engine/core/ordered_map.h"

namespace Kleb::Brenic {
class JsonFields;
}

namespace Kleb::Brenic::Core {

/// The settings of the store-screenshot tool, from ScreenShotData.json.
struct ScreenShotData {
    float ReloadTime = 0.5f;
    float SecondsBeforeScreenShot = 3;
    std::string MenuSceneName = "Menu";
    std::string GameSceneName = "Game";
    std::vector<Language> LanguageKeys;
    std::vector<std::string> LanguageValues;

    /// Throws when the resource is missing.
    static ScreenShotData& Instance();
    /// Pairs the two lists; throws when values are missing.
    OrderedMap<Language, std::string> LanguageDict() const;

    void DescribeJson(JsonFields& fields);
};

}  // namespace Kleb::Brenic::Core
