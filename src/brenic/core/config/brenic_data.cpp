/*
 * Supplies the game's SDK settings: identifiers and event levels from the BrenicData resource, and
 * keys from the deployment settings. The first call of Instance reads the JSON through
 * DescribeJson, lets AddDeployment fill in the keys, and caches the result. Most getters then
 * choose among parallel fields by platform, and the ad units also by store. GetFirstSessionSkip is
 * the exception and asks the remote configuration.
 */
#include "brenic/core/config/brenic_data.h"

#include "brenic/core/config/asset.h"
#include "brenic/core/config/resource_data.h"
#include "brenic/data/remote_config/rc.h"
#include "engine/core/settings.h"
#include "engine/runtime/device.h"
#include "platform/deployment.h"

namespace Kleb::Brenic::Core {
namespace {

using Data = BrenicData;

// Ties the name of a setting to its fallback text and to the member of BrenicData that receives
// the value.
struct DeploymentKey {
    const char* setting;
    const char* standIn;
    std::string Data::* field;
};

// Both AddDeployment and DeclareSettings walk this table, so a new row is declared and filled in
// without further code.
constexpr DeploymentKey kDeploymentKeys[] = {
    {"attribution.dev_key", "local-attribution", &Data::AppsflyerDevKey},
    {"social.client_key", "local-social", &Data::FacebookClientToken},
    {"mediation.sdk_key", "local-mediation", &Data::ApplovinSDKKey},
    {"consent.api_key", "local-consent", &Data::DidomiApiKey},
    {"help_center.app_key", "local-help-app", &Data::ZendeskAppID},
    {"help_center.client_key", "local-help-client", &Data::ZendeskClientID},
};

// Runs once, after the JSON is read and before the object is cached. It must work on its parameter
// and not call Instance, which would find nothing cached and start the load again.
void AddDeployment(Data& data) {
    for (const DeploymentKey& key : kDeploymentKeys) {
        // The value is copied, so a setting changed after the first load does not reach the cached
        // data.
        data.*key.field = Settings::IsSet(key.setting) ? Settings::Get(key.setting) : key.standIn;
    }
    // The help centre's address comes from the deployment object, so it has no row in the table
    // and no fallback here.
    data.ZendeskURL = Platform::Deployment::Get().helpCenterUrl;
}

// Callers treat any other platform as iOS, so a desktop run gets the iOS values too.
bool IsAndroid() { return Device::Get().platform == RuntimePlatform::Android; }

// Takes pointers to members, so only the chosen field is read and copied. Both must have the same
// type, a string or a list alike.
template <class T>
T ByPlatform(T Data::* android, T Data::* ios) {
    return Data::Instance().*(IsAndroid() ? android : ios);
}

// On Android, the Samsung store selects the galaxy field and any other store the android one.
// Elsewhere the ios field is used and the store is not looked up.
template <class T>
T ByStore(T Data::* android, T Data::* galaxy, T Data::* ios) {
    return ByPlatform(IsAndroid() && ResourceData::GetStore() == Store::Samsung ? galaxy : android, ios);
}

// "Kleb Games" gives "kleb". The word ends up inside identifiers, so it should hold only
// characters that are valid there.
std::string PublisherWord() { return ToLower(Split(Data::Instance().PublisherName, " ").front()); }

}  // namespace

// Announces the settings with the same fallbacks that AddDeployment uses, so the declared default
// and the effective one cannot drift apart.
void BrenicData::DeclareSettings() {
    for (const DeploymentKey& key : kDeploymentKeys) Settings::Declare({{key.setting, key.standIn, "the SDK's key"}});
}

// All callers share one mutable object, so a change made through the reference is seen everywhere.
BrenicData& BrenicData::Instance() { return LoadAsset<BrenicData>("BrenicData", AddDeployment); }

std::string BrenicData::GetApplovinBannerAdUnit() {
    return ByStore(&Data::ApplovinAndroidBannerAdUnitId, &Data::ApplovinGalaxyBannerAdUnitId,
                   &Data::ApplovinIOSBannerAdUnitId);
}

// Returns a copy of the list, so the caller may reorder or trim it without touching the shared
// data.
std::vector<std::string> BrenicData::GetApplovinBannerAlternativeAdUnits() {
    return ByStore(&Data::ApplovinAndroidBannerAlternativeAdUnitIds, &Data::ApplovinGalaxyBannerAlternativeAdUnitIds,
                   &Data::ApplovinIOSBannerAlternativeAdUnitIds);
}

// There is no tier 1 field for Galaxy, so the Samsung store gets its ordinary banner unit here.
std::string BrenicData::GetApplovinTier1BannerAdUnit() {
    return ByStore(&Data::ApplovinAndroidTier1BannerAdUnitId, &Data::ApplovinGalaxyBannerAdUnitId,
                   &Data::ApplovinIOSTier1BannerAdUnitId);
}

std::string BrenicData::GetApplovinInterstitialAdUnit() {
    return ByStore(&Data::ApplovinAndroidInterstitialAdUnitId, &Data::ApplovinGalaxyInterstitialAdUnitId,
                   &Data::ApplovinIOSInterstitialAdUnitId);
}

std::vector<std::string> BrenicData::GetApplovinInterstitialAlternativeAdUnits() {
    return ByStore(&Data::ApplovinAndroidInterstitialAlternativeAdUnitIds,
                   &Data::ApplovinGalaxyInterstitialAlternativeAdUnitIds,
                   &Data::ApplovinIOSInterstitialAlternativeAdUnitIds);
}

std::string BrenicData::GetApplovinRewardedAdUnit() {
    return ByStore(&Data::ApplovinAndroidRewardedAdUnitId, &Data::ApplovinGalaxyRewardedAdUnitId,
                   &Data::ApplovinIOSRewardedAdUnitId);
}

std::vector<std::string> BrenicData::GetApplovinRewardedAlternativeAdUnits() {
    return ByStore(&Data::ApplovinAndroidRewardedAlternativeAdUnitIds,
                   &Data::ApplovinGalaxyRewardedAlternativeAdUnitIds, &Data::ApplovinIOSRewardedAlternativeAdUnitIds);
}

// The Amazon values differ by platform alone; the Samsung store shares the Android ones.
std::string BrenicData::GetAmazonAppId() { return ByPlatform(&Data::AmazonAndroidAppId, &Data::AmazonIOSAppId); }

std::string BrenicData::GetAmazonMaxBannerSlotUUID() {
    return ByPlatform(&Data::AmazonAndroidBannerSlotUUID, &Data::AmazonIOSBannerSlotUUID);
}

std::string BrenicData::GetAmazonMaxLeaderSlotUUID() {
    return ByPlatform(&Data::AmazonAndroidLeaderSlotUUID, &Data::AmazonIOSLeaderSlotUUID);
}

std::string BrenicData::GetAmazonMaxVideoInterstitialSlotUUID() {
    return ByPlatform(&Data::AmazonAndroidVideoInterstitialSlotUUID, &Data::AmazonIOSVideoInterstitialSlotUUID);
}

std::string BrenicData::GetAmazonMaxRewardedSlotUUID() {
    return ByPlatform(&Data::AmazonAndroidRewardedSlotUUID, &Data::AmazonIOSRewardedSlotUUID);
}

// The LevelPlay getters read the LP fields and the Max getters above read those without LP, so the
// two mediations can use different slots. The LP set has no leader slot.
std::string BrenicData::GetAmazonLevelPlayBannerSlotUUID() {
    return ByPlatform(&Data::AmazonAndroidLPBannerSlotUUID, &Data::AmazonIOSLPBannerSlotUUID);
}

std::string BrenicData::GetAmazonLevelPlayVideoInterstitialSlotUUID() {
    return ByPlatform(&Data::AmazonAndroidLPVideoInterstitialSlotUUID, &Data::AmazonIOSLPVideoInterstitialSlotUUID);
}

std::string BrenicData::GetAmazonLevelPlayRewardedSlotUUID() {
    return ByPlatform(&Data::AmazonAndroidLPRewardedSlotUUID, &Data::AmazonIOSLPRewardedSlotUUID);
}

std::string BrenicData::GetFirebaseAppId() {
    // Has to come before ByPlatform, which knows just two cases. The Arcade id applies off Android
    // only; on Android the store is not even asked.
    if (!IsAndroid() && ResourceData::GetStore() == Store::Arcade) return Instance().FirebaseArcadeAppId;
    return ByPlatform(&Data::FirebaseAndroidAppId, &Data::FirebaseIOSAppId);
}

// Reads a remote value and not the cached asset. The default-built config passed along supplies
// the type, and one field of the answer is used.
bool BrenicData::GetFirstSessionSkip() {
    using namespace GameData;
    return RemoteConfigManager::GetJsonClass(RC::BRX_interstitial_interval, InterstitialIntervalConfig{})
        .first_session_skip;
}

// With the publisher "Kleb Games" these give "group.com.kleb.brenic" and "iCloud.com.kleb.brenic".
// Apple requires such ids to match the app's entitlements, so changing the first word of
// PublisherName means changing those as well.
std::string BrenicData::GetAppGroupId() { return Format("group.com.{}.brenic", PublisherWord()); }
std::string BrenicData::GetCloudContainerId() { return Format("iCloud.com.{}.brenic", PublisherWord()); }

// The quoted names are the keys in the JSON. A member can be renamed freely, but changing a quoted
// name breaks the link with existing data.
void BrenicData::AppRelatedIds::DescribeJson(JsonFields& fields) {
    fields("appName", appName);
    fields("iOSbundleId", iOSbundleId);
    fields("androidBundleId", androidBundleId);
    fields("appStoreId", appStoreId);
}

void BrenicData::InterstitialIntervalConfig::DescribeJson(JsonFields& fields) {
    // A C++ member cannot be called default, a reserved word, so the alias ties this one to that
    // key.
    fields("default_value", default_value, JsonAlias{"default"});
    fields("change", change);
    fields("interval_change", interval_change);
    fields("every_x_levels", every_x_levels);
    fields("minimum", minimum);
    fields("first_session_skip", first_session_skip);
}

// A new member needs a line here to be read from the asset. The SDK keys and ZendeskURL are left
// out on purpose of this list's role: AddDeployment sets them after reading.
void BrenicData::DescribeJson(JsonFields& fields) {
    fields("PublisherName", PublisherName);
    fields("PrivacyPolicy", PrivacyPolicy);
    fields("AppleAppId", AppleAppId);
    fields("AppsflyerInterstitialEventLevels", AppsflyerInterstitialEventLevels);
    fields("AppsflyerRewardedEventLevels", AppsflyerRewardedEventLevels);
    fields("AppsflyerProgressEventLevels", AppsflyerProgressEventLevels);
    fields("AppsflyerDailyProgressEventLevels", AppsflyerDailyProgressEventLevels);
    fields("AppsflyerRevenueEventLevels", AppsflyerRevenueEventLevels);
    fields("AppsflyerRevenueWithRewardedEventLevels", AppsflyerRevenueWithRewardedEventLevels);
    fields("AppsflyerRecurringRevenueEventLevels", AppsflyerRecurringRevenueEventLevels);
    fields("AppsflyerEqualizedRevenueEventLevels", AppsflyerEqualizedRevenueEventLevels);
    fields("AppsflyerEqualizedFilteredRevenueEventLevels", AppsflyerEqualizedFilteredRevenueEventLevels);
    fields("FacebookInterstitialEventLevels", FacebookInterstitialEventLevels);
    fields("FacebookRewardedEventLevels", FacebookRewardedEventLevels);
    fields("FacebookProgressEventLevels", FacebookProgressEventLevels);
    fields("FacebookRevenueEventLevels", FacebookRevenueEventLevels);
    fields("FirebaseInterstitialEventLevels", FirebaseInterstitialEventLevels);
    fields("FirebaseRewardedEventLevels", FirebaseRewardedEventLevels);
    fields("FirebaseProgressEventLevels", FirebaseProgressEventLevels);
    fields("FirebaseRecurringProgressEventLevels", FirebaseRecurringProgressEventLevels);
    fields("FirebaseRevenueEventLevels", FirebaseRevenueEventLevels);
    fields("FirebaseRevenueWithRewardedEventLevels", FirebaseRevenueWithRewardedEventLevels);
    fields("FirebaseRecurringRevenueEventLevels", FirebaseRecurringRevenueEventLevels);
    fields("FirebaseEqualizedRevenueEventLevels", FirebaseEqualizedRevenueEventLevels);
    fields("FirebaseEqualizedFilteredRevenueEventLevels", FirebaseEqualizedFilteredRevenueEventLevels);
    // GetFirebaseAppId picks one of these three.
    fields("FirebaseAndroidAppId", FirebaseAndroidAppId);
    fields("FirebaseIOSAppId", FirebaseIOSAppId);
    fields("FirebaseArcadeAppId", FirebaseArcadeAppId);
    // The ad unit fields come in Android, Galaxy and iOS variants for ByStore, except tier 1,
    // which has no Galaxy variant.
    fields("ApplovinAndroidBannerAdUnitId", ApplovinAndroidBannerAdUnitId);
    fields("ApplovinAndroidTier1BannerAdUnitId", ApplovinAndroidTier1BannerAdUnitId);
    fields("ApplovinAndroidBannerAlternativeAdUnitIds", ApplovinAndroidBannerAlternativeAdUnitIds);
    fields("ApplovinGalaxyBannerAdUnitId", ApplovinGalaxyBannerAdUnitId);
    fields("ApplovinGalaxyBannerAlternativeAdUnitIds", ApplovinGalaxyBannerAlternativeAdUnitIds);
    fields("ApplovinIOSBannerAdUnitId", ApplovinIOSBannerAdUnitId);
    fields("ApplovinIOSTier1BannerAdUnitId", ApplovinIOSTier1BannerAdUnitId);
    fields("ApplovinIOSBannerAlternativeAdUnitIds", ApplovinIOSBannerAlternativeAdUnitIds);
    fields("ApplovinAndroidInterstitialAdUnitId", ApplovinAndroidInterstitialAdUnitId);
    fields("ApplovinAndroidInterstitialAlternativeAdUnitIds", ApplovinAndroidInterstitialAlternativeAdUnitIds);
    fields("ApplovinGalaxyInterstitialAdUnitId", ApplovinGalaxyInterstitialAdUnitId);
    fields("ApplovinGalaxyInterstitialAlternativeAdUnitIds", ApplovinGalaxyInterstitialAlternativeAdUnitIds);
    fields("ApplovinIOSInterstitialAdUnitId", ApplovinIOSInterstitialAdUnitId);
    fields("ApplovinIOSInterstitialAlternativeAdUnitIds", ApplovinIOSInterstitialAlternativeAdUnitIds);
    fields("ApplovinAndroidRewardedAdUnitId", ApplovinAndroidRewardedAdUnitId);
    fields("ApplovinAndroidRewardedAlternativeAdUnitIds", ApplovinAndroidRewardedAlternativeAdUnitIds);
    fields("ApplovinGalaxyRewardedAdUnitId", ApplovinGalaxyRewardedAdUnitId);
    fields("ApplovinGalaxyRewardedAlternativeAdUnitIds", ApplovinGalaxyRewardedAlternativeAdUnitIds);
    fields("ApplovinIOSRewardedAdUnitId", ApplovinIOSRewardedAdUnitId);
    fields("ApplovinIOSRewardedAlternativeAdUnitIds", ApplovinIOSRewardedAlternativeAdUnitIds);
    // From here the Amazon fields come in Android and iOS pairs, matching the two arguments of
    // ByPlatform.
    fields("AmazonAndroidAppId", AmazonAndroidAppId);
    fields("AmazonIOSAppId", AmazonIOSAppId);
    fields("AmazonAndroidBannerSlotUUID", AmazonAndroidBannerSlotUUID);
    fields("AmazonIOSBannerSlotUUID", AmazonIOSBannerSlotUUID);
    fields("AmazonAndroidLeaderSlotUUID", AmazonAndroidLeaderSlotUUID);
    fields("AmazonIOSLeaderSlotUUID", AmazonIOSLeaderSlotUUID);
    fields("AmazonAndroidVideoInterstitialSlotUUID", AmazonAndroidVideoInterstitialSlotUUID);
    fields("AmazonIOSVideoInterstitialSlotUUID", AmazonIOSVideoInterstitialSlotUUID);
    fields("AmazonAndroidRewardedSlotUUID", AmazonAndroidRewardedSlotUUID);
    fields("AmazonIOSRewardedSlotUUID", AmazonIOSRewardedSlotUUID);
    fields("AmazonAndroidLPBannerSlotUUID", AmazonAndroidLPBannerSlotUUID);
    fields("AmazonIOSLPBannerSlotUUID", AmazonIOSLPBannerSlotUUID);
    fields("AmazonAndroidLPVideoInterstitialSlotUUID", AmazonAndroidLPVideoInterstitialSlotUUID);
    fields("AmazonIOSLPVideoInterstitialSlotUUID", AmazonIOSLPVideoInterstitialSlotUUID);
    fields("AmazonAndroidLPRewardedSlotUUID", AmazonAndroidLPRewardedSlotUUID);
    fields("AmazonIOSLPRewardedSlotUUID", AmazonIOSLPRewardedSlotUUID);
    fields("SKAdNetworkRevenueLevels", SKAdNetworkRevenueLevels);
    fields("SKAdNetworkProgressThreshold", SKAdNetworkProgressThreshold);
    fields("IsSKANActive", IsSKANActive);
    fields("DidomiNoticeId", DidomiNoticeId);
    fields("AllAppRelatedIds", AllAppRelatedIds);
    fields("RevenueEqualizerFactors", RevenueEqualizerFactors);
    fields("FilteredRevenueEqualizerFactors", FilteredRevenueEqualizerFactors);
    fields("ProgressiveReportLevels", ProgressiveReportLevels);
}

}  // namespace Kleb::Brenic::Core
