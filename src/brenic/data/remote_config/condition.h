#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brenic/brenic.h"

namespace Kleb::Brenic::GameData::Internal {

/// When a conditional default applies:
///
///     app.id == '1:0:android:vondrel' && app.version.>=('1.4.0') && device.country in ['US', 'GB']
///
/// Without the first clause a condition is never met; the other two are optional.
struct Condition {
    std::string Name;
    std::optional<std::string> PlatformId;
    std::string Version;
    /// ">", "<", ">=", "<=" or "exactlyMatches".
    std::string VersionComparator;
    std::vector<std::string> Countries;

    Condition() = default;
    Condition(std::string name, std::string_view expression);

    bool IsConditionMet() const;
    /// Versions that cannot be compared part by part do not meet it.
    bool IsVersionComparisonMet() const;

private:
    void ReadVersion(const std::string& clause);
    void ReadCountries(const std::string& clause);
    bool IsCountryMet() const;
};

}  // namespace Kleb::Brenic::GameData::Internal
