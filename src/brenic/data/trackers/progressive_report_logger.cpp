/*
 * Listens to the player's progress and, at the configured levels, sends one event that joins
 * storage sizes with figures on use. LogSummary reads the storage figures first and gives up if
 * either group, application sizes or preferences, is entirely zero. Only then are the use figures
 * and, where there is one, the substitute store added.
 */
#include "brenic/data/trackers/progressive_report_logger.h"

#include <algorithm>

#include "brenic/core/config/brenic_data.h"
#include "brenic/core/tracking/connection_tracker.h"
#include "brenic/core/tracking/session_tracker.h"
#include "brenic/core/user_data.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/monetization/penalty_manager.h"
#include "brenic/tools/device/native_data.h"

namespace Kleb::Brenic::GameData {
namespace {

using Monetization::AdType;
using Tools::NativeData;

void AddUse(EventParams& report) {
    report.emplace_back("watched_inter_ratio", Tools::PenaltyManager::GetWatchedInterstitialRatio());
    report.emplace_back("active_day_count", SessionTracker::GetActiveDayCount());
    report.emplace_back("total_time_spent", SessionTracker::TotalTimeSpent());
    report.emplace_back("progress", UserData::GetProgress());
    report.emplace_back("banner_ad_count", Analytics::GetImpressionCount(AdType::Banner));
    report.emplace_back("inter_ad_count", Analytics::GetImpressionCount(AdType::Inter));
    report.emplace_back("rewarded_ad_count", Analytics::GetImpressionCount(AdType::Rewarded));
    report.emplace_back("no_internet_ratio", ConnectionTracker::GetOfflineRatio());
}

void AddSubstituteStore(EventParams& report) {
    const float bytes = NativeData::SubstitutePlayerPrefsFileSize();
    const int count = NativeData::SubstitutePlayerPrefsCount();
    // One figure other than 0 is enough to send both, so 0 bytes may appear beside a count of 3.
    if (bytes == 0 && count == 0) return;
    report.emplace_back("substitute_player_prefs_bytes", bytes);
    report.emplace_back("substitute_player_prefs_count", count);
}

}  // namespace

void ProgressiveReportLogger::Init() { UserData::AddProgressListener(&OnProgressAction); }

void ProgressiveReportLogger::OnProgressAction(int progress) {
    // Used as a yes or no: a level listed twice still sends one report, and an empty list sends
    // none.
    if (std::ranges::count(BrenicData::Instance().ProgressiveReportLevels, progress)) LogSummary();
}

void ProgressiveReportLogger::LogSummary() {
    // A reading that fails gives 0, and a report of nothing but failures is of no use.
    const float app = NativeData::AppSize();
    const float data = NativeData::DataSize();
    const float cache = NativeData::CacheSize();
    // All three must be 0 to stop the report. If just one reading fails, it is sent as 0 beside
    // the others.
    if (app == 0 && data == 0 && cache == 0) return;
    const float allPrefs = NativeData::AllPlayerPrefsFileSize();
    const float prefs = NativeData::PlayerPrefsFileSize();
    const int keys = NativeData::PlayerPrefsCount();
    // Judged apart from the sizes above, so good application sizes don't save a report without any
    // preference figures.
    if (allPrefs == 0 && prefs == 0 && keys == 0) return;

    EventParams report = {{"player_prefs_bytes", prefs}, {"all_player_prefs_bytes", allPrefs},
                          {"player_prefs_count", keys},  {"app_bytes", app},
                          {"data_bytes", data},          {"cache_bytes", cache}};
    AddUse(report);
    AddSubstituteStore(report);
    Analytics::LogEvent("progressive_report", report);
}

}  // namespace Kleb::Brenic::GameData
