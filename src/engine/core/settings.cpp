/*
 * Declarations and given values lie in two maps behind one mutex. Set finds the declaration, runs
 * its check, stores the text and then raises Changed. The getters fall back to the declared
 * default and parse the text anew on each call.
 */
#include "engine/core/settings.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/format.h"
#include "engine/core/static.h"
#include "engine/math/math.h"

namespace Engine {
namespace {

struct SettingsState {
    std::mutex mutex;
    std::map<std::string, Setting, std::less<>> declared;
    std::map<std::string, std::string, std::less<>> values;
    Event<const std::string&> changed;

    // Call with the mutex held. An exact key wins over a prefix. Among prefixes the first in map
    // order wins, which is the shortest: with "a." and "a.b." declared, "a.b.c" finds "a.".
    const Setting& Find(std::string_view key) const {
        if (const auto exact = declared.find(key); exact != declared.end()) return exact->second;
        for (const auto& [name, setting] : declared) {
            if (name.ends_with('.') && key.starts_with(name)) return setting;
        }
        throw SettingError(Format("Unknown setting \"{}\"", key));
    }
};

// The plain `auto` returns a copy, so no reference into the maps outlives the lock. The mutex is
// not recursive, so `work` must not call a Settings function that locks.
template <class F>
auto Locked(F work) {
    auto& state = Static<SettingsState>();
    const std::lock_guard lock(state.mutex);
    return work(state);
}

}  // namespace

Setting::Check Settings::Switch() { return OneOf({"on", "off", "true", "false", "1", "0"}); }

Setting::Check Settings::Number(double min, double max) {
    return [=](std::string_view value) {
        // Both bounds are allowed. NaN fails the comparison and is refused.
        const auto number = ParseDouble(value);
        return number && *number >= min && *number <= max;
    };
}

Setting::Check Settings::OneOf(std::vector<std::string> choices) {
    return [choices = std::move(choices)](std::string_view value) { return std::ranges::count(choices, value) > 0; };
}

void Settings::Declare(std::vector<Setting> settings) {
    Locked([&](SettingsState& state) {
        // A repeated key replaces the earlier declaration, while a value already set stays and is
        // not checked again.
        for (const Setting& setting : settings) state.declared[setting.key] = setting;
    });
}

std::vector<Setting> Settings::Declared() {
    return Locked([](SettingsState& state) {
        std::vector<Setting> settings;
        for (const auto& [key, setting] : state.declared) settings.push_back(setting);
        return settings;
    });
}

void Settings::Set(const std::string& key, const std::string& value) {
    // Copied out, so that the check runs without the mutex and may itself read settings.
    const Setting setting = Locked([&](SettingsState& state) { return state.Find(key); });
    if (setting.accepts && !setting.accepts(value)) {
        throw SettingError(Format("Bad value \"{}\" for the setting \"{}\": {}", value, key, setting.help));
    }
    Locked([&](SettingsState& state) { state.values[key] = value; });
    // Raised after the lock is released, so listeners can already read the new value.
    Changed()(key);
}

void Settings::Assign(std::string_view assignment) {
    // The first "=" divides, so "a=b=c" sets "a" to "b=c", and "a=" sets an empty text.
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos) throw SettingError(Format("Expected KEY=VALUE, not \"{}\"", assignment));
    Set(std::string(assignment.substr(0, equals)), std::string(assignment.substr(equals + 1)));
}

Event<const std::string&>& Settings::Changed() { return Static<SettingsState>().changed; }

bool Settings::IsSet(std::string_view key) {
    return Locked([&](SettingsState& state) { return state.values.contains(key); });
}

std::string Settings::Get(std::string_view key) {
    return Locked([&](SettingsState& state) {
        const auto value = state.values.find(key);
        // Only a key without a value needs its declaration here, since Set has already looked it
        // up for the others.
        return value != state.values.end() ? value->second : state.Find(key).defaultValue;
    });
}

bool Settings::GetBool(std::string_view key) {
    const std::string value = Get(key);
    return value == "on" || value == "true" || value == "1";
}

double Settings::GetNumber(std::string_view key) { return ParseDouble(Get(key)).value_or(0); }
int Settings::GetWholeNumber(std::string_view key) { return RoundToInt(GetNumber(key)); }

std::vector<std::pair<std::string, std::string>> Settings::WithPrefix(std::string_view prefix) {
    return Locked([&](SettingsState& state) {
        std::vector<std::pair<std::string, std::string>> found;
        for (const auto& [key, value] : state.values) {
            if (key.starts_with(prefix)) found.emplace_back(key.substr(prefix.size()), value);
        }
        return found;
    });
}

}  // namespace Engine
