// The part of UserData that holds what the player has earned.
#include <algorithm>
#include <optional>

#include "engine/core/static.h"
#include "engine/storage/prefs.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/rewards/chest_rules.h"
#include "plix/level/storage/install_controller.h"
#include "plix/services/game_data.h"
#include "plix/services/sdk/analytics_controller.h"
#include "plix/services/timer.h"

namespace Plix::UserData {
namespace {

constexpr SavedInt Hint{Keys::Hint};

/// The lives read it every frame.
struct EndTime : Prefs::Derived<DateTime> {};

DateTime InfiniteHealthEndTime() {
    return Static<EndTime>().Get(
        [] { return DateTime::Parse(Prefs::GetString(Keys::InfiniteHealthEndTime)).value_or(DateTime()); });
}

}  // namespace

constexpr SavedCustom<std::optional<Mission>> SavedDailyMission{
    [] { return Mission::FromJson(Prefs::GetString(Keys::SavedDailyMission)); },
    [](const std::optional<Mission>& mission) {
        if (mission) {
            Prefs::SetString(Keys::SavedDailyMission, mission->ToJson());
        } else {
            Prefs::DeleteKey(Keys::SavedDailyMission);
        }
    }};

int GetHintAmount() { return Hint(); }

void AddHint(int amount, GameCurrencyChangeReason reason) {
    Hint.Add(amount);
    AnalyticsController::LogEvent_CurrencyChange("hint", amount, Hint(), reason, GameCurrencyChangeType::earn);
}

void RemoveHint(int amount, GameCurrencyChangeReason reason) {
    Hint.Add(-amount);
    AnalyticsController::LogEvent_CurrencyChange("hint", -amount, Hint(), reason, GameCurrencyChangeType::spend);
}

void AddAutoHint(int amount, GameCurrencyChangeReason reason) {
    AutoHintCount.Add(amount);
    AnalyticsController::LogEvent_CurrencyChange("autoHint", amount, AutoHintCount(), reason,
                                                 GameCurrencyChangeType::earn);
}

void GiveStartPack() {
    // A balance that is already there on a first start has come from the cloud, and includes the pack.
    if (!InstallController::Instance()->isOldUser && !Prefs::HasKey(Keys::Hint)) {
        AddHint(GameData::Values().PLIX_start_pack_hint_amount, GameCurrencyChangeReason::startPack);
    }
}

int InfiniteHealth() { return std::max(0, ToInt((InfiniteHealthEndTime() - Timer::GetCurrentTime()).TotalSeconds())); }

void AddInfiniteHealth(int minutes) {
    const DateTime start = InfiniteHealth() > 0 ? InfiniteHealthEndTime() : Timer::GetCurrentTime();
    Prefs::SetString(Keys::InfiniteHealthEndTime, start.AddMinutes(minutes).ToText("yyyy-MM-dd HH:mm:ss"));
}

void AddOwe(bool regularLevelRose) {
    if (regularLevelRose && RegularLevel() == GameData::Values().PLIX_welcome_gift_level) {
        IsThereOwe.Add(GameData::Values().PLIX_welcome_gift_hint_amount);
    } else if (ChestRules::GetRegularRewardProgression(RegularLevel()).OpensChest()) {
        IsThereOwe.Add(ChestRules::GetCurrentRegularRewardAmount());
    }
}

void RemoveOwe(int removeAmount) { IsThereOwe.Set(std::max(0, IsThereOwe() - removeAmount)); }

}  // namespace Plix::UserData
