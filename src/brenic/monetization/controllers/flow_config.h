#pragma once

#include <vector>

#include "brenic/monetization/ad_interfaces.h"
#include "engine/core/ordered_map.h"

namespace Kleb::Brenic {
class JsonFields;
}

namespace Kleb::Brenic::Monetization::Internal {

/// The remote tuning of one ad type's price window: "BRX_flow_banner", "BRX_flow_inter" or "BRX_flow_rewarded".
class FlowConfig {
public:
    FlowConfig() = default;
    explicit FlowConfig(AdType adType);

    float GetCeilingFactor() const { return _ceilingFactor; }
    float GetMinimumCeiling() const { return _minimumCeiling; }
    /// The seconds after the last fill in which a restart still continues the play session.
    float GetOutSessionTimeLimit() const;
    /// The seconds after which the ceiling is lifted inside a play session.
    int GetInSessionTimeLimit() const;
    const OrderedMap<std::string, int>& GetNetworkHardCaps() const { return _networkHardCaps; }
    int GetNetworkHardCapForNetwork(Text network) const;
    /// The floor's factor after that many failed loads in a row; 0 past the end of the list.
    float GetMinimumFloorFactorForIndex(int index) const;

    void DescribeJson(JsonFields& fields);

private:
    float _ceilingFactor = 5;
    float _minimumCeiling = 0.25f;
    float _outSessionMinutes = 120;
    float _inSessionMinutes = 60;
    OrderedMap<std::string, int> _networkHardCaps;
    std::vector<float> _floorFactors;
};

}  // namespace Kleb::Brenic::Monetization::Internal
