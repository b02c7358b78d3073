/*
 * Declares the Android side of the device queries, along with the builder of store page addresses
 * that GetStoreURL and the cross promotion popup share. The class adds no fields of its own.
 */
#pragma once

#include "brenic/tools/device/base_native_data.h"

namespace Kleb::Brenic::Tools::Internal {

/// The store's web page of an application.
inline std::string PlayStorePage(const std::string& packageName) {
    // Package names hold only letters, digits, underscores and dots, so the name needs no
    // escaping.
    return "https://play.google.com/store/apps/details?id=" + packageName;
}

class NativeDataAndroid : public BaseNativeData {
public:
    std::string GetVersionCode() override;
    std::string GetStoreURL() override;
    bool GetIsTablet() override;
    bool GetIsDarkModeOn() override;
    // A comparison with the normal size, as -1, 0 or 1, and not a size in points. GetDisplaySize
    // answers likewise.
    int GetFontSize() override;
    int GetDisplaySize() override;
    Core::Store GetPackageSource() override;
    std::string GetInstallerPackageName() override;
    void GetIsUpdateAvailableAsync(Delegate<bool> callback) override;
    Rect GetSafeArea() override;
    PixelSize GetScreenSize() override;
    float GetPlayerPrefsFileSize() override;
    float GetAllPlayerPrefsFileSize() override;
    int GetPlayerPrefsCount() override;
    float GetAppSize() override;
    float GetDataSize() override;
    float GetCacheSize() override;
    // Both substitute queries answer 0 without asking Java.
    float GetSubstitutePlayerPrefsFileSize() override { return 0; }
    int GetSubstitutePlayerPrefsCount() override { return 0; }
    int GetSoundLevel() override;
};

}  // namespace Kleb::Brenic::Tools::Internal
