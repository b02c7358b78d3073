/*
 * Sums up a conversion value for SKAdNetwork from the player's progress and revenue. Init stores
 * the limits once and registers listeners for goals still ahead; these add their steps through
 * AddConversionValue and remove themselves when they have nothing left to wait for. Limits and
 * value lie in Prefs, so the count goes on across launches.
 */
#include "brenic/data/trackers/fast_conversion_tracker.h"

#include "brenic/core/config/brenic_data.h"
#include "brenic/core/json/brenic_json.h"
#include "brenic/core/log.h"
#include "brenic/core/user_data.h"
#include "brenic/privacy/native_consent_manager.h"
#include "engine/runtime/device.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::GameData {
namespace {

constexpr std::string_view kProgressKey = "BRX.SKAdNetworkProgress";
constexpr std::string_view kThresholdsKey = "BRX.SKAdNetworkTotalRevenue";
constexpr std::string_view kValueKey = "BRX.SKAdConversionValue";
constexpr int kProgressStep = 1;
// Steps of 1 and 4 can be told apart in the sum: 9 is 2 x 4 + 1, two revenue levels and the
// progress goal.
constexpr int kRevenueStep = 4;

std::vector<float> RevenueThresholds() {
    return BrenicJson::Deserialize<std::vector<float>>(Prefs::GetString(kThresholdsKey)).value_or(std::vector<float>());
}

}  // namespace

void FastConversionTracker::Init() {
    const BrenicData& data = BrenicData::Instance();
    if (Device::Get().platform != RuntimePlatform::IOS || !data.IsSKANActive) return;

    // Written only when absent, as are the revenue levels below, so an installation keeps its
    // first limits even if the configured ones change later.
    if (!Prefs::HasKey(kProgressKey)) Prefs::SetInt(kProgressKey, data.SKAdNetworkProgressThreshold);
    if (UserData::GetProgress() < Prefs::GetInt(kProgressKey)) UserData::AddProgressListener(&CheckProgress);

    if (!Prefs::HasKey(kThresholdsKey))
        Prefs::SetString(kThresholdsKey, BrenicJson::Serialize(data.SKAdNetworkRevenueLevels));
    const auto thresholds = RevenueThresholds();
    // The last threshold is taken as the highest, so the configured levels must be in ascending
    // order.
    if (!thresholds.empty() && RevenueTracker::GetTotalRevenue() < thresholds.back()) {
        RevenueTracker::AddRevenueChangedListener(&CheckTotalRevenue);
    }
}

void FastConversionTracker::CheckProgress(int progress) {
    // Waits for the exact value: with a stored 5, progress 4 is ignored and 5 adds the step, after
    // which the listener is removed so that the step is not added again.
    if (progress != Prefs::GetInt(kProgressKey)) return;
    AddConversionValue(kProgressStep);
    UserData::RemoveProgressListener(&CheckProgress);
}

void FastConversionTracker::CheckTotalRevenue(RevenueType, float newTotalRevenue, float revenueAdded) {
    const auto thresholds = RevenueThresholds();
    for (const float threshold : thresholds) {
        // With levels 1, 5 and 10, going from 0.5 to 6 passes 1 and 5 and adds 4 twice. An
        // increase that starts on a threshold passes it and one that ends on it does not, so two
        // increases in a row do not both count the same level.
        if (newTotalRevenue - revenueAdded <= threshold && threshold < newTotalRevenue)
            AddConversionValue(kRevenueStep);
    }
    if (thresholds.empty() || newTotalRevenue > thresholds.back())
        RevenueTracker::RemoveRevenueChangedListener(&CheckTotalRevenue);
}

void FastConversionTracker::AddConversionValue(int addition) {
    if (!BrenicData::Instance().IsSKANActive) return;
    // The system is given the new running total, not the addition: a stored 4 and a step of 1
    // report 5.
    const int value = GetConversionValue() + addition;
    Privacy::NativeConsentManager::UpdateConversionValue(value);
    SetConversionValue(value);
    Log::Info(Tag::DATA, Format("New SKAN value is: {}", value));
}

int FastConversionTracker::GetConversionValue() { return Prefs::GetInt(kValueKey); }
void FastConversionTracker::SetConversionValue(int value) { Prefs::SetInt(kValueKey, value); }

}  // namespace Kleb::Brenic::GameData
