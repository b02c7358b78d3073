#pragma once

#include <map>
#include <string>

#include "brenic/brenic.h"
#include "engine/runtime/device_language.h"
#include "engine/scene/component.h"

namespace Kleb::Brenic::Tools {

/// The help-center panel's own texts.
class FaqLocalizationHandler : public Component {
public:
    /// Comma-separated text: a header of locale codes after the key column, and then a row for each key.
    std::string translationsFile;

    /// A language that the SDK does not support gives "en-us"; Unknown stands for the device's.
    void SetLocaleISO(DeviceLanguage language);
    /// The device's language, supported or not.
    static std::string SetLocaleISOForUserAuth();
    const std::string& Locale() const { return _locale; }

    /// Takes the column of Locale, else that of `helpCenterLocale`, else the default one. Throws for a table without a
    /// usable column, or with a key that occurs twice.
    void ReadData(const std::string& helpCenterLocale, bool checkSuccess);
    /// Throws for an unknown key. "{0}" in the text is replaced by `argument`.
    std::string Text(const std::string& key, const std::string& argument = "") const;

private:
    /// Sets the locale, and gives the key of the log line that tells how it was chosen.
    const char* ChooseLocale(const std::vector<std::string>& header, const std::string& helpCenterLocale);

    std::string _locale;
    std::map<std::string, std::string> _translations;
};

}  // namespace Kleb::Brenic::Tools
