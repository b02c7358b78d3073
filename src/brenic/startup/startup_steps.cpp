#include "brenic/startup/startup_steps.h"

#include "brenic/admin/debug_console.h"
#include "brenic/admin/super_user.h"
#include "brenic/core/main_thread_dispatcher.h"
#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/core/tracking/connection_listener.h"
#include "brenic/core/tracking/connection_tracker.h"
#include "brenic/core/tracking/orientation_manager.h"
#include "brenic/core/tracking/session_tracker.h"
#include "brenic/core/user_data.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/data/analytics/event_rate.h"
#include "brenic/data/attribution/apps_flyer.h"
#include "brenic/data/remote_config/remote_config_manager.h"
#include "brenic/data/social/facebook_sdk.h"
#include "brenic/data/trackers/country_tier_tracker.h"
#include "brenic/data/trackers/fast_conversion_tracker.h"
#include "brenic/data/trackers/fps_tracker.h"
#include "brenic/data/trackers/native_data_manager.h"
#include "brenic/data/trackers/progressive_report_logger.h"
#include "brenic/data/trackers/revenue_tracker.h"
#include "brenic/data/trackers/session_summarizer.h"
#include "brenic/data/trackers/user_classification.h"
#include "brenic/monetization/ads.h"
#include "brenic/monetization/penalty_manager.h"
#include "brenic/privacy/native_consent_beggar.h"
#include "brenic/privacy/privacy_manager.h"
#include "brenic/tools/bundles/asset_bundle_manager.h"
#include "brenic/tools/cloud/user_data_synchronizer.h"
#include "brenic/tools/cloud/user_identification.h"
#include "brenic/tools/deeplink_manager.h"
#include "brenic/tools/notifications/notification_manager.h"
#include "brenic/tools/support/help_center.h"
#include "brenic/tools/updater.h"
#include "engine/core/type_name.h"

#define STEP(Type, Operation) \
    StartupStep { TypeName(typeid(Type)) + "." #Operation, &Type::Operation }

namespace Kleb::Brenic::Core::Internal {

std::vector<StartupStep> StartupSteps::Splash() { return {STEP(GameData::RemoteConfigManager, EarlyInit)}; }

std::vector<StartupStep> StartupSteps::Early() {
    // clang-format off
    return {
        STEP(MainThreadDispatcher, Init),
        STEP(ConnectionListener, Init),
        STEP(ConnectionTracker, Init),
        STEP(AppPauseTracker, Init),
        STEP(SessionTracker, Init),
        STEP(UserData, Init),
        STEP(GameData::Analytics, Init),
        STEP(GameData::Internal::EventRate, Init),
        STEP(GameData::CountryTierTracker, Init),
        STEP(Admin::SuperUser, Init),
        STEP(Tools::UserIdentification, Init),
        STEP(Tools::UserDataSynchronizer, Init),
        STEP(Privacy::PrivacyManager, Init),
        STEP(OrientationManager, Init),
        STEP(Monetization::Ads, EarlyInit),
        STEP(Tools::Updater, Init),
        STEP(GameData::RevenueTracker, Init),
        STEP(GameData::FPSTracker, Init),
        STEP(Tools::AssetBundleManager, Init),
    };
    // clang-format on
}

std::vector<StartupStep> StartupSteps::Late() {
    // clang-format off
    std::vector<StartupStep> steps{
        STEP(GameData::AppsFlyer, EarlyInit),
        STEP(Tools::NotificationManager, Init),
        STEP(Tools::PenaltyManager, Init),
        STEP(GameData::FastConversionTracker, Init),
        STEP(Tools::DeeplinkManager, Init),
        STEP(GameData::SessionSummarizer, Init),
        STEP(GameData::UserClassification, Init),
        STEP(GameData::NativeDataManager, Init),
        STEP(Tools::HelpCenter, Init),
        STEP(GameData::ProgressiveReportLogger, Init),
    };
    // clang-format on
    if (Admin::SuperUser::IsActive()) steps.insert(steps.begin(), STEP(Admin::DebugConsole, Init));
    return steps;
}

std::vector<StartupStep> StartupSteps::PostPrivacy() {
    return {
        STEP(GameData::AppsFlyer, Init),
        STEP(GameData::FacebookSDK, Init),
        STEP(Monetization::Ads, Init),
        STEP(Tools::NativeConsentBeggar, Init),
    };
}

}  // namespace Kleb::Brenic::Core::Internal
