/*
 * Reports the device and installation to analytics at start-up, and keeps the user's group, first
 * version and progress. Init writes the first version and the group to Prefs if they are absent,
 * then copies them into UserState, which the getters read. Progress stays in Prefs, while its
 * upper limit and the listeners live in memory and have to be set up again in each run.
 */
#include "brenic/core/user_data.h"

#include <limits>

#include "brenic/admin/super_user.h"
#include "brenic/core/listener_control_extensions.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/startup/initializer.h"
#include "brenic/tools/device/device_classifier.h"
#include "brenic/tools/device/native_data.h"
#include "brenic/tools/device/precise_locale.h"
#include "brenic/tools/geo_location.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/core/static.h"
#include "engine/runtime/device.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::Core {
namespace {

using GameData::Analytics;

constexpr std::string_view kResolutionKey = "BRX.ScreenResolution";
constexpr std::string_view kInstallSourceKey = "BRX.InstallSource";
constexpr std::string_view kFirstVersionKey = "BRX.Version.First";
constexpr std::string_view kGroupKey = "BRX.Group";
constexpr std::string_view kProgressKey = "BRX.Progress";
constexpr std::string_view kSocialIdKey = "BRX.FBID";

constexpr int kGroupCount = 100;
constexpr int kGroupDrawRange = 10'000;

struct UserState {
    int groupValue = 0;
    std::string firstVersion;
    // No limit until SetLastLevel is called.
    int lastLevel = std::numeric_limits<int>::max();
    Event<int> onProgress;
    Event<> onLastLevelReached;
};

UserState& State() { return Static<UserState>(); }

void ReportScreenResolution() {
    const Screen& screen = Screen::Get();
    const std::string resolution = Format("{}x{}", screen.width, screen.height);
    // Reports a size only when it differs from the last one stored. Width and height swapped make
    // a different text, so 1080x1920 and 1920x1080 each count as a change.
    if (resolution == Prefs::GetString(kResolutionKey, "0x0")) return;
    Prefs::SetString(kResolutionKey, resolution);
    const float ratio = screen.Size().y / screen.Size().x;
    Analytics::LogEvent("screen_resolution", {{"x", screen.width}, {"y", screen.height}, {"ratio", ratio}});
}

void ReportStore() {
    const Store store = Tools::NativeData::InstallSource();
    Analytics::SetUserProperty("active_store", ToLower(EnumName(store)));
    // A stored installer name marks the event as sent. If the name comes back empty, nothing marks
    // it, and the next start reports again.
    if (store != Store::Unknown || !Prefs::GetString(kInstallSourceKey).empty()) return;
    const std::string installer = Tools::NativeData::InstallerPackageName();
    Analytics::LogEvent("unknown_store", {{"installer_package_name", installer}});
    UserData::SetInstallerPackageName(installer);
}

void ReportDevice() {
    using namespace Tools;
    const std::string country =
        GeoLocation::IsConfident() ? GeoLocation::GetLocationData().CountryCode : PreciseLocale::GetRegion();
    Analytics::SetCustomKey("country", ToLower(country));
    Analytics::SetUserProperty("device_tier", static_cast<int>(DeviceClassifier::GetDeviceType()));
}

void LoadFirstVersion() {
    // Written once and left alone by later updates, which is what lets IsNewUser compare it with
    // the running version.
    if (!Prefs::HasKey(kFirstVersionKey)) Prefs::SetString(kFirstVersionKey, Device::Get().version);
    State().firstVersion = Prefs::GetString(kFirstVersionKey);
    Analytics::SetUserProperty("first_version", State().firstVersion);
}

void LoadGroup() {
    if (!Prefs::HasKey(kGroupKey)) {
        // A draw of 4217 gives group 17. The debug value 0 is stored as well, so it stays with
        // that installation.
        Prefs::SetInt(kGroupKey, Initializer::IsDebug() ? 0 : Random::Shared().Range(0, kGroupDrawRange) % kGroupCount);
    }
    State().groupValue = Prefs::GetInt(kGroupKey);
    Analytics::SetUserProperty("user_group", State().groupValue);
}

}  // namespace

void UserData::Init() {
    ReportScreenResolution();
    InitEntitlements();
    ReportStore();
    ReportDevice();
    LoadFirstVersion();
    LoadGroup();
}

// Reads 0 until Init has loaded the group, and GroupIncludes then holds for any positive limit.
int UserData::GetGroup() { return State().groupValue; }
std::string UserData::GetFirstVersion() { return State().firstVersion; }

bool UserData::IsNewUser() {
    const std::string& version = Device::Get().version;
    // The running version is the default, so a fresh installation counts as new even before Init
    // has stored anything.
    return Prefs::GetString(kFirstVersionKey, version) == version;
}

int UserData::GetProgress() { return Prefs::GetInt(kProgressKey); }

void UserData::SetProgress(int progress) {
    // With a last level of 50 and 12 stored, 51 and 12 are ignored, 13 calls the progress
    // listeners and 50 the last-level ones. Admin mode lifts the second check but not this one.
    if (progress > State().lastLevel) return;
    if (progress <= GetProgress() && !Admin::SuperUser::IsActive()) return;
    // Stored before the listeners run, so GetProgress already returns the new value inside them.
    Prefs::SetInt(kProgressKey, progress);
    if (progress == State().lastLevel) {
        SafeInvoke(State().onLastLevelReached);
    } else {
        SafeInvoke(State().onProgress, progress);
    }
}

void UserData::SetLastLevel(int level) {
    // A negative level leaves the present limit in place, while 0 is accepted. Progress already
    // stored above a new limit is not lowered.
    if (level >= 0) State().lastLevel = level;
}

void UserData::AddProgressListener(Delegate<int> listener) { State().onProgress += std::move(listener); }
void UserData::RemoveProgressListener(const Delegate<int>& listener) { State().onProgress -= listener; }

void UserData::AddLastLevelReachedListener(Action listener) { State().onLastLevelReached += std::move(listener); }
void UserData::RemoveLastLevelReachedListener(const Action& listener) { State().onLastLevelReached -= listener; }

std::string UserData::GetFBID() { return Prefs::GetString(kSocialIdKey); }
void UserData::SetFBID(const std::string& id) { Prefs::SetString(kSocialIdKey, id); }
void UserData::SetInstallerPackageName(const std::string& packageName) {
    // ReportStore sends no unknown-store event once a non-empty name is stored here.
    Prefs::SetString(kInstallSourceKey, packageName);
}

}  // namespace Kleb::Brenic::Core
