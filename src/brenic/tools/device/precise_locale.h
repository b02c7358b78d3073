/*
 * Gives the region, language and currency of the device through static calls, each of which is
 * passed to the BasePreciseLocale that ReflectionHelper supplies. The facade holds no state of its
 * own, so what a caller gets depends wholly on that service.
 */
#pragma once

#include <string>

#include "brenic/core/reflection_helper.h"

namespace Kleb::Brenic::Tools {
namespace Internal {

class BasePreciseLocale {
public:
    virtual ~BasePreciseLocale() = default;
    virtual std::string GetRegion() = 0;
    virtual std::string GetLanguage() = 0;
    virtual std::string GetLanguageID() = 0;
    virtual std::string GetCurrencyCode() = 0;
    virtual std::string GetCurrencySymbol() = 0;
};

// The five answers describe one and the same locale, American English with dollars. Change them
// together, since the language ID "en_US" repeats the language and the region.
class PreciseLocalePlaceholder : public BasePreciseLocale {
public:
    std::string GetRegion() override { return "US"; }
    std::string GetLanguage() override { return "en"; }
    std::string GetLanguageID() override { return "en_US"; }
    std::string GetCurrencyCode() override { return "USD"; }
    std::string GetCurrencySymbol() override { return "$"; }
};

}  // namespace Internal

/// The device's locale settings, asked anew at each call.
class PreciseLocale {
public:
    static std::string GetRegion() { return Instance().GetRegion(); }
    static std::string GetLanguage() { return Instance().GetLanguage(); }
    static std::string GetLanguageID() { return Instance().GetLanguageID(); }
    static std::string GetCurrencyCode() { return Instance().GetCurrencyCode(); }
    static std::string GetCurrencySymbol() { return Instance().GetCurrencySymbol(); }

private:
    static Internal::BasePreciseLocale& Instance() {
        return Core::Internal::ReflectionHelper::Service<Internal::BasePreciseLocale>();
    }
};

}  // namespace Kleb::Brenic::Tools
