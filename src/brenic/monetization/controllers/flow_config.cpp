/*
 * Reads the price tuning of one ad type from its remote record and answers lookups on it, with
 * durations turned from minutes into seconds.
 */
#include "brenic/monetization/controllers/flow_config.h"

#include "brenic/data/remote_config/remote_config_manager.h"
#include "engine/math/math.h"

namespace Kleb::Brenic::Monetization::Internal {

constexpr float kSecondsPerMinute = 60;

FlowConfig::FlowConfig(AdType adType)
    : FlowConfig(GameData::RemoteConfigManager::GetJsonClass("BRX_flow_" + ToLower(EnumName(adType)), FlowConfig())) {}

float FlowConfig::GetOutSessionTimeLimit() const { return _outSessionMinutes * kSecondsPerMinute; }
int FlowConfig::GetInSessionTimeLimit() const { return ToInt(_inSessionMinutes * kSecondsPerMinute); }

int FlowConfig::GetNetworkHardCapForNetwork(Text network) const {
    const int* cap = _networkHardCaps.Find(network);
    // A network without an entry gives 0, just like one whose cap is 0; GetNetworkHardCaps tells
    // them apart.
    return cap ? *cap : 0;
}

float FlowConfig::GetMinimumFloorFactorForIndex(int index) const {
    // A negative index becomes a huge unsigned number, so the one comparison below rejects it too:
    // with two factors, both -1 and 2 give 0.
    const auto position = static_cast<std::size_t>(index);
    return position < _floorFactors.size() ? _floorFactors[position] : 0;
}

void FlowConfig::DescribeJson(JsonFields& fields) {
    fields("ceiling_factor", _ceilingFactor);
    fields("minimum_ceiling", _minimumCeiling);
    fields("out_session_time_limit", _outSessionMinutes);
    fields("in_session_time_limit", _inSessionMinutes);
    fields("network_hard_caps", _networkHardCaps);
    fields("floor_factors", _floorFactors);
}

}  // namespace Kleb::Brenic::Monetization::Internal
