#pragma once

#include "brenic/monetization/controllers/flow_config.h"

namespace Kleb::Brenic::Monetization::Internal {

struct FlowFillData {
    std::string ID;
    std::string Network;
    double ECPM = 0;

    void DescribeJson(JsonFields& fields);
};

/// Steers the price window of one ad type's requests. The ceiling follows the best fill that is loaded and not yet
/// shown, the floor steps down with each failed load, and a new play session starts from the best fills of the last
/// ones. What it has learnt is saved at every pause.
class FlowController : public Tracked {
public:
    /// The ceiling reference that stands for "nothing learnt".
    static constexpr double CEILING_ECPM_RESET_VALUE = 1000;

    /// The setters are called from inside this constructor already. `manualFlowSetter` hears FloorStepIsActive.
    FlowController(AdType adType, Delegate<double> ceilingSetter, Delegate<double> floorSetter,
                   Delegate<bool> manualFlowSetter = {});

    void OnAdLoaded(Text adId, Text network, double revenue);
    /// Also for an ad that failed to play.
    void OnAdShown(Text adId);
    /// `failCount` is 1 for the first failure after a fill.
    void OnAdFailedToLoad(int failCount);

    bool FloorStepIsActive() const;
    double GetCeilingReferenceECPM() const { return _ceilingReferenceECPM; }

private:
    void SetFlowConfig();
    void SetCeilingECPM(double ecpm);
    void SetFloorECPM(double ecpm, int failIndex);
    void CheckLoadData();
    void RegisterMaxFill(double ecpm);
    void OnApplicationPause(bool paused) { paused ? SaveLatestData() : SetLatestData(); }
    void SetLatestData();
    void SaveLatestData() const;

    AdType _adType;
    FlowConfig _flowConfig;
    Delegate<double> _ceilingSetter;
    Delegate<double> _floorSetter;
    Delegate<bool> _manualFlowSetter;
    std::string _logTag;
    std::string _ecpmPrefKey;
    std::string _timePrefKey;
    std::string _maxFillDataPrefKey;

    double _ceilingReferenceECPM = CEILING_ECPM_RESET_VALUE;
    double _averageMaxFillECPM = CEILING_ECPM_RESET_VALUE;
    double _floorReferenceECPM = 0;
    double _floorECPMFactor = 0;
    // In Unix seconds: the start of the in-session window, and the last fill of this process.
    std::int64_t _initTime;
    std::int64_t _timeStamp = 0;
    /// The best fill of each recent play session, oldest first; the present one has its entry after its first fill.
    std::vector<double> _maxFillData;
    bool _firstFillRegistered = false;
    OrderedMap<std::string, FlowFillData> _filledAdData;
};

}  // namespace Kleb::Brenic::Monetization::Internal
