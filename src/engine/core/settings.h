#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace Engine {

/// Names the key that is unknown or has a bad value.
struct SettingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One thing that `--config`, `--set` or a script can say about the phone or the deployment.
struct Setting {
    using Check = std::function<bool(std::string_view value)>;

    /// A key that ends in "." stands for every key that begins with it.
    std::string key;
    std::string defaultValue;
    std::string help;
    /// Without a check any text is accepted.
    Check accepts;
};

/// The declared settings and their values. Any thread may read; only the main thread declares and sets.
namespace Settings {

/// "on", "off", "true", "false", "1" or "0".
Setting::Check Switch();
Setting::Check Number(double min, double max);
Setting::Check OneOf(std::vector<std::string> choices);

void Declare(std::vector<Setting> settings);
std::vector<Setting> Declared();

/// Throws SettingError.
void Set(const std::string& key, const std::string& value);
/// Takes "KEY=VALUE".
void Assign(std::string_view assignment);
/// Raised with the key after each Set.
Event<const std::string&>& Changed();

/// Whether the key was given a value, as opposed to having its default.
bool IsSet(std::string_view key);
/// The getters throw SettingError for a key that nobody declared.
std::string Get(std::string_view key);
bool GetBool(std::string_view key);
double GetNumber(std::string_view key);
/// The number, rounded to the nearest whole one.
int GetWholeNumber(std::string_view key);
/// The keys that were set and begin with `prefix`, without it, and their values.
std::vector<std::pair<std::string, std::string>> WithPrefix(std::string_view prefix);

}  // namespace Settings
}  // namespace Engine
