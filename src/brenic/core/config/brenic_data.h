/*
 * Gathers in one record the identifiers, keys and numeric thresholds used with outside services,
 * and adds static getters that reduce the per-platform fields to one value. The record is
 * described to the JSON code through DescribeJson, Instance hands out a reference to it, and the
 * getters spare callers the choice between an Android, a Galaxy and an iOS field. The nested types
 * describe an entry of the related-application list and a remote record that is kept apart from
 * the main one. The fields are plain public data, with no check here of one against another.
 */
#pragma once

#include <string>
#include <vector>

#include "brenic/brenic.h"
#include "engine/core/ordered_map.h"

namespace Kleb::Brenic {
// The name is enough here, since the header just passes it by reference; a source file that
// defines DescribeJson needs the full type.
class JsonFields;
}

namespace Kleb::Brenic::Core {

/// The application's identities with outside services, and the thresholds of its analytics events. It is read from
/// the resource BrenicData.json; the keys come from the deployment's settings.
struct BrenicData {
    using StrFloatDict = OrderedMap<std::string, float>;

    /// Another application of the maker.
    struct AppRelatedIds {
        std::string appName;
        std::string iOSbundleId;
        std::string androidBundleId;
        std::string appStoreId;

        void DescribeJson(JsonFields& fields);
    };

    /// The remote record "BRX_interstitial_interval".
    struct InterstitialIntervalConfig {
        // A freshly made config holds these values until something overwrites them: 120 with a
        // minimum of 30, and -1 for both changes. BrenicData has no member of this type, so
        // loading the main record does not fill one.
        int default_value = 120;
        int change = -1;
        int interval_change = -1;
        int every_x_levels = 1;
        int minimum = 30;
        bool first_session_skip = false;

        void DescribeJson(JsonFields& fields);
    };

    // Text fields start empty, so an identity that nothing has filled in reads as "" and raises no
    // error by itself.
    std::string PublisherName;
    std::string PrivacyPolicy;
    std::string AppleAppId;

    // Attribution. The levels are counts of impressions, levels of progress, or dollars.
    std::vector<int> AppsflyerInterstitialEventLevels;
    std::vector<int> AppsflyerRewardedEventLevels;
    std::vector<int> AppsflyerProgressEventLevels;
    std::vector<int> AppsflyerDailyProgressEventLevels;
    // The float lists can hold fractions, such as 0.25, which the int lists above cannot.
    std::vector<float> AppsflyerRevenueEventLevels;
    std::vector<float> AppsflyerRevenueWithRewardedEventLevels;
    std::vector<float> AppsflyerRecurringRevenueEventLevels;
    // These thresholds are filed under a text key instead of by position, so one key holds one
    // value.
    StrFloatDict AppsflyerEqualizedRevenueEventLevels;
    StrFloatDict AppsflyerEqualizedFilteredRevenueEventLevels;
    std::string AppsflyerDevKey;

    // The social SDK.
    std::vector<int> FacebookInterstitialEventLevels;
    std::vector<int> FacebookRewardedEventLevels;
    std::vector<int> FacebookProgressEventLevels;
    std::vector<float> FacebookRevenueEventLevels;
    std::string FacebookClientToken;

    // Analytics.
    std::vector<int> FirebaseInterstitialEventLevels;
    std::vector<int> FirebaseRewardedEventLevels;
    std::vector<int> FirebaseProgressEventLevels;
    std::vector<int> FirebaseRecurringProgressEventLevels;
    std::vector<float> FirebaseRevenueEventLevels;
    std::vector<float> FirebaseRevenueWithRewardedEventLevels;
    std::vector<float> FirebaseRecurringRevenueEventLevels;
    StrFloatDict FirebaseEqualizedRevenueEventLevels;
    StrFloatDict FirebaseEqualizedFilteredRevenueEventLevels;
    std::string FirebaseAndroidAppId;
    std::string FirebaseIOSAppId;
    std::string FirebaseArcadeAppId;

