/*
 * Looks texts up by key in the current language's table and tells listeners when it changes.
 * GetLanguage settles the language from the stored choice or the device, Instance fetches that
 * table on first use and keeps it, and SetLanguage stores a choice, swaps the table and then calls
 * the listeners with their key's new text. InternalLocalization keeps a table of its own, which
 * SetLanguage leaves alone.
 */
#include "brenic/core/localization/localization.h"

#include "brenic/core/config/developer_data.h"
#include "brenic/core/config/resource_data.h"
#include "brenic/core/listener_control_extensions.h"
#include "brenic/core/log.h"
#include "engine/core/static.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::Core {
namespace {

struct LocalizationState {
    std::shared_ptr<const TextTable> instance;
    std::shared_ptr<const TextTable> internalInstance;
    std::map<std::string, Event<const std::string&>> callbackDict;
};

LocalizationState& State() { return Static<LocalizationState>(); }
const LocalizationData& Tables() { return DeveloperData::Instance().LocalizationData; }

Language DefaultLanguage(const LocalizationData& tables) {
    const auto system = SystemLanguage();
    return system && tables.contains(*system) ? *system : Language::English;
}

// Takes a number or a name, so "10" and "English" give the same language. A number is not checked
// against the enum, so the caller looks the result up in the tables.
std::optional<Language> ParseLanguage(const std::string& text) {
    const auto number = ParseInt(text);
    return number ? static_cast<Language>(*number) : ParseEnum<Language>(text);
}

}  // namespace

const TextTable& Localization::Instance() {
    if (!State().instance) State().instance = Tables().at(GetLanguage());
    return *State().instance;
}

Language Localization::GetLanguage() {
    if (Prefs::HasKey(LANGUAGE_KEY)) {
        const auto stored = ParseLanguage(Prefs::GetString(LANGUAGE_KEY));
        if (stored && Tables().contains(*stored)) return *stored;
        // A choice that does not parse or has no table is forgotten, so later calls go straight to
        // the default.
        Prefs::DeleteKey(LANGUAGE_KEY);
    }
    return DefaultLanguage(Tables());
}

void Localization::SetLanguage(Language language) {
    const auto* table = Tables().Find(language);
    if (!table) return Log::Warning(Tag::LOCALIZATION, EnumName(language) + " data can not be found");
    if (language == GetLanguage()) return Log::Warning(Tag::LOCALIZATION, EnumName(language) + " is already selected");
    Prefs::SetString(LANGUAGE_KEY, EnumName(language));
    // The new table goes in before the callbacks, since GetText(key) below reads it. Languages
    // that share one table change no text, so no listener is called.
    if (std::exchange(State().instance, *table) == *table) return;

    // The callbacks work on a copy, since one of them may make or destroy a label.
    for (const auto& [key, callbacks] : decltype(State().callbackDict)(State().callbackDict)) {
        Event<const std::string&> failed = callbacks;
        // Takes away the listeners that came through, which leaves those that threw. They are
        // removed from the live list one by one, so listeners added meanwhile stay.
        for (const Listener& sound : CleanInvoke(callbacks, GetText(key)).Snapshot()) failed -= sound;
        for (const Listener& listener : failed.Snapshot()) RemoveListener(key, listener);
    }
}

std::vector<Language> Localization::GetAvailableLanguages() {
    std::vector<Language> languages;
    for (const auto& [language, table] : Tables()) languages.push_back(language);
    return languages;
}

std::string Localization::GetText(std::string_view key) { return Instance().GetText(key); }

std::string Localization::GetText(std::string_view key, Language language) {
    const auto* table = Tables().Find(language);
    return table ? (*table)->GetText(key) : std::string(TextTable::kPlaceholder);
}

void Localization::AddListener(const std::string& key, Listener listener) {
    State().callbackDict[key] += std::move(listener);
}

void Localization::RemoveListener(const std::string& key, const Listener& listener) {
    // Makes an empty entry for an unknown key, which the check below erases again.
    auto& callbacks = State().callbackDict[key];
    callbacks -= listener;
    if (callbacks.IsEmpty()) State().callbackDict.erase(key);
}

const TextTable& InternalLocalization::Instance() {
    const InternalLocalizationData& tables = ResourceData::Instance().InternalLocalizationData;
    if (!State().internalInstance) State().internalInstance = tables.at(DefaultLanguage(tables));
    return *State().internalInstance;
}

std::string InternalLocalization::GetText(std::string_view key) { return Instance().GetText(key); }

}  // namespace Kleb::Brenic::Core
