/*
 * Turns a player's saved preferences into plain values that tests can compare and print, and
 * supplies a fixed day with its mission to test against. The constructor does the reading, and
 * SpentChargesOf compares two such states.
 */
#include "support/holdings.h"

#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "engine/time/date_time.h"
#include "plix/gameplay/data/pref_keys.h"
#include "plix/gameplay/missions/mission.h"

namespace Testing {

namespace Keys = Plix::Strings::PrefKeys;

Holdings::Holdings(Engine::PreferenceFile::Values values) {
    // A key that is missing or holds another type reads as 0. The look-up may insert the key,
    // which touches only this by-value copy.
    const auto number = [&](std::string_view key) {
        const auto* value = std::get_if<int>(&values[std::string(key)]);
        return value ? *value : 0;
    };
    const auto text = [&](std::string_view key) {
        const auto* value = std::get_if<std::string>(&values[std::string(key)]);
        return value ? *value : "";
    };
    hints = number(Keys::Hint) + number(Keys::IsThereOwe);
    autoHints = number(Keys::AutoHintCount);
    const auto start = Engine::DateTime::Parse(text(Keys::InfiniteHealthStartTime));
    const auto end = Engine::DateTime::Parse(text(Keys::InfiniteHealthEndTime));
    // The seconds are the span from saved start to saved end, not what is left now, and are set
    // only if both times parse.
    if (start && end) infiniteLivesSeconds = static_cast<int>((*end - *start).TotalSeconds());
    if (const auto mission = Plix::Mission::FromJson(text(Keys::SavedDailyMission))) {
        claimedProgress = mission->claimedProgress;
    }
    mistakes = number(Keys::RegularMistakeCount);
    usedHints = number(Keys::RegularUsedHintCount);
    finds = Engine::SplitNonEmpty(text(Keys::RegularSavedLevel), ",");
}

std::map<std::string, std::string> MissionDay() {
    return {{"remote.PLIX_mission_active", "3"}, {"time", "2026-02-14T10:30:00Z"}, {"time_zone", "UTC"}};
}

// dayOfYear has to agree with the date in MissionDay: 14 February is day 31 + 14 = 45.
std::string MissionOfTheDay(int totalProgress, int claimedProgress) {
    return Engine::Format(R"({"dayOfYear":45,"missionType":0,"totalProgress":{},"claimedProgress":{},)"
                          R"("rewardTargets":[3,5,7,10,15],"rewards":[1,0,2,1,0],"rewardAmounts":[9,3,15,18,6],)"
                          R"("tempProgress":0})",
                          totalProgress, claimedProgress);
}

// True if each find gained since `earlier` cost one auto-hint and nothing else changed. With 5
// auto-hints and 2 finds before, 3 and 4 now, 3 + (4 - 2) gives back 5, so the states match.
bool Holdings::SpentChargesOf(const Holdings& earlier) const {
    Holdings same = *this;
    same.autoHints += static_cast<int>(finds.size() - earlier.finds.size());
    same.finds = earlier.finds;
    return same == earlier;
}

std::string Holdings::Text() const {
    return Engine::Format(
        "{} hints, {} auto-hints, {} s of infinite lives, mission claimed to {}, {} misses, {} hints used, finds {}",
        hints, autoHints, infiniteLivesSeconds, claimedProgress, mistakes, usedHints, Engine::Join(finds, ","));
}

}  // namespace Testing
