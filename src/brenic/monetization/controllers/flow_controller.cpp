/*
 * Turns the fills and failures of one ad type into a price ceiling and floor, handed out through
 * the setters. Each fill is recorded by ad ID, and the best one on record becomes the reference
 * for both prices; a failed load keeps the floor's reference but moves on to the next factor.
 * Showing an ad only drops its record, so prices stay put until the next load result or resume. A
 * pause saves the references and the history, and a resume reads them back and decides whether the
 * play session goes on.
 */
#include "brenic/monetization/controllers/flow_controller.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "brenic/core/base_mono_manager.h"
#include "brenic/core/listener_control_extensions.h"
#include "brenic/core/log.h"
#include "brenic/data/remote_config/remote_config_manager.h"
#include "engine/storage/prefs.h"
#include "engine/time/date_time.h"

namespace Kleb::Brenic::Monetization::Internal {
namespace {

using GameData::RemoteConfigManager;

// The smallest positive float: a factor below it is zero or negative, which means there is no
// floor.
constexpr float kSmallestFactor = std::numeric_limits<float>::denorm_min();
constexpr std::size_t kEarlierSessionsKept = 10;

std::int64_t SecondsSinceEpoch() {
    return (DateTime::UtcNow() - DateTime::UnixEpoch()).ticks / TimeSpan::kTicksPerSecond;
}

// Divides by the count, so it needs at least one value; RegisterMaxFill has just stored one, and
// SetLatestData checks first.
double Average(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

}  // namespace

void FlowFillData::DescribeJson(JsonFields& fields) {
    fields("ID", ID);
    fields("Network", Network);
    fields("ECPM", ECPM);
}

FlowController::FlowController(AdType adType, Delegate<double> ceilingSetter, Delegate<double> floorSetter,
                               Delegate<bool> manualFlowSetter)
    : _adType(adType),
      _ceilingSetter(std::move(ceilingSetter)),
      _floorSetter(std::move(floorSetter)),
      _manualFlowSetter(std::move(manualFlowSetter)),
      _logTag(Format("ADS_FLOW_{}", adType)),
      _ecpmPrefKey(Format("BRX.FlowECPM.{}", adType)),
      _timePrefKey(Format("BRX.FlowTime.{}", adType)),
      _maxFillDataPrefKey(Format("BRX.FlowFillData.{}", adType)),
      _initTime(SecondsSinceEpoch()) {
    SetFlowConfig();
    RemoteConfigManager::AddFetchListener(Action(this, [this] { SetFlowConfig(); }));
    RemoteConfigManager::AddPeriodicFetchListener({this, &FlowController::SetFlowConfig});
    // Must follow SetFlowConfig, since the session limit and the price factors it uses come from
    // the config.
    SetLatestData();
    BaseMonoManager::AddPauseListener({this, &FlowController::OnApplicationPause});
}

// A fetch replaces the tuning but leaves the present prices alone; they pick it up when they are
// next set.
void FlowController::SetFlowConfig() {
    _flowConfig = FlowConfig(_adType);
    SafeInvoke(_manualFlowSetter, FloorStepIsActive());
}

bool FlowController::FloorStepIsActive() const {
    return _flowConfig.GetMinimumFloorFactorForIndex(0) > kSmallestFactor;
}

void FlowController::SetCeilingECPM(double ecpm) {
    _ceilingReferenceECPM = ecpm;
    // With the default factor 5 and minimum 0.25, a reference of 2 gives a ceiling of 10, and one
    // of 0.01 gives 0.25 instead of 0.05. The reset value 1000 gives 5000.
    const double ceiling = std::max<double>(_flowConfig.GetCeilingFactor() * ecpm, _flowConfig.GetMinimumCeiling());
    SafeInvoke(_ceilingSetter, ceiling);
    Log::Info(_logTag, Format("ECPM ceiling is set to {}", ceiling));
}

void FlowController::SetFloorECPM(double ecpm, int failIndex) {
    _floorReferenceECPM = ecpm;
    // With factors 0.5 and 0.25 and a reference of 10, a fill sets the floor to 5, the first
    // failure to 2.5 and the second to 0.
    _floorECPMFactor = _flowConfig.GetMinimumFloorFactorForIndex(failIndex);
    const double floor = _floorReferenceECPM * _floorECPMFactor;
    SafeInvoke(_floorSetter, floor);
    Log::Info(_logTag, Format("ECPM floor is set to {}", floor));
}

void FlowController::OnAdLoaded(Text adId, Text network, double revenue) {
    const double ecpm = revenue * kImpressionsPerEcpm;
    // Comes before CheckLoadData, whose search for the best fill needs at least one entry.
    _filledAdData[adId] = {adId, network, ecpm};
    _timeStamp = SecondsSinceEpoch();
    CheckLoadData();
    RegisterMaxFill(ecpm);
}

void FlowController::CheckLoadData() {
    const FlowFillData best =
        std::ranges::max_element(_filledAdData, {}, [](const auto& entry) { return entry.second.ECPM; })->second;
    SetFloorECPM(best.ECPM, 0);
    // Checked at fills only. With the default limit, the first fill more than 3600 seconds into
    // the window lifts the ceiling and starts a new window; the next fill ties it to the best fill
    // again.
    if (const std::int64_t now = SecondsSinceEpoch(); now - _initTime > _flowConfig.GetInSessionTimeLimit()) {
        _initTime = now;
        Log::Info(_logTag, "Reset max ecpm limits due to in session time limit.");
        SetCeilingECPM(CEILING_ECPM_RESET_VALUE);
    } else {
        Log::Info(_logTag, Format("Filled max ecpm is: {} ({})", best.ECPM, best.Network));
        SetCeilingECPM(best.ECPM);
    }
}

void FlowController::RegisterMaxFill(double ecpm) {
    // Once this session has a fill, the last entry is its own and can only rise.
    if (_firstFillRegistered && !_maxFillData.empty()) {
        if (ecpm < _maxFillData.back()) return;
        const double old = std::exchange(_maxFillData.back(), ecpm);
        Log::Info(_logTag, Format("Updated latest max fill ecpm: {} vs {}", ecpm, old));
    } else {
        // Trimming to ten before the push leaves room for the present session, so the list holds
        // at most eleven entries.
        _firstFillRegistered = true;
        while (_maxFillData.size() > kEarlierSessionsKept) _maxFillData.erase(_maxFillData.begin());
        _maxFillData.push_back(ecpm);
        Log::Info(_logTag, Format("Registered a new max fill ecpm: {}", ecpm));
        Log::Info(_logTag, Format("New max fill ecpm array length: {}", _maxFillData.size()));
    }
    Log::Info(_logTag, Format("New average ecpm of max fills: {}", Average(_maxFillData)));
}

void FlowController::OnAdFailedToLoad(int failCount) {
    // With no floor to blame, it must be the ceiling that keeps the ads away.
    if (_floorECPMFactor < kSmallestFactor) SetCeilingECPM(CEILING_ECPM_RESET_VALUE);
    // Comes after the test above, which needs the factor in force when the load failed. With the
    // single factor 0.5, the first failure drops the floor to 0 and only the second lifts the
    // ceiling.
    SetFloorECPM(_floorReferenceECPM, failCount);
}

void FlowController::OnAdShown(Text adId) {
    // Without this, an ad already used could still count as the best fill at the next load.
    if (_filledAdData.erase(adId)) return;
    Log::Error(_logTag, Format("An ad with unregistered ID is being shown: {}. Registered ad data: {}", adId,
                               BrenicJson::Serialize(_filledAdData)));
}

void FlowController::SetLatestData() {
    const std::string history = Prefs::GetString(_maxFillDataPrefKey);
    _maxFillData.clear();
    for (const std::string& item : SplitNonEmpty(history, ",")) {
        if (const auto ecpm = ParseDouble(item)) _maxFillData.push_back(*ecpm);
    }
    if (!_maxFillData.empty()) _averageMaxFillECPM = Average(_maxFillData);

    const std::int64_t now = SecondsSinceEpoch();
    // With no saved time the span counts from 1970, far beyond the default limit, so a new session
    // starts.
    const std::int64_t secondsSinceFill = now - ParseLong(Prefs::GetString(_timePrefKey)).value_or(0);
    // With the default of 120 minutes, 7199 seconds continue the session and 7200 start a new one.
    _firstFillRegistered = static_cast<float>(secondsSinceFill) < _flowConfig.GetOutSessionTimeLimit();
    const bool hasLearntNothing = _ceilingReferenceECPM > CEILING_ECPM_RESET_VALUE - 1;
    // A resume inside a session that has learnt something skips this and keeps the prices in
    // memory.
    if (!_firstFillRegistered || hasLearntNothing) {
        const double saved = ParseDouble(Prefs::GetString(_ecpmPrefKey)).value_or(CEILING_ECPM_RESET_VALUE);
        // A continued session takes up its saved reference, a new one the average of the earlier
        // best fills.
        SetCeilingECPM(_firstFillRegistered ? saved : _averageMaxFillECPM);
        SetFloorECPM(0, 0);
        _initTime = now;
    }
    Log::Info(_logTag, Format("Time passed after last impression: {}mins", secondsSinceFill / 60));
    Log::Info(_logTag, Format("Max fill ecpms loaded: {}(avg={})", history, _averageMaxFillECPM));
    Log::Info(_logTag, Format("Highest fill ecpm loaded: {}", _ceilingReferenceECPM));
}

void FlowController::SaveLatestData() const {
    // An empty list is not written, so it cannot wipe a saved history.
    if (!_maxFillData.empty()) Prefs::SetString(_maxFillDataPrefKey, JoinAsText(_maxFillData, ","));
    Prefs::SetString(_timePrefKey, ToText(_timeStamp));
    Prefs::SetString(_ecpmPrefKey, ToText(_ceilingReferenceECPM));
    Log::Info(_logTag, "Latest impression data is saved.");
}

}  // namespace Kleb::Brenic::Monetization::Internal