    // Ad units.
    std::string ApplovinAndroidBannerAdUnitId;
    // The Tier 1 banner has an Android and an iOS field but no Galaxy one, unlike the ordinary
    // banner.
    std::string ApplovinAndroidTier1BannerAdUnitId;
    // The lists of alternatives start empty, so code that walks one must cope with no entries.
    std::vector<std::string> ApplovinAndroidBannerAlternativeAdUnitIds;
    std::string ApplovinGalaxyBannerAdUnitId;
    std::vector<std::string> ApplovinGalaxyBannerAlternativeAdUnitIds;
    std::string ApplovinIOSBannerAdUnitId;
    std::string ApplovinIOSTier1BannerAdUnitId;
    std::vector<std::string> ApplovinIOSBannerAlternativeAdUnitIds;
    std::string ApplovinAndroidInterstitialAdUnitId;
    std::vector<std::string> ApplovinAndroidInterstitialAlternativeAdUnitIds;
    std::string ApplovinGalaxyInterstitialAdUnitId;
    std::vector<std::string> ApplovinGalaxyInterstitialAlternativeAdUnitIds;
    std::string ApplovinIOSInterstitialAdUnitId;
    std::vector<std::string> ApplovinIOSInterstitialAlternativeAdUnitIds;
    std::string ApplovinAndroidRewardedAdUnitId;
    std::vector<std::string> ApplovinAndroidRewardedAlternativeAdUnitIds;
    std::string ApplovinGalaxyRewardedAdUnitId;
    std::vector<std::string> ApplovinGalaxyRewardedAlternativeAdUnitIds;
    std::string ApplovinIOSRewardedAdUnitId;
    std::vector<std::string> ApplovinIOSRewardedAlternativeAdUnitIds;

    // Pre-bidding.
    std::string AmazonAndroidAppId;
    std::string AmazonIOSAppId;
    // The slots come in two sets, those without LP here and those with LP further down. The LP set
    // has no leader slot, and neither have the LevelPlay getters. No slot has a Galaxy variant.
    std::string AmazonAndroidBannerSlotUUID;
    std::string AmazonIOSBannerSlotUUID;
    std::string AmazonAndroidLeaderSlotUUID;
    std::string AmazonIOSLeaderSlotUUID;
    std::string AmazonAndroidVideoInterstitialSlotUUID;
    std::string AmazonIOSVideoInterstitialSlotUUID;
    std::string AmazonAndroidRewardedSlotUUID;
    std::string AmazonIOSRewardedSlotUUID;
    std::string AmazonAndroidLPBannerSlotUUID;
    std::string AmazonIOSLPBannerSlotUUID;
    std::string AmazonAndroidLPVideoInterstitialSlotUUID;
    std::string AmazonIOSLPVideoInterstitialSlotUUID;
    std::string AmazonAndroidLPRewardedSlotUUID;
    std::string AmazonIOSLPRewardedSlotUUID;

    std::string ApplovinSDKKey;
    std::string ZendeskURL;
    std::string ZendeskAppID;
    std::string ZendeskClientID;
    std::vector<float> SKAdNetworkRevenueLevels;
    // Zero until loaded; the flag below likewise starts false and has to be turned on by the data.
    int SKAdNetworkProgressThreshold = 0;
    bool IsSKANActive = false;
    std::string DidomiApiKey;
    std::string DidomiNoticeId;
    std::vector<AppRelatedIds> AllAppRelatedIds;
    std::vector<float> RevenueEqualizerFactors;
    std::vector<float> FilteredRevenueEqualizerFactors;
    std::vector<int> ProgressiveReportLevels;

    static void DeclareSettings();
    /// Throws when the resource is missing.
    static BrenicData& Instance();

    // The value for this platform and store.
    static std::string GetApplovinBannerAdUnit();
    static std::string GetApplovinTier1BannerAdUnit();
    // The getters return by value, so a caller may keep or change the list without touching the
    // record, at the price of a copy.
    static std::vector<std::string> GetApplovinBannerAlternativeAdUnits();
    static std::string GetApplovinInterstitialAdUnit();
    static std::vector<std::string> GetApplovinInterstitialAlternativeAdUnits();
    static std::string GetApplovinRewardedAdUnit();
    static std::vector<std::string> GetApplovinRewardedAlternativeAdUnits();
    static std::string GetAmazonAppId();
    static std::string GetAmazonMaxBannerSlotUUID();
    static std::string GetAmazonMaxLeaderSlotUUID();
    static std::string GetAmazonMaxVideoInterstitialSlotUUID();
    static std::string GetAmazonMaxRewardedSlotUUID();
    static std::string GetAmazonLevelPlayBannerSlotUUID();
    static std::string GetAmazonLevelPlayVideoInterstitialSlotUUID();
    static std::string GetAmazonLevelPlayRewardedSlotUUID();
    static std::string GetFirebaseAppId();

    // The record has no field of this name; the nearest, first_session_skip, belongs to
    // InterstitialIntervalConfig.
    static bool GetFirstSessionSkip();
    // Neither this id nor the cloud container's has a field in the record.
    static std::string GetAppGroupId();
    static std::string GetCloudContainerId();

    // Not const, because a read stores into the members through the same description that names
    // them.
    void DescribeJson(JsonFields& fields);
};

}  // namespace Kleb::Brenic::Core
