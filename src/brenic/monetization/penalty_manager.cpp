/*
 * Counts watched and missed interstitials over a sliding window of sessions and turns the watched
 * share into a penalty level. Init fills the shared PenaltyState from the remote record and the
 * preferences, then hooks into session starts, pauses and connection changes; until then the
 * window length is 0 and Count does nothing. Each registered interstitial passes through Count,
 * which raises the present session's number, saves both lists and has SetStatus rate them again.
 * The level itself is written in ChangeStatus, which also tells the listeners.
 */
#include "brenic/monetization/penalty_manager.h"

#include <algorithm>
#include <numeric>

#include "brenic/core/base_mono_manager.h"
#include "brenic/core/listener_control_extensions.h"
#include "brenic/core/tracking/connection_listener.h"
#include "brenic/core/tracking/session_tracker.h"
#include "brenic/core/user_data.h"
#include "brenic/data/remote_config/rc.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::Tools {
namespace {

constexpr const char* kMissedKey = "BRX.MissedInterstitialData";
constexpr const char* kWatchedKey = "BRX.WatchedInterstitialData";
constexpr int kDefaultSessionLimit = 10;
// SetStatus casts the number of thresholds above the share straight to Penalty, so a fifth
// threshold could give a value past Black.
constexpr auto kMostThresholds = static_cast<std::size_t>(Penalty::Black);

/// The remote record "BRX_penalty".
struct PenaltyConfig {
    /// 0 switches the counting off.
    int sessionLimit = 0;
    int minimumProgress = 50;
    /// Watched shares, in percent.
    std::vector<int> thresholds{10, 25, 50, 75};

    void DescribeJson(JsonFields& fields) {
        fields("session_limit", sessionLimit);
        fields("minimum_progress", minimumProgress);
        fields("thresholds", thresholds);
    }
};

/// One count for each session, the present one last.
using Counts = std::vector<int>;

struct PenaltyState {
    Penalty status = Penalty::None;
    Penalty forcedStatus = Penalty::None;
    bool initialized = false;
    bool dataChanged = false;
    std::size_t sessionCount = 0;
    int minimumProgress = 0;
    // Held as fractions, to compare with GetWatchedInterstitialRatio: 25 percent becomes 0.25.
    std::vector<float> thresholds;
    Counts missed;
    Counts watched;
    ListenerPair<Penalty> onStatusChanged;
};

PenaltyState& State() { return Static<PenaltyState>(); }

// The new level is stored before the listeners run, so one that calls Status() already sees it.
// Setting the same level again notifies nobody.
void ChangeStatus(Penalty status) {
    if (std::exchange(State().status, status) != status) State().onStatusChanged.Notify(status);
}

// Leaves the level alone while the device is online. A forced level wins; a computed one needs a
// full window and the minimum progress. With thresholds 0.1, 0.25, 0.5 and 0.75, a watched share
// of 0.3 lies below two of them and gives Yellow, while 0.05 lies below all four and gives Black.
void SetStatus() {
    const PenaltyState& state = State();
    if (ConnectionListener::Reachable()) return;
    if (state.forcedStatus != Penalty::None) return ChangeStatus(state.forcedStatus);
    if (state.thresholds.empty() || state.missed.size() < state.sessionCount) return;
    if (UserData::GetProgress() < state.minimumProgress) return;
    const float share = PenaltyManager::GetWatchedInterstitialRatio();
    ChangeStatus(Penalty(std::ranges::count_if(state.thresholds, [=](float threshold) { return threshold > share; })));
}

Counts LoadCounts(const char* key) {
    Counts counts;
    // An item that is no number becomes 0 instead of being skipped, so the others keep their
    // places in the window.
    for (const std::string& item : SplitNonEmpty(Prefs::GetString(key), ","))
        counts.push_back(ParseInt(item).value_or(0));
    return counts;
}

// Both lists grow together. The loop also shortens lists that were stored under a higher limit:
// with 10 stored sessions and a limit of 5, the push makes 11 and six entries go from the front.
void AddNewSessionData() {
    for (Counts* counts : {&State().missed, &State().watched}) {
        counts->push_back(0);
        while (counts->size() > State().sessionCount) counts->erase(counts->begin());
    }
    State().dataChanged = true;
}

bool LacksSessionData() { return State().missed.empty() || State().watched.empty(); }

void SaveData() {
    Prefs::SetString(kMissedKey, JoinAsText(State().missed, ","));
    Prefs::SetString(kWatchedKey, JoinAsText(State().watched, ","));
}

void HandleData(bool pauseStatus) {
    if (!pauseStatus && LacksSessionData()) AddNewSessionData();
    if (pauseStatus && State().dataChanged) SaveData();
}

void HandleConnectionStatus(bool connected) { connected ? ChangeStatus(Penalty::None) : SetStatus(); }

void Count(Counts& counts) {
    // With a window of 0, AddNewSessionData would erase its own entry again and back() would be
    // called on an empty list.
    if (State().sessionCount == 0) return;
    if (counts.empty()) AddNewSessionData();
    ++counts.back();
    State().dataChanged = true;
    // At once, since a game that is ended before its next pause must not shed what it missed.
    SaveData();
    SetStatus();
}

float Sum(const Counts& counts) { return std::accumulate(counts.begin(), counts.end(), 0.0f); }

}  // namespace

