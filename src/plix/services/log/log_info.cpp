/*
 * Gathers facts about the device and the player into two records, and writes each record out as a
 * block of labelled lines. GetDeviceInfo and GetUserInfo take the snapshot from live state; the
 * two string functions only format the record they are given, so the text shows the moment of the
 * snapshot. A new field therefore needs both an initializer in the first kind of function and a
 * line in the second. GetUserInfo needs the PreloadManager instance to exist.
 */
#include "plix/services/log/log_info.h"

#include "engine/core/format.h"
#include "engine/runtime/device_language.h"
#include "engine/storage/digest.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/services/platform_detect.h"
#include "plix/services/preload_manager.h"
#include "plix/services/sdk/sdk_manager.h"

namespace Plix::Logger {
namespace {

// Shared by both install times. With the year first and the hours on a 24-hour clock, the texts
// also sort in order of time.
constexpr const char* kDatePattern = "yyyy-MM-dd HH:mm:ss";
// A fixed text: the device is not asked for it.
constexpr const char* kGraphicsApi = "OpenGLES3";

const char* NameOf(Reachability network) {
    // Whatever is neither NotReachable nor Carrier is reported as LocalNetwork, and so would be a
    // value added to the enum later.
    if (network == Reachability::NotReachable) return "NotReachable";
    return network == Reachability::Carrier ? "Carrier" : "LocalNetwork";
}

// The level alone decides, and whether a charger is connected is not looked at: -1 gives
// "Unknown", 0.45 gives "Discharging" and 1 gives "Full".
const char* BatteryStatusAt(float level) { return level < 0 ? "Unknown" : level < 1 ? "Discharging" : "Full"; }

// Appends one line with its line break, so a hint amount of 3 becomes "Hint: 3". The value has to
// be one that Format can write, which is why lists and dates are turned into text before they get
// here.
void AddLine(std::string& block, const char* label, const auto& value) { block += Format("{}: {}\n", label, value); }

}  // namespace

DeviceInfo GetDeviceInfo() {
    const Device& device = Device::Get();
    const Screen& screen = Screen::Get();
    // The initializers must keep the order in which DeviceInfo declares its fields. BuildGUID is
    // not random: it is a digest of the bundle identifier, the version and the debug flag, so all
    // devices with the same version and kind of build report the same one, and a new version
    // changes it.
    return {
        .DeviceModel = device.model,
        .DeviceType = PlatformDetect::IsAndroid() || PlatformDetect::IsIOS() ? "Handheld" : "Desktop",
        .DeviceUniqueIdentifier = device.uniqueIdentifier,
        .OperatingSystem = device.operatingSystem,
        .SystemLanguage = EnumName(CurrentDeviceLanguage()),
        .DeviceName = device.name,
        .GraphicsDeviceName = device.graphicsDeviceName,
        .GraphicsDeviceType = kGraphicsApi,
        .GraphicsMemorySize = device.graphicsMemoryMb,
        .SystemMemorySize = device.systemMemoryMb,
        .ProcessorType = device.processorType,
        .ProcessorCount = device.processorCount,
        .BatteryStatus = BatteryStatusAt(device.batteryLevel),
        .BatteryLevel = device.batteryLevel,
        .NetworkType = NameOf(device.reachability),
        .ScreenWidth = screen.width,
        .ScreenHeight = screen.height,
        .ScreenDPI = screen.dpi,
        .AppName = device.productName,
        .AppVersion = device.version,
        .BundleIdentifier = device.bundleIdentifier,
        .InstallMode = device.isDebugBuild ? "DeveloperBuild" : "Store",
        .BuildGUID = Md5(Format("{} {} {}", device.bundleIdentifier, device.version, device.isDebugBuild)),
    };
}

// The order of the calls is the order of the lines, and the block ends with a line break, so
// another block can follow it directly.
std::string GetDeviceInfoString(const DeviceInfo& info) {
    std::string block;
    AddLine(block, "Device Model", info.DeviceModel);
    AddLine(block, "Device Type", info.DeviceType);
    AddLine(block, "Device Unique Identifier", info.DeviceUniqueIdentifier);
    AddLine(block, "Operating System", info.OperatingSystem);
    AddLine(block, "System Language", info.SystemLanguage);
    AddLine(block, "Device Name", info.DeviceName);
    AddLine(block, "Graphics Device Name", info.GraphicsDeviceName);
    AddLine(block, "Graphics Device Type", info.GraphicsDeviceType);
    // Both memory sizes are in megabytes, though the labels do not say so.
    AddLine(block, "Graphics Memory Size", info.GraphicsMemorySize);
    AddLine(block, "System Memory Size", info.SystemMemorySize);
    AddLine(block, "Processor Type", info.ProcessorType);
    AddLine(block, "Processor Count", info.ProcessorCount);
    // Derived from the level on the next line, which is printed raw: a fraction such as 0.45 and
    // not 45, or a negative number when the status is "Unknown".
    AddLine(block, "Battery Status", info.BatteryStatus);
    AddLine(block, "Battery Level", info.BatteryLevel);
    AddLine(block, "Network Type", info.NetworkType);
    AddLine(block, "Screen Width", info.ScreenWidth);
    AddLine(block, "Screen Height", info.ScreenHeight);
    AddLine(block, "Screen DPI", info.ScreenDPI);
    AddLine(block, "App Name", info.AppName);
    AddLine(block, "App Version", info.AppVersion);
    AddLine(block, "Bundle Identifier", info.BundleIdentifier);
    // Tells a debug build from any other; "Store" does not show where the application was
    // installed from.
    AddLine(block, "Install Mode", info.InstallMode);
    AddLine(block, "Build GUID", info.BuildGUID);
    return block;
}

UserInfo GetUserInfo() {
    // These initializers follow the order of UserInfo's fields. Most values come from the game's
    // own UserData, but hasNoAds is read from the SDKManager's class of the same name. The
    // counters are joined here, so that 3 and 1 become "3/1".
    return {
        .regularLevel = UserData::RegularLevel(),
        .explorerLevel = UserData::ExplorerLevel(),
        .SessionCountThisVersion = UserData::SessionCountThisVersion(),
        .SessionCountAllVersions = UserData::SessionCountAllVersions(),
        .Hint = UserData::GetHintAmount(),
        .RegularUsedHintCount = UserData::RegularUsedHintCount(),
        .RegularRewardedCount = UserData::RegularRewardedCount(),
        .RegularLevelListVersion = LevelListMechanism::levelListName(),
        .DownloadedLevelCount = UserData::DownloadedLevelCount(),
        .DownloadLevelTimeAvg = UserData::DownloadLevelTimeAvg(),
        .OnlineTimeSave = UserData::GetOnlineTime(),
        .OfflineTimeSave = UserData::GetOfflineTime(),
        .FetchRCCount = UserData::FetchRCCount(),
        .RCRealTimeAvg = UserData::RCRealTimeAvg(),
        .RCGameTimeAvg = UserData::RCGameTimeAvg(),
        .FirstPreloadCount = UserData::FirstPreloadCount(),
        .FirstPreloadTimeAvg = UserData::FirstPreloadTimeAvg(),
        .PreloadCount = UserData::PreloadCount(),
        .PreloadTimeAvg = UserData::PreloadTimeAvg(),
        .UserRate = UserData::UserRate(),
        .LastTypeIsExplorer = UserData::LastTypeIsExplorer(),
        .AllVersions = UserData::GetAllVersions(),
        .FirstInstallTime = UserData::FirstInstallTime(),
        .LastVersionInstallTime = UserData::LastVersionInstallTime(),
        .devicePerformance = PreloadManager::Instance()->isLowPerformanceDevice ? "L" : "H",
        .language = EnumName(SDKManager::Localization::GetLanguage()),
        .countryCode = SDKManager::Advertisement::Privacy::GetCountryCode(),
        .hasNoAds = SDKManager::UserData::HasNoAds(),
        .awsCounters = JoinAsText(UserData::GetAWSLevelDownloadCounter(), "/"),
    };
}

// Some labels say more than the field names, as "Used Regular Level List Version" does, so a
// search of the log should go by the label.
std::string GetUserInfoString(const UserInfo& info) {
    std::string block;
    AddLine(block, "Regular Level", info.regularLevel);
    AddLine(block, "Explorer Level", info.explorerLevel);
    AddLine(block, "Session Count This Version", info.SessionCountThisVersion);
    AddLine(block, "Session Count All Versions", info.SessionCountAllVersions);
    AddLine(block, "Hint", info.Hint);
    AddLine(block, "Regular Used Hint Count", info.RegularUsedHintCount);
    AddLine(block, "Regular Rewarded Count", info.RegularRewardedCount);
    AddLine(block, "Used Regular Level List Version", info.RegularLevelListVersion);
    AddLine(block, "Downloaded Level Count", info.DownloadedLevelCount);
    AddLine(block, "Download Level Time Avg", info.DownloadLevelTimeAvg);
    // InternetChecker hands over its seconds when the application is put on hold, so those counted
    // since then are not in these two lines.
    AddLine(block, "Online Time Save", info.OnlineTimeSave);
    AddLine(block, "Offline Time Save", info.OfflineTimeSave);
    AddLine(block, "Fetch RC Count", info.FetchRCCount);
    // GameData adds to these two averages only when the fetch came within its wait, so they say
    // nothing about fetches that came too late.
    AddLine(block, "RC Real Time Avg", info.RCRealTimeAvg);
    AddLine(block, "RC Game Time Avg", info.RCGameTimeAvg);
    AddLine(block, "First Preload Count", info.FirstPreloadCount);
    AddLine(block, "First Preload Time Avg", info.FirstPreloadTimeAvg);
    AddLine(block, "Preload Count", info.PreloadCount);
    AddLine(block, "Preload Time Avg", info.PreloadTimeAvg);
    AddLine(block, "User Rate", info.UserRate);
    AddLine(block, "Last Type Is Explorer", info.LastTypeIsExplorer);
    // The record keeps the versions as a list, and they become one text only here.
    AddLine(block, "All Versions", Join(info.AllVersions, ", "));
    AddLine(block, "First Install Time", info.FirstInstallTime.ToText(kDatePattern));
    AddLine(block, "Last Version Install Time", info.LastVersionInstallTime.ToText(kDatePattern));
    // "L" for a device that PreloadManager holds to be of low performance, "H" for any other.
    AddLine(block, "Device Performance", info.devicePerformance);
    AddLine(block, "Language", info.language);
    AddLine(block, "Country Code", info.countryCode);
    AddLine(block, "Has No Ads", info.hasNoAds);
    // Already joined in GetUserInfo, so it goes in as it is.
    AddLine(block, "AWS Counters", info.awsCounters);
    return block;
}

}  // namespace Plix::Logger
