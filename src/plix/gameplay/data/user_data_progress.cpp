// The part of UserData that follows the player through levels.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "brenic/core/tracking/session_tracker.h"
#include "engine/core/format.h"
#include "engine/storage/prefs.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/level/storage/buffer_controller.h"
#include "plix/services/game_data.h"
#include "plix/services/sdk/ad_controller.h"
#include "plix/services/sdk/analytics_controller.h"
#include "plix/services/sdk/sdk_manager.h"
#include "plix/ui/level_end/canvas_regular_level_end.h"
#include "plix/ui/tutorial/tutorial_manager.h"

namespace Plix::UserData {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kMaxFoundRecords = 30;
constexpr std::size_t kMaxMissRecords = 5;

// Reads both counters back from the store, so it relies on running after the new value has been
// written; hence the reporters are attached as afterSet.
void ReportTotalLevel() {
    SDKManager::FirebaseSDK::Analytics::SetUserProperty(UserPropertyName::totalLevel,
                                                        ToText(RegularLevel() + ExplorerLevel()));
}

void ReportRegularLevel(int level) {
    SDKManager::UserData::SetProgress(level);
    ReportTotalLevel();
}

void ReportExplorerLevel(int level) {
    SDKManager::FirebaseSDK::Analytics::SetUserProperty(UserPropertyName::explorerLevel, ToText(level));
    ReportTotalLevel();
}

// Free misses have to go together with the total. If 2 were left over, the next level's first two
// costly misses would give max(0, 2 - 2) = 0 lost lives.
void ForgetMissesAtZero(int count) {
    if (count != 0) return;
    RegularFreeMistakeCount.Set(0);
    AnalyticsController::ResetMissClickData(GameMode::Regular);
}

/// Widening a float as it is would write 0.1 as 0.10000000149011612.
double Shortest(float value) { return ParseDouble(ToText(value)).value_or(0); }

Json ToJson(const FoundHOData& find) {
    return {{"index", find.index},         {"isHintUsed", find.isHintUsed}, {"time", Shortest(find.time)},
            {"isVisible", find.isVisible}, {"isZoomed", find.isZoomed},     {"isScan", find.isScan}};
}

Json ToJson(const MissClickData& miss) {
    return {{"position", {{"x", Shortest(miss.position.x)}, {"y", Shortest(miss.position.y)}}}};
}

// The values are positional, so their order must match the fields of FoundHOData. A missing key
// takes its default, but a value of the wrong type throws, which ReadLog catches.
void FromJson(const Json& json, FoundHOData& find) {
    find = {json.value("index", 0),         json.value("isHintUsed", false), json.value("time", 0.0f),
            json.value("isVisible", false), json.value("isZoomed", false),   json.value("isScan", false)};
}

void FromJson(const Json& json, MissClickData& miss) {
    // Unlike x and y, the position itself has no default: an entry without one throws, and the
    // whole log then reads as empty.
    miss.position = {json.at("position").value("x", 0.0f), json.at("position").value("y", 0.0f)};
}

template <class Record>
std::vector<Record> ReadLog(std::string_view key) {
    std::vector<Record> records;
    try {
        const Json log = Json::parse(Prefs::GetString(key, R"({"list":[]})"));
        // Each record is added first and filled in place; the type of Record selects the FromJson
        // overload.
        for (const Json& entry : log.at("list")) FromJson(entry, records.emplace_back());
    } catch (const Json::exception&) {
        // One bad entry discards the entries read before it too. The next AppendToLog then
        // replaces the stored text with a log of a single record.
        return {};
    }
    return records;
}

template <class Record>
void WriteLog(std::string_view key, const std::vector<Record>& records) {
    // Starting from an array makes an empty log come out as {"list":[]}, the same text that
    // ReadLog assumes for an absent key; a plain Json would be written as null.
    Json list = Json::array();
    for (const Record& record : records) list.push_back(ToJson(record));
    Prefs::SetString(key, Json{{"list", list}}.dump());
}

// Reads and rewrites the whole log for each record, which the small limits keep cheap. A full log
// is left untouched, so later records are dropped and the earliest stay.
template <class Record>
void AppendToLog(std::string_view key, const Record& record, std::size_t limit) {
    auto records = ReadLog<Record>(key);
    if (records.size() >= limit) return;
    records.push_back(record);
    WriteLog(key, records);
}

// `level` is the number of the level being played, not the count of completed ones. The first
// session has a trigger level of its own and later sessions share another; the match is exact, so
// a level past the trigger does not qualify.
bool IsRateUsLevel(int level) {
    if (RateUsShown()) return false;
    const int sessions = Kleb::Brenic::Core::SessionTracker::GetSessionCount();
    return (sessions == 1 && level == GameData::Values().PLIX_first_session_rate_us_level) ||
           (sessions >= 2 && level == GameData::Values().PLIX_rate_us_level);
}

}  // namespace