void PenaltyManager::Init() {
    PenaltyState& state = State();
    if (std::exchange(state.initialized, true)) return;
    const PenaltyConfig config =
        GameData::RemoteConfigManager::GetJsonClass(GameData::RC::BRX_penalty, PenaltyConfig{kDefaultSessionLimit});
    // A negative limit would wrap to a huge size_t, a window that could never fill.
    state.sessionCount = static_cast<std::size_t>(std::max(config.sessionLimit, 0));
    state.minimumProgress = config.minimumProgress;
    for (const int percent : config.thresholds) {
        if (state.thresholds.size() < kMostThresholds) state.thresholds.push_back(static_cast<float>(percent) / 100);
    }
    state.missed = LoadCounts(kMissedKey);
    state.watched = LoadCounts(kWatchedKey);
    if (SessionTracker::IsNewSession() || LacksSessionData()) AddNewSessionData();

    SessionTracker::AddSessionStartListener(&AddNewSessionData);
    BaseMonoManager::AddPauseListener(&HandleData);
    ConnectionListener::AddPersistentListener(&HandleConnectionStatus);
    SetStatus();
    Scenes::Unloaded() += [](const SceneInfo&) { State().onStatusChanged.plain.Clear(); };
}

Penalty PenaltyManager::Status() { return State().status; }

void PenaltyManager::AddListener(Listener listener) { State().onStatusChanged.plain += std::move(listener); }
void PenaltyManager::RemoveListener(const Listener& listener) { State().onStatusChanged.plain -= listener; }
void PenaltyManager::AddPersistentListener(Listener listener) {
    State().onStatusChanged.persistent += std::move(listener);
}
void PenaltyManager::RemovePersistentListener(const Listener& listener) {
    State().onStatusChanged.persistent -= listener;
}

void PenaltyManager::RegisterInterstitialWatched() { Count(State().watched); }
void PenaltyManager::RegisterInterstitialMissed() { Count(State().missed); }

float PenaltyManager::GetWatchedInterstitialRatio() {
    const float missed = Sum(State().missed);
    const float watched = Sum(State().watched);
    // Without a miss the share is 1 even if nothing was watched, which also avoids 0 / 0. With 3
    // watched and 7 missed it is 3 / 10 = 0.3.
    return missed == 0 ? 1 : watched / (missed + watched);
}

void PenaltyManager::ForcePenaltyStatus(Penalty status) {
    // Kept so that SetStatus can apply the level again after a reconnection has reset it to None.
    State().forcedStatus = status;
    ChangeStatus(status);
}

}  // namespace Kleb::Brenic::Tools
