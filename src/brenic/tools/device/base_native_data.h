/*
 * Declares the questions about device, application and storage that a platform class answers, and
 * a placeholder with neutral answers. Callers use the base class: VersionCode, StoreURL,
 * InstallerPackageName and IsTablet keep their answers in the object, while the virtual getters do
 * the asking. Kept links the two for texts, by calling a getter through a member pointer and
 * filling the matching slot.
 */
#pragma once

#include <optional>
#include <string>

#include "brenic/core/config/store.h"
#include "engine/core/delegate.h"
#include "engine/math/math.h"

namespace Kleb::Brenic::Tools {

struct PixelSize {
    int width = 0;
    int height = 0;
};

namespace Internal {

/// The platform's side of NativeData, which says what each fact means.
class BaseNativeData {
public:
    virtual ~BaseNativeData() = default;

    // These are asked once; a text that came back empty is asked again.
    const std::string& VersionCode() { return Kept(_versionCode, &BaseNativeData::GetVersionCode); }
    const std::string& StoreURL() { return Kept(_storeUrl, &BaseNativeData::GetStoreURL); }
    const std::string& InstallerPackageName() { return Kept(_installer, &BaseNativeData::GetInstallerPackageName); }
    bool IsTablet();

    // Calling a getter directly bypasses the kept answer and leaves its slot as it was.
    virtual std::string GetVersionCode() = 0;
    virtual std::string GetStoreURL() = 0;
    virtual bool GetIsTablet() = 0;
    virtual bool GetIsDarkModeOn() = 0;
    virtual int GetFontSize() = 0;
    virtual int GetDisplaySize() = 0;
    virtual Core::Store GetPackageSource();
    virtual std::string GetInstallerPackageName() { return ""; }
    virtual void GetIsUpdateAvailableAsync(Delegate<bool> callback) = 0;
    virtual Rect GetSafeArea() = 0;
    virtual PixelSize GetScreenSize() = 0;
    virtual float GetPlayerPrefsFileSize() = 0;
    virtual float GetAllPlayerPrefsFileSize() = 0;
    virtual int GetPlayerPrefsCount() = 0;
    virtual float GetAppSize() = 0;
    virtual float GetDataSize() = 0;
    virtual float GetCacheSize() = 0;
    virtual float GetSubstitutePlayerPrefsFileSize() = 0;
    virtual int GetSubstitutePlayerPrefsCount() = 0;
    virtual int GetSoundLevel() = 0;

private:
    // The member pointer still dispatches virtually, so the derived class's getter runs. The
    // returned reference points into this object and must not outlive it.
    const std::string& Kept(std::string& slot, std::string (BaseNativeData::*ask)());

    std::string _versionCode;
    std::string _storeUrl;
    std::string _installer;
    // Empty until IsTablet is first called.
    std::optional<bool> _isTablet;
};

// Answers without a native side: sizes and counts are 0, while font and display size are -1. It
// inherits the empty installer name, so that question is asked again on every call.
class NativeDataPlaceholder : public BaseNativeData {
public:
    std::string GetVersionCode() override;
    std::string GetStoreURL() override;
    bool GetIsTablet() override { return false; }
    bool GetIsDarkModeOn() override { return false; }
    int GetFontSize() override { return -1; }
    int GetDisplaySize() override { return -1; }
    void GetIsUpdateAvailableAsync(Delegate<bool> callback) override;
    Rect GetSafeArea() override;
    PixelSize GetScreenSize() override;
    float GetPlayerPrefsFileSize() override { return 0; }
    float GetAllPlayerPrefsFileSize() override { return 0; }
    int GetPlayerPrefsCount() override { return 0; }
    float GetAppSize() override { return 0; }
    float GetDataSize() override { return 0; }
    float GetCacheSize() override { return 0; }
    float GetSubstitutePlayerPrefsFileSize() override { return 0; }
    int GetSubstitutePlayerPrefsCount() override { return 0; }
    int GetSoundLevel() override { return 0; }
};

}  // namespace Internal
}  // namespace Kleb::Brenic::Tools
