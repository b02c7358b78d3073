/*
 * Starts the MAX SDK, forwards its paid impressions to analytics and attribution, and creates the
 * controllers for the three ad types. The constructor loads the saved waterfall tests and the ad
 * unit rotation settings, which InitializeSDK needs when it configures the SDK and subscribes to
 * its events. Loaded ads then update the record of waterfall tests, which is kept in prefs so that
 * a test already reported is not reported again after a restart. The controllers work through the
 * same two interpreters that the manager uses itself.
 */
#include "brenic/monetization/mediation/max/max_ad_manager.h"

#include "brenic/admin/super_user.h"
#include "brenic/core/config/brenic_data.h"
#include "brenic/core/log.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/data/attribution/apps_flyer.h"
#include "brenic/data/remote_config/rc.h"
#include "brenic/data/social/facebook_sdk.h"
#include "brenic/monetization/ads.h"
#include "brenic/monetization/mediation/max/max_banner_controller.h"
#include "brenic/monetization/mediation/max/max_fullscreen_controllers.h"
#include "brenic/monetization/mediation/module_reflection_helper.h"
#include "brenic/privacy/gdpr_manager.h"
#include "brenic/tools/geo_location.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::Monetization::Internal::Max {
namespace {

using GameData::Analytics;
using GameData::RemoteConfigManager;
using Platform::AdInfo;

constexpr const char* kCurrency = "USD";

std::string WaterfallPrefKey(AdType adType) { return Format("BRX.{}.MaxWaterfallTest", adType); }

/// Units that the module rotates over must not be reloaded by the SDK on its own.
std::string RotatedUnits() {
    // Reads the shared settings, so it gives the right list only after the constructor has filled
    // them in.
    const MultipleAdUnitConfig& config = MaxAdManager::multipleAdUnitConfig();
    std::vector<std::string> units;
    const auto add = [&](const std::vector<std::string>& more) { units.insert(units.end(), more.begin(), more.end()); };
    if (config.bannerActive) add(BrenicData::GetApplovinBannerAlternativeAdUnits());
    if (config.interstitialActive) add(BrenicData::GetApplovinInterstitialAlternativeAdUnits());
    if (config.rewardedActive) add(BrenicData::GetApplovinRewardedAlternativeAdUnits());
    return Join(units, ",");
}

std::string RevenueFormat(AdType adType) {
    if (adType == AdType::Banner) return "Banner";
    if (adType == AdType::Rewarded) return "Rewarded Ad";
    // RewardedInterController leaves this type behind after its show, which is how an interstitial
    // watched for a reward gets its own format name.
    return Ads::LastShownFullscreenAdType() == AdType::RewardedInter ? "RewardedInter" : "Fullscreen";
}

void ReportRevenue(AdType adType, const AdInfo& ad) {
    Log::InfoSilent(Tag::ADS, "Tracked impression with placement name: " + ad.placement);
    GameData::EventParams params{
        {"ad_platform", "Max"},
        {"ad_source", ad.networkName},
        {"ad_unit_name", ad.adUnitIdentifier},
        {"ad_format", RevenueFormat(adType)},
        {"value", ad.revenue},
        {"currency", kCurrency},
        {"precision", ad.revenuePrecision},
    };
    // The screen comes from the last show, not from the ad info. Banners have none, so their event
    // goes without the parameter.
    if (adType == AdType::Inter) params.emplace_back("screen", BaseInterstitialController::ScreenName());
    if (adType == AdType::Rewarded) params.emplace_back("screen", BaseRewardedController::ScreenName());
    params.emplace_back("creative_id", ad.creativeIdentifier);
    Analytics::LogEvent("Ad_Revenue", params);
    GameData::FacebookSDK::LogAdImpression(static_cast<float>(ad.revenue));
}

// Runs next to ReportRevenue for the same event and serves other receivers: the general impression
// event and AppsFlyer. The unit is taken from the ad info, so the first argument is not needed.
void OnImpressionTracked(Text, const AdInfo* ad) {
    if (!ad) return;
    Analytics::LogAdImpressionEvent("AppLovin", ad->networkName, ad->adUnitIdentifier, ad->adFormat, ad->revenue,
                                    kCurrency);
    GameData::AppsFlyer::LogAdRevenue(ad->networkName, Mediations::Max, ad->revenue, kCurrency,
                                      {{"Country", Tools::GeoLocation::GetLocationData().CountryCode}});
}

}  // namespace

void MultipleAdUnitConfig::DescribeJson(JsonFields& fields) {
    fields("bannerActive", bannerActive);
    fields("interstitialActive", interstitialActive);
    fields("rewardedActive", rewardedActive);
}

// One object for the whole process, so that code without a manager at hand can read the settings.
MultipleAdUnitConfig& MaxAdManager::multipleAdUnitConfig() { return Static<MultipleAdUnitConfig>(); }

