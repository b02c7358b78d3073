/*
 * Answers questions about the device, its display settings and the app's storage by asking the
 * implementation that the registry yields. Nothing is cached in the facade: each call reaches the
 * implementation again, so two calls may give different answers. Without a registered wrapper the
 * answers are fixed defaults such as false and 0, and no error tells a caller so.
 */
#pragma once

#include "engine/math/math.h"
#include "tavix/brenic/wrapper_registry.h"

namespace Kleb::Tavix::Brenic {

struct INativeDataWrapper : IWrapper {
    static constexpr const char* kWrapperName = "Kleb.Tavix.Brenic.NativeDataWrapper";

    virtual std::string VersionCode() = 0;
    virtual std::string StoreURL() = 0;
    virtual bool IsTablet() = 0;
    virtual bool IsDarkModeOn() = 0;
    virtual int FontSize() = 0;
    virtual int DisplaySize() = 0;
    // Area and size come from separate calls, so code that relates the two, such as a margin
    // worked out as a fraction of the screen, should read both at the same moment.
    virtual Rect SafeArea() = 0;
    virtual Vec2 ScreenSize() = 0;
    virtual float PlayerPrefsFileSize() = 0;
    virtual float AllPlayerPrefsFileSize() = 0;
    virtual int PlayerPrefsCount() = 0;
    virtual float AppSize() = 0;
    virtual float DataSize() = 0;
    virtual float CacheSize() = 0;
    virtual float SubstitutePlayerPrefsFileSize() = 0;
    virtual int SubstitutePlayerPrefsCount() = 0;
};

struct NativeDataPlaceholder final : INativeDataWrapper {
    // A constant, not read from the app, so with the placeholder it is no basis for comparing
    // releases.
    std::string VersionCode() override { return "0.0.1"; }
    std::string StoreURL() override { return ""; }
    bool IsTablet() override { return false; }
    bool IsDarkModeOn() override { return false; }
    int FontSize() override { return 0; }
    int DisplaySize() override { return 0; }
    Rect SafeArea() override { return {}; }
    // Code that divides safe-area pixels by this size has to test for 0 first. With a real height
    // of 1200, a margin of 60 pixels gives 0.05; here the divisor would be 0.
    Vec2 ScreenSize() override { return Vec2(0); }
    float PlayerPrefsFileSize() override { return 0; }
    float AllPlayerPrefsFileSize() override { return 0; }
    // 0 can mean unknown as well as none, so it is no proof that the store is empty.
    int PlayerPrefsCount() override { return 0; }
    float AppSize() override { return 0; }
    float DataSize() override { return 0; }
    float CacheSize() override { return 0; }
    float SubstitutePlayerPrefsFileSize() override { return 0; }
    int SubstitutePlayerPrefsCount() override { return 0; }
};

/// Facts about the device. The safe area and the screen size are in pixels.
class NativeData {
public:
    static std::string VersionCode() { return Wrapper().VersionCode(); }
    static std::string StoreURL() { return Wrapper().StoreURL(); }
    static bool IsTablet() { return Wrapper().IsTablet(); }
    static bool IsDarkModeOn() { return Wrapper().IsDarkModeOn(); }
    static int FontSize() { return Wrapper().FontSize(); }
    static int DisplaySize() { return Wrapper().DisplaySize(); }
    static Rect SafeArea() { return Wrapper().SafeArea(); }
    static Vec2 ScreenSize() { return Wrapper().ScreenSize(); }
    static float PlayerPrefsFileSize() { return Wrapper().PlayerPrefsFileSize(); }
    static float AllPlayerPrefsFileSize() { return Wrapper().AllPlayerPrefsFileSize(); }
    static int PlayerPrefsCount() { return Wrapper().PlayerPrefsCount(); }
    static float AppSize() { return Wrapper().AppSize(); }
    static float DataSize() { return Wrapper().DataSize(); }
    static float CacheSize() { return Wrapper().CacheSize(); }
    static float SubstitutePlayerPrefsFileSize() { return Wrapper().SubstitutePlayerPrefsFileSize(); }
    static int SubstitutePlayerPrefsCount() { return Wrapper().SubstitutePlayerPrefsCount(); }

private:
    static INativeDataWrapper& Wrapper() { return Implementation<INativeDataWrapper, NativeDataPlaceholder>(); }
};

}  // namespace Kleb::Tavix::Brenic
