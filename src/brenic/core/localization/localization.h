#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "brenic/core/localization/language.h"
#include "engine/core/delegate.h"

namespace Kleb::Brenic::Core {

class TextTable;

/// The game's texts in the player's language, from content/resources/localization. A missing key gives "%@".
class Localization {
public:
    using Listener = Delegate<const std::string&>;
    static constexpr const char* LANGUAGE_KEY = "BRX.Localization.Language";

    /// The current language's table.
    static const TextTable& Instance();
    /// The stored choice, else the device's language, else English.
    static Language GetLanguage();
    static void SetLanguage(Language language);
    static std::vector<Language> GetAvailableLanguages();

    static std::string GetText(std::string_view key);
    static std::string GetText(std::string_view key, Language language);

    /// The listener gets the key's new text after each change of language. One that fails is dropped.
    static void AddListener(const std::string& key, Listener listener);
    static void RemoveListener(const std::string& key, const Listener& listener);
};

/// The framework's own texts, from content/resources/framework_texts, always in the device's language.
class InternalLocalization {
public:
    static const TextTable& Instance();
    static std::string GetText(std::string_view key);
};

}  // namespace Kleb::Brenic::Core