constexpr SavedInt RegularLevel{.key = Keys::RegularLevel, .afterSet = ReportRegularLevel};
constexpr SavedInt ExplorerLevel{.key = Keys::ExplorerLevel, .afterSet = ReportExplorerLevel};
constexpr SavedInt RegularMistakeCount{.key = Keys::RegularMistakeCount, .afterSet = ForgetMissesAtZero};

constexpr SavedCustom<std::vector<int>> RegularSavedLevel{
    [] { return ReadIntList(Keys::RegularSavedLevel); },
    [](const std::vector<int>& indexes) {
        WriteIntList(Keys::RegularSavedLevel, indexes);
        if (indexes.empty()) AnalyticsController::ResetFoundHiddenObjectsData(GameMode::Regular);
    }};

// With 5 misses of which 2 were free, 3 lives are lost. The floor covers a free count that is
// above the total, as it can be between the writes of the two counters.
int RegularLostLives() { return std::max(0, RegularMistakeCount() - RegularFreeMistakeCount()); }

void RegularResetSavedLevel() {
    RegularSavedLevel.Set({});
    // Writing 0 runs ForgetMissesAtZero, which is why the free misses have no line of their own
    // here.
    RegularMistakeCount.Set(0);
    RegularUsedHintCount.Set(0);
    RegularRewardedCount.Set(0);
}

void AddFoundHiddenObjects(const FoundHOData& record) {
    AppendToLog(Keys::FoundHiddenObjects, record, kMaxFoundRecords);
}

std::vector<FoundHOData> GetAllFoundHiddenObjectsRegular() { return ReadLog<FoundHOData>(Keys::FoundHiddenObjects); }

// An empty braced list does not reveal its record type, so the template argument has to be spelled
// out.
void ResetAllFoundHiddenObjectsDataRegular() { WriteLog<FoundHOData>(Keys::FoundHiddenObjects, {}); }

void AddMissClickRegular(const MissClickData& record) { AppendToLog(Keys::MissClickData, record, kMaxMissRecords); }

std::vector<MissClickData> GetAllMissClicksRegular() { return ReadLog<MissClickData>(Keys::MissClickData); }

void ResetAllMissClicksRegular() { WriteLog<MissClickData>(Keys::MissClickData, {}); }

// Collects every tag that applies to the level about to be played, so a level can carry several.
// With 4 levels completed, `level` is 5; the conditions below differ in which of the two numbers
// they compare.
std::vector<LevelType> GetLevelType() {
    const int completed = RegularLevel();
    const int level = completed + 1;
    std::vector<LevelType> tags;
    const auto tag = [&](LevelType type, bool applies) {
        if (applies) tags.push_back(type);
    };
    tag(LevelType::TutorialLevel, TutorialManager::IsTutorialLevel());
    tag(LevelType::WelcomeGift, level == GameData::Values().PLIX_welcome_gift_level);
    tag(LevelType::Chest, CanvasRegularLevelEnd::WillChestOpen(level));
    // Banners show during their first level, interstitials only after theirs.
    tag(LevelType::FirstBanner, completed == AdController::BannerMinLevel());
    // If both minimum levels were 4, level 4 would get this tag, with 3 completed, and level 5
    // would get FirstBanner, with 4 completed.
    tag(LevelType::FirstInter, level == AdController::InterMinLevel());
    tag(LevelType::RateUs, IsRateUsLevel(level));
    // Levels count from 1, so with 50 IDs in the buffer the tag falls on level 50.
    tag(LevelType::LastBinaryLevel, level == std::ssize(BufferController::Instance()->androidBufferLevelIDs));
    tag(LevelType::FirstHardLevel, level == GameData::Values().PLIX_complexity_of_level.hard_start_level);
    tag(LevelType::FirstVeryHardLevel, level == GameData::Values().PLIX_complexity_of_level.very_hard_start_level);
    // Has to stay last: it applies when none of the conditions above added a tag, so the result is
    // never empty.
    tag(LevelType::None, tags.empty());
    return tags;
}

}  // namespace Plix::UserData
