#pragma once

#include <string>

#include "engine/runtime/application.h"
#include "plix/plix.h"

namespace Plix::Strings {

/// Folders on the device, each with its trailing slash.
namespace LocalPaths {
inline std::string mainFolderPath() { return Paths::Get().persistentData + "/project/"; }
inline std::string localLevelLists() { return mainFolderPath() + "production/levellists/"; }
inline std::string localBundles() { return mainFolderPath() + "production/levels/bundles/"; }
inline std::string notificationPath() { return mainFolderPath() + "production/notification/"; }
inline std::string adminPath() { return mainFolderPath() + "admin/"; }
inline std::string streamingIosBundles() { return Paths::Get().shippedData + "/BufferLevels/IOS/"; }
inline std::string streamingAndroidBundles() { return Paths::Get().shippedData + "/BufferLevels/ANDROID/"; }
}  // namespace LocalPaths

/// Keys, and the beginnings of keys, in object storage.
namespace AwsPaths {
constexpr const char* AWSLevelLists = "production/levellists/";
constexpr const char* AWSLogs = "admin/logs/";
constexpr const char* AWSTestFile = "admin/test/test.txt";
// These two lead to the test levels while an admin asks for those.
std::string AWSAndroidBundle();
std::string AWSIosBundle();
}  // namespace AwsPaths

namespace Extensions {
constexpr const char* bundleExtension = ".bundle";
constexpr const char* jsonExtension = ".json";
constexpr const char* metaExtension = ".meta";
constexpr const char* pngExtension = ".png";
}  // namespace Extensions

}  // namespace Plix::Strings
