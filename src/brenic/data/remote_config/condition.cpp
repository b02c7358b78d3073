/*
 * Reads a condition's text into platform, version and country demands once, and tests them against
 * the device on each call. The clauses are joined by && and may come in any order. IsConditionMet
 * needs all three tests to pass, and a missing version or country clause passes by itself.
 */
#include "brenic/data/remote_config/condition.h"

#include "brenic/core/json/brenic_json.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/tools/device/precise_locale.h"
#include "brenic/tools/geo_location.h"
#include "engine/runtime/device.h"

namespace Kleb::Brenic::GameData::Internal {
namespace {

std::optional<std::string> Piece(std::string_view text, std::string_view separator, std::size_t index) {
    const auto pieces = Split(text, separator);
    return index < pieces.size() ? std::optional(pieces[index]) : std::nullopt;
}

}  // namespace

Condition::Condition(std::string name, std::string_view expression) : Name(std::move(name)) {
    for (const std::string& clause : Split(expression, "&&")) {
        if (Contains(clause, "app.id")) PlatformId = Piece(clause, "'", 1).value_or("");
        if (Contains(clause, "app.version")) ReadVersion(clause);
        if (Contains(clause, "device.country")) ReadCountries(clause);
    }
}

void Condition::ReadVersion(const std::string& clause) {
    const auto version = Piece(clause, "'", 1);
    // In app.version.>=('1.4.0') the piece between quotes is 1.4.0. The third piece between dots
    // is >=('1, and its part before the bracket is the comparator >=.
    const auto call = Piece(clause, ".", 2);
    Version = version && call ? *version : "";
    VersionComparator = version && call ? *Piece(*call, "(", 0) : "";
}

void Condition::ReadCountries(const std::string& clause) {
    // Turns ['US', 'GB'] into ["US", "GB"], since JSON takes only double quotes.
    const std::string list = ReplaceAll(Piece(clause, "in ", 1).value_or(""), "'", "\"");
    Countries = BrenicJson::Deserialize<std::vector<std::string>>(list).value_or(std::vector<std::string>());
}

bool Condition::IsConditionMet() const {
    // An unset PlatformId equals no string, so a condition without an app.id clause fails here.
    return PlatformId == Analytics::GetAppId() && IsVersionComparisonMet() && IsCountryMet();
}

bool Condition::IsCountryMet() const {
    using namespace Tools;
    // Only the device's code is put in capitals, so the list has to hold capitals already.
    const auto isListed = [this](const std::string& code) { return std::ranges::count(Countries, ToUpper(code)) > 0; };
    if (Countries.empty()) return true;
    // While the location is uncertain, a listed locale region is enough; otherwise the located
    // country decides.
    if (!GeoLocation::IsConfident() && isListed(PreciseLocale::GetRegion())) return true;
    return isListed(GeoLocation::GetLocationData().CountryCode);
}

bool Condition::IsVersionComparisonMet() const {
    if (Version.empty()) return true;
    const std::string& comparator = VersionComparator;
    const auto ownParts = Split(Device::Get().version, ".");
    for (std::size_t i = 0; i < ownParts.size(); ++i) {
        const auto own = ParseInt(ownParts[i]);
        const auto wanted = ParseInt(Piece(Version, ".", i).value_or(""));
        if (!own || !wanted) return false;
        // The first part that differs decides, compared as a number: 1.10.0 is above 1.9.0 because
        // 10 is more than 9.
        if (*own > *wanted) return comparator == ">" || comparator == ">=";
        if (*own < *wanted) return comparator == "<" || comparator == "<=";
    }
    return comparator == ">=" || comparator == "<=" || comparator == "exactlyMatches";
}

}  // namespace Kleb::Brenic::GameData::Internal
