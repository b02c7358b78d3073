#pragma once

#include <map>

#include "phone/ads/ad_market.h"

namespace Phone {

/// The interstitial or the rewarded units of the simulated mediation. Each holds one ad at most, which a show spends.
class FullscreenUnits : public Tracked {
public:
    explicit FullscreenUnits(bool isRewarded) : _isRewarded(isRewarded) {}

    bool IsReady(const std::string& unit) const { return _fills.contains(unit); }
    void Load(const std::string& unit);
    void Show(const std::string& unit, const std::string& placement);

private:
    std::string Call(const char* verb) const { return std::string(verb) + (_isRewarded ? "Rewarded" : "Interstitial"); }
    const MaxSdkCallbacks::Format& Events() const;
    Sequence Fetch(std::string unit);
    Sequence FailToDisplay(std::string unit, std::optional<SampleFill> fill);
    Sequence Finish(AdInfo ad, bool wasWatched);

    bool _isRewarded;
    std::map<std::string, SampleFill> _fills;
};

}  // namespace Phone
