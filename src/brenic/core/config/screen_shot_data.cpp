/*
 * Loads the screenshot tool's settings and joins their two parallel lists into a dictionary from
 * language to text.
 */
#include "brenic/core/config/screen_shot_data.h"

#include "brenic/core/config/asset.h"

namespace Kleb::Brenic::Core {

ScreenShotData& ScreenShotData::Instance() { return LoadAsset<ScreenShotData>("ScreenShotData"); }

OrderedMap<Language, std::string> ScreenShotData::LanguageDict() const {
    OrderedMap<Language, std::string> dictionary;
    // The keys drive the loop: surplus values are ignored, and a language listed twice keeps its
    // last value.
    for (std::size_t i = 0; i < LanguageKeys.size(); ++i) dictionary[LanguageKeys[i]] = LanguageValues.at(i);
    return dictionary;
}

void ScreenShotData::DescribeJson(JsonFields& fields) {
    fields("ReloadTime", ReloadTime);
    fields("SecondsBeforeScreenShot", SecondsBeforeScreenShot);
    fields("MenuSceneName", MenuSceneName);
    fields("GameSceneName", GameSceneName);
    fields("LanguageKeys", LanguageKeys);
    fields("LanguageValues", LanguageValues);
}

}  // namespace Kleb::Brenic::Core
