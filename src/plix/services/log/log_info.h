#pragma once

#include <string>
#include <vector>

#include "engine/time/date_time.h"
#include "plix/plix.h"

// The two blocks at the head of the log file.
namespace Plix {

struct DeviceInfo {
    std::string DeviceModel, DeviceType, DeviceUniqueIdentifier, OperatingSystem, SystemLanguage, DeviceName;
    std::string GraphicsDeviceName, GraphicsDeviceType;
    /// Megabytes.
    int GraphicsMemorySize, SystemMemorySize;
    std::string ProcessorType;
    int ProcessorCount;
    std::string BatteryStatus;
    float BatteryLevel;
    std::string NetworkType;
    int ScreenWidth, ScreenHeight;
    float ScreenDPI;
    std::string AppName, AppVersion, BundleIdentifier, InstallMode, BuildGUID;
};

struct UserInfo {
    int regularLevel, explorerLevel, SessionCountThisVersion, SessionCountAllVersions;
    int Hint, RegularUsedHintCount, RegularRewardedCount;
    std::string RegularLevelListVersion;
    int DownloadedLevelCount;
    float DownloadLevelTimeAvg;
    int OnlineTimeSave, OfflineTimeSave, FetchRCCount;
    float RCRealTimeAvg, RCGameTimeAvg;
    int FirstPreloadCount;
    float FirstPreloadTimeAvg;
    int PreloadCount;
    float PreloadTimeAvg;
    int UserRate;
    bool LastTypeIsExplorer;
    std::vector<std::string> AllVersions;
    DateTime FirstInstallTime, LastVersionInstallTime;
    std::string devicePerformance, language, countryCode;
    bool hasNoAds;
    std::string awsCounters;
};

namespace Logger {

DeviceInfo GetDeviceInfo();
UserInfo GetUserInfo();
// One "Label: value" line for each fact.
std::string GetDeviceInfoString(const DeviceInfo& info);
std::string GetUserInfoString(const UserInfo& info);

}  // namespace Logger
}  // namespace Plix
