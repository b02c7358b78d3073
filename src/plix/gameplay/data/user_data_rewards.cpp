// The part of UserData that holds what the player has earned.
#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/static.h"
#include "engine/runtime/application.h"
#include "engine/storage/prefs.h"
#include "engine/time/time.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/rewards/chest_rules.h"
#include "plix/level/storage/install_controller.h"
#include "plix/services/game_data.h"
#include "plix/services/sdk/analytics_controller.h"
#include "plix/services/timer.h"

namespace Plix::UserData {
namespace {

constexpr SavedInt Hint{Keys::Hint};

constexpr std::string_view kPeriodDatePattern = "yyyy-MM-dd HH:mm:ss";
/// A device clock that goes back by less than this has only been trimmed.
constexpr double kClockJumpSeconds = 1;

/// An infinite-lives period, in universal time. No more can be left of it than lies between the moment it was last
/// seen and its end.
struct Period {
    DateTime start;
    DateTime end;
    DateTime seen;

    void Move(TimeSpan by) {
        start = start + by;
        end = end + by;
        seen = seen + by;
    }
};

void SavePeriod(const Period& period) {
    Prefs::SetString(Keys::InfiniteHealthStartTime, period.start.ToText(kPeriodDatePattern));
    Prefs::SetString(Keys::InfiniteHealthEndTime, period.end.ToText(kPeriodDatePattern));
    Prefs::SetString(Keys::InfiniteHealthSeenTime, period.seen.ToText(kPeriodDatePattern));
}

std::optional<Period> ReadPeriod() {
    const auto end = DateTime::Parse(Prefs::GetString(Keys::InfiniteHealthEndTime));
    if (!end) return std::nullopt;
    if (const auto start = DateTime::Parse(Prefs::GetString(Keys::InfiniteHealthStartTime))) {
        Period period{start->WithKind(DateTimeKind::Utc), end->WithKind(DateTimeKind::Utc), {}};
        // Without the moment it was last seen, the period is taken as seen when it began.
        const auto seen = DateTime::Parse(Prefs::GetString(Keys::InfiniteHealthSeenTime));
        period.seen = std::clamp(seen ? seen->WithKind(DateTimeKind::Utc) : period.start, period.start,
                                 std::max(period.start, period.end));
        return period;
    }
    // Earlier versions kept the end alone, in local time; what was left of it then is all that it was granted.
    const DateTime utcEnd = end->WithKind(DateTimeKind::Local).ToUniversalTime();
    const DateTime start = std::min(utcEnd, Timer::GetCurrentUtcTime());
    return Period{start, utcEnd, start};
}

/// The lives read it every frame.
struct SavedPeriod : Prefs::Derived<std::optional<Period>> {};

/// How far the device's clock stood ahead of the real time of this run when the period was last looked at.
struct ClockReading {
    std::optional<double> wallAheadOfReal;
};

double WallAheadOfReal() {
    return (DateTime::UtcNow() - DateTime::UnixEpoch()).TotalSeconds() - Time::RealtimeSinceStartup();
}

/// The saved period, kept in step with real time: a clock that is put back takes the period back with it.
std::optional<Period> CurrentPeriod() {
    // A jump forward is not undone: the phone's real-time clock may have stood still while it slept.
    const double reading = WallAheadOfReal();
    const std::optional<double> last = std::exchange(Static<ClockReading>().wallAheadOfReal, reading);
    const bool wentBack = last && reading < *last - kClockJumpSeconds;

    std::optional<Period> period = Static<SavedPeriod>().Get(&ReadPeriod);
    if (!period) return std::nullopt;
    bool moved = !Prefs::HasKey(Keys::InfiniteHealthStartTime);
    if (wentBack) {
        period->Move(TimeSpan::FromSeconds(reading - *last));
        moved = true;
    }

    // Put back while the game was closed, by more than it can tell: what was left when it was last seen goes on now.
    const DateTime now = Timer::GetCurrentUtcTime();
    if (now < period->seen) {
        period->Move(now - period->seen);
        moved = true;
    }
    // Used up, so that no clock put back later brings any of it back.
    if (period->end <= now && period->start < period->end) {
        period->start = period->end;
        period->seen = period->end;
        moved = true;
    }
    if (moved) SavePeriod(*period);
    return period;
}

/// Notes, as the game pauses or quits, how much of the period it has seen go by.
void NoteSeenAtPause() {
    struct Watch {
        bool listening = false;
        bool paused = false;
    };
    Watch& watch = Static<Watch>();
    if (std::exchange(watch.listening, true)) return;
    Application::FrameEnded() += [&watch] {
        const bool paused = Application::IsPaused();
        if (!paused || std::exchange(watch.paused, paused)) {
            watch.paused = paused;
            return;
        }
        std::optional<Period> period = CurrentPeriod();
        if (!period) return;
        const DateTime seen =
            std::clamp(Timer::GetCurrentUtcTime(), period->start, std::max(period->start, period->end));
        if (seen <= period->seen) return;
        period->seen = seen;
        SavePeriod(*period);
    };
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

int InfiniteHealth() {
    NoteSeenAtPause();
    const std::optional<Period> period = CurrentPeriod();
    return period ? std::max(0, ToInt((period->end - Timer::GetCurrentUtcTime()).TotalSeconds())) : 0;
}

void AddInfiniteHealth(int minutes) {
    const DateTime now = Timer::GetCurrentUtcTime();
    Period period = InfiniteHealth() > 0 ? *CurrentPeriod() : Period{now, now, now};
    period.end = period.end.AddMinutes(minutes);
    period.seen = std::max(period.seen, now);
    SavePeriod(period);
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