MaxAdManager::MaxAdManager()
    : _instance(MaxReflectionHelper::GetServiceInstance<BaseMaxInterpreter>()),
      _amazonInstance(MediationModuleReflectionHelper::GetServiceInstance<BaseAmazonInterpreter>()) {
    // Each type is guarded separately, so a failure with one record does not keep the others from
    // loading.
    for (const AdType adType : {AdType::Banner, AdType::Inter, AdType::Rewarded}) {
        // A damaged record costs a repeated event, not the ads.
        Guarded([&] {
            // The empty object stands in on a first run and parses as no known tests.
            const std::string stored = Prefs::GetString(WaterfallPrefKey(adType), "{}");
            _waterfallTestDataDict[adType] =
                BrenicJson::Deserialize<TestsByWaterfall>(stored).value_or(TestsByWaterfall());
        });
    }
    MultipleAdUnitConfig& config = multipleAdUnitConfig();
    config = RemoteConfigManager::GetJsonClass("BRX_multiple_ad_unit", MultipleAdUnitConfig());
    // Rotation needs at least one alternative unit. The operator can only switch the flag off, so
    // a remote false stays false.
    config.rewardedActive &= !BrenicData::GetApplovinRewardedAlternativeAdUnits().empty();
    config.interstitialActive &= !BrenicData::GetApplovinInterstitialAlternativeAdUnits().empty();
    // Overrides the remote record: banners do not rotate, and RotatedUnits leaves their units out.
    config.bannerActive = false;
}

void MaxAdManager::InitializeSDK() {
    // The flag is set before the work starts, so a repeated or nested call returns at once.
    if (std::exchange(InitInvoked, true)) return;
    // Consent, key and the rotated units go in before InitializeSdk, so that the SDK starts with
    // them. Only Denied withholds consent; any other status is passed on as given.
    _instance->SetHasUserConsent(Privacy::GdprManager::GetStatus() != static_cast<int>(Privacy::ConsentStatus::Denied));
    _instance->SetSdkKey(BrenicData::Instance().ApplovinSDKKey);
    _instance->SetExtraParameter(kDisableBackToBackKey, RotatedUnits());
    _instance->InitializeSdk({});
    // Ads are muted unless the remote value says otherwise.
    _instance->SetMuted(RemoteConfigManager::GetBoolValue(GameData::RC::BRX_max_ads_muted, true));
    _instance->SetExtraParameter("enable_autorotate_crash_fix", "true");
    if (Admin::SuperUser::IsActive()) {
        _instance->SetCreativeDebuggerEnabled(true);
        _instance->SetVerboseLogging(true);
    }
    Subscribe(AdType::Banner, MaxSdkCallbacks::Get().Banner);
    Subscribe(AdType::Inter, MaxSdkCallbacks::Get().Interstitial);
    Subscribe(AdType::Rewarded, MaxSdkCallbacks::Get().Rewarded);
    InitializePreBid();
    Log::InfoSilent(Tag::ADS, "Max SDK is initialized.");
}

void MaxAdManager::Subscribe(AdType adType, MaxSdkCallbacks::Format& events) {
    // Two handlers listen to the paid event, and each checks for null itself because the SDK's
    // info arrives as a pointer.
    events.OnAdRevenuePaidEvent += [adType](Text, const AdInfo* ad) {
        if (ad) ReportRevenue(adType, *ad);
    };
    events.OnAdRevenuePaidEvent += &OnImpressionTracked;
    // The handler holds this, so the manager must live as long as ads can load.
    events.OnAdLoadedEvent += [this, adType](Text, const AdInfo* ad) {
        if (ad) RememberWaterfallTest(adType, *ad);
    };
}

void MaxAdManager::InitializePreBid() {
    const std::string appId = BrenicData::GetAmazonAppId();
    // Without an app ID pre-bidding is left out, and the interpreter stays uninitialized.
    if (appId.empty()) return;
    // A failure here is logged and goes no further, so ads still run without Amazon's bids.
    try {
        _amazonInstance->Initialize(appId);
        // Follows Initialize, and tells Amazon's SDK which mediation its bids are meant for.
        _amazonInstance->SetAdNetworkInfo(Mediations::Max);
    } catch (const std::exception& error) {
        Log::Error(Tag::ADS, Format("Failed to initialize Amazon Max SDK: {}", error.what()));
    }
}

void MaxAdManager::RememberWaterfallTest(AdType adType, const AdInfo& ad) {
    TestsByWaterfall& tests = _waterfallTestDataDict[adType];
    const std::string* known = tests.Find(ad.waterfallName);
    // Control is neither stored nor reported, and it leaves the known test in place. If a
    // waterfall goes from test A to Control and back to A, A is reported once; a change from A to
    // B is reported again.
    if (ad.waterfallTestName == "Control" || (known && *known == ad.waterfallTestName)) return;
    tests[ad.waterfallName] = ad.waterfallTestName;
    // All waterfalls of an ad type share one key, so the whole map is written each time.
    Prefs::SetString(WaterfallPrefKey(adType), BrenicJson::Serialize(tests));
    Analytics::LogEvent("waterfall_test", {{"ad_format", GameData::EventParam::Json{BrenicJson::Serialize(adType)}},
                                           {"waterfall_name", ad.waterfallName},
                                           {"test_name", ad.waterfallTestName}});
    Log::InfoSilent(Tag::ADS, Format("{} waterfall: {} test: {}", adType, ad.waterfallName, ad.waterfallTestName));
}

// The controller receives the manager's own interpreters rather than copies, so they must outlive
// it. The same holds for the two methods below.
bool MaxAdManager::ActivateBannerComponent() {
    SetBannerComponent(std::make_unique<MaxBannerController>(*_instance, *_amazonInstance));
    return true;
}

bool MaxAdManager::ActivateInterstitialComponent() {
    SetInterstitialComponent(std::make_unique<MaxInterstitialController>(*_instance, *_amazonInstance));
    return true;
}

bool MaxAdManager::ActivateRewardedVideoComponent() {
    SetRewardedVideoComponent(std::make_unique<MaxRewardedController>(*_instance, *_amazonInstance));
    return true;
}

}  // namespace Kleb::Brenic::Monetization::Internal::Max
