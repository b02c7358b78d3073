/*
 * Fills the home page of the admin panel and carries out its buttons. OnCreate writes the facts
 * that are read once, while OnEnable reads the changeable ones again each time the page is shown
 * and follows the network until OnDisable. The actions are mostly static and hand over to the
 * framework's services; erasing first sorts the stored keys with IsKeptByErasing.
 */
#include "brenic/admin/panels/home_admin_panel.h"

#include <algorithm>

#include "brenic/admin/debug_console.h"
#include "brenic/admin/super_user.h"
#include "brenic/core/config/resource_data.h"
#include "brenic/core/log.h"
#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/core/tracking/connection_listener.h"
#include "brenic/core/tracking/session_tracker.h"
#include "brenic/core/user_data.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/data/remote_config/remote_config_manager.h"
#include "brenic/data/social/facebook_sdk.h"
#include "brenic/data/trackers/fps_tracker.h"
#include "brenic/data/trackers/revenue_tracker.h"
#include "brenic/data/trackers/session_summarizer.h"
#include "brenic/data/trackers/user_classification.h"
#include "brenic/monetization/penalty_manager.h"
#include "brenic/privacy/gdpr_manager.h"
#include "brenic/tools/cloud/user_data_synchronizer.h"
#include "brenic/tools/device/native_data.h"
#include "brenic/tools/geo_location.h"
#include "brenic/tools/support/mail_sender.h"
#include "engine/runtime/device.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::Admin {
namespace {

using namespace Core;
using namespace GameData;

constexpr int kUserGroups = 100;

/// The framework's keys that do not begin with its prefix.
constexpr std::string_view kOtherFrameworkKeys[] = {
    "GameVersion",           "IABConsent_SubjectToGDPR",     "IABConsent_ConsentString",  "IABUSPrivacy_String",
    "BRV.GDPRStatus",        "Brx.Session.RewardedDuration", "Brenic.Admin.RemoteConfig", "Brenic.Admin.ForceMediation",
    "Brenic.Admin.ForcedAds"};

// True for the framework's own keys, by prefix or by the list above; all other keys count as the
// game's.
bool IsKeptByErasing(std::string_view key) {
    // What cloud save knows of the cloud copy goes, so that the next start reads the player's progress back from it.
    if (std::ranges::count(Tools::Cloud::BaseUserDataSynchronizer::SYNC_STATE_KEYS, key) > 0) return false;
    // This comes after the cloud test because a cloud key that also matched here would otherwise
    // be kept.
    return key.starts_with("BRX.") || std::ranges::count(kOtherFrameworkKeys, key) > 0;
}

}  // namespace

void HomeAdminPanel::OnCreate() {
    const ResourceData& resources = ResourceData::Instance();
    // The group is shown counted from the other end: a stored 30 appears as 70.
    userGroupText->text = ToText(kUserGroups - UserData::GetGroup());
    regionText->text = Tools::GeoLocation::GetLocationData().CountryCode;
    brenicVersionText->text = Format("{} ({})", resources.BrenicVersion, resources.BrenicEdition);
    versionText->text = Format("{} - {}", Device::Get().version, Tools::NativeData::VersionCode());
    // If the store cannot be read, its label keeps its empty text and the rest of the page still
    // works.
    try {
        storeInfoText->text = ToText(ResourceData::GetStore());
        Log::Info(Tag::DATA, "Built for store: " + storeInfoText->text);
    } catch (const std::exception& error) {
        Console::Log("Store Data Exception: " + Describe(error));
    }
}

void HomeAdminPanel::OnEnable() {
    // An empty or absent id is shown as "not available"; any other is put in capitals.
    const std::string idfa = Prefs::GetString("BRX.LastIDFA");
    levelText->text = ToText(UserData::GetProgress());
    fbIdText->text = FacebookSDK::IsLoggedIn() ? UserData::GetFBID() : "not logged in";
    idfaText->text = idfa.empty() ? "not available" : ToUpper(idfa);
    consentStatusText->text = ToText(static_cast<Privacy::ConsentStatus>(Privacy::GdprManager::GetStatus()));
    // The present state is written straight away, so the label does not have to wait for the first
    // change to be reported.
    ShowNetworkStatus(ConnectionListener::Reachable());
    ConnectionListener::AddPersistentListener({this, &HomeAdminPanel::ShowNetworkStatus});
}

void HomeAdminPanel::OnDisable() {
    // The listener is named by an equal pair of object and method, so this has to match the one
    // added in OnEnable. Left in place, it would go on writing to a hidden page, and each showing
    // would add another.
    ConnectionListener::RemovePersistentListener({this, &HomeAdminPanel::ShowNetworkStatus});
}

void HomeAdminPanel::LogServiceStatus() {
    // The console keeps only what is logged after DebugConsole::Init, so that has to have run
    // earlier for these entries to appear in it.
    Log::Error(Tag::DATA, "FIREBASE\n" + Analytics::GetServiceLog());
    Log::Error(Tag::DATA, "REMOTE CONFIG\n" + RemoteConfigManager::GetServiceLog());
    Log::Error(Tag::DATA, "SESSION TRACKER\n" + SessionTracker::GetServiceLog());
    Log::Error(Tag::DATA, "SESSION SUMMARIZER\n" + SessionSummarizer::GetServiceLog());
    Log::Error(Tag::DATA, "REVENUE TRACKER\n" + RevenueTracker::GetServiceLog());
    Log::Error(Tag::DATA, "USER CLASSIFICATION\n" + UserClassification::GetServiceLog());
    Log::Error(Tag::DATA, "APP PAUSE TRACKER\n" + AppPauseTracker::GetServiceLog());
    Log::Error(Tag::DATA, "FPS TRACKER\n" + FPSTracker::GetServiceLog());
    // The panel opens last, because ShowPanel scrolls to the end and the entries are then already
    // recorded.
    DebugConsole::ShowPanel();
}

void HomeAdminPanel::DisableAdminForever() {
    // The event is logged before the deactivation, while admin mode is still on.
    Analytics::LogEvent("admin_bait_clicked");
    SuperUser::Deactivate();
}

void HomeAdminPanel::ClearPlayerPrefsExclBrenic() {
    for (const std::string& key : Prefs::Keys()) {
        // A key such as "BRX.LastIDFA" is kept by its prefix unless it is one of the cloud's sync
        // keys; a game key without the prefix or a place in the list goes.
        if (!IsKeptByErasing(key)) Prefs::DeleteKey(key);
    }
    // Deleting the stored sync keys is not enough by itself; the synchronizer is told as well,
    // once the keys are gone.
    Tools::UserDataSynchronizer::ForgetCloudCopy();
}

void HomeAdminPanel::SendIDFAMail() { Tools::MailSender::ContactUs("Copy the IDFA from here"); }

void HomeAdminPanel::SetPenaltyValue(int value) {
    // The value comes from the dropdown in BuildHomePage, from 0 for "None" to 4 for "Black", and
    // is cast without a range check.
    Tools::PenaltyManager::ForcePenaltyStatus(static_cast<Tools::Penalty>(value));
}

}  // namespace Kleb::Brenic::Admin
