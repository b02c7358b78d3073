#pragma once

#include <map>

#include "brenic/monetization/base_ad_manager.h"
#include "brenic/monetization/mediation/base_amazon_interpreter.h"
#include "brenic/monetization/mediation/max/base_max_interpreter.h"
#include "engine/core/ordered_map.h"

namespace Kleb::Brenic {
class JsonFields;
}

namespace Kleb::Brenic::Monetization::Internal::Max {

/// The remote record "BRX_multiple_ad_unit": which types rotate over their alternative units instead of using one.
struct MultipleAdUnitConfig {
    bool bannerActive = false;
    bool interstitialActive = true;
    bool rewardedActive = false;

    void DescribeJson(JsonFields& fields);
};

/// The manager of the module "max". It starts the SDK, creates the three controllers, reports every paid impression,
/// and remembers which test each waterfall belongs to.
class MaxAdManager : public BaseAdManager {
public:
    // The extra parameters that carry the price window.
    static constexpr const char* PRICE_CEILING_KEY = "mCv4b";
    static constexpr const char* PRICE_FLOOR_KEY = "jC7Fp";

    /// As it was when the manager was made.
    static MultipleAdUnitConfig& multipleAdUnitConfig();

    MaxAdManager();

    void InitializeSDK() override;
    bool ActivateBannerComponent() override;
    bool ActivateInterstitialComponent() override;
    bool ActivateRewardedVideoComponent() override;
    void OpenTestPanel() override { _instance->OpenTestPanel(); }

private:
    using TestsByWaterfall = OrderedMap<std::string, std::string>;

    void Subscribe(AdType adType, Platform::MaxSdkCallbacks::Format& events);
    void InitializePreBid();
    void RememberWaterfallTest(AdType adType, const Platform::AdInfo& ad);

    std::unique_ptr<BaseMaxInterpreter> _instance;
    std::unique_ptr<BaseAmazonInterpreter> _amazonInstance;
    std::map<AdType, TestsByWaterfall> _waterfallTestDataDict;
};

}  // namespace Kleb::Brenic::Monetization::Internal::Max
