/*
 * Answers questions about the device's region, language and currency by calling a static method of
 * one Java class each time, with no result kept here.
 */
#pragma once

#include "brenic/android/native_bridge_android.h"
#include "brenic/tools/device/precise_locale.h"

namespace Kleb::Brenic::Tools::Internal {

class PreciseLocaleAndroid : public BasePreciseLocale {
public:
    std::string GetRegion() override { return _plugin.CallStatic<std::string>("getRegion"); }
    std::string GetLanguage() override { return _plugin.CallStatic<std::string>("getLanguage"); }
    std::string GetLanguageID() override { return _plugin.CallStatic<std::string>("getLanguageID"); }
    std::string GetCurrencyCode() override { return _plugin.CallStatic<std::string>("getCurrencyCode"); }
    std::string GetCurrencySymbol() override { return _plugin.CallStatic<std::string>("getCurrencySymbol"); }

private:
    // Class and method names are plain strings, so a rename on the Java side fails at run time,
    // not in the build.
    JavaClass _plugin{"com.kleb.locale.DeviceLocale"};
};

}  // namespace Kleb::Brenic::Tools::Internal
