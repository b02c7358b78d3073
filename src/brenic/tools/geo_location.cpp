#include "brenic/tools/geo_location.h"

#include <algorithm>

#include "brenic/core/json/brenic_json.h"
#include "brenic/core/log.h"
#include "brenic/tools/core_names.h"
#include "brenic/tools/stamp.h"
#include "engine/net/http.h"
#include "engine/storage/prefs.h"
#include "engine/time/sequence.h"
#include "platform/deployment.h"

namespace Kleb::Brenic::Tools {
namespace {

constexpr const char* kCountryKey = "BRX.LatestConfidentGeoLocation";
constexpr const char* kRegionKey = "BRX.LatestConfidentGeoLocationRegion";
constexpr const char* kRefreshKey = "BRX.GeoLocationRefresh";
// The service's mask of the members that it is to answer with.
constexpr int kFields = 24582;
constexpr int kFreshDays = 7;
constexpr int kConfidentDays = 30;

struct State {
    LocationData sessionLocation;
    bool isRequesting = false;
};

/// Two letters, as the service writes the codes of countries.
bool IsCountryCode(std::string_view code) {
    constexpr std::size_t kLength = 2;
    return code.size() == kLength &&
           std::ranges::all_of(code, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

void TakeAnswer(const std::string& text) {
    JsonObject answer;
    try {
        answer = BrenicJson::Deserialize(text);
    } catch (const JsonError&) {
        return;
    }
    const JsonObject country = answer.Member("countryCode");
    const JsonObject region = answer.Member("region");
    if (answer.Member("status").StringValue() != "success" || country.IsNull() || region.IsNull()) return;
    if (const std::string code = country.StringValue(); !IsCountryCode(code)) {
        return Log::Warning(Tag::DATA, Format("The location service answered a country code of {} bytes that is no "
                                              "code; the last one stays",
                                              code.size()));
    }
    Static<State>().sessionLocation = {country.StringValue(), region.StringValue(), true};
    GeoLocation::AddGeoLocation(country.StringValue(), region.StringValue());
    GeoLocation::SetLastRefreshTime();
}

Sequence Request() {
    Static<State>().isRequesting = true;
    const HttpResponse response = co_await Http::Get(GeoLocation::ServiceUrl());
    if (response.IsSuccess()) TakeAnswer(response.Text());
    Static<State>().isRequesting = false;
}

Sequence AnswerWhenKnown(Delegate<LocationData> callback, float timeout) {
    co_await WaitUntilOrTimeout([] { return !GeoLocation::IsRequesting(); }, timeout);
    callback(GeoLocation::GetLocationData());
}

}  // namespace

std::string GeoLocation::ServiceUrl() {
    const auto& deployment = Platform::Deployment::Get();
    return Format("{}/json/?fields={}&key={}", deployment.geolocationUrl, kFields,
                  Http::Escape(deployment.geolocationKey));
}

LocationData GeoLocation::GetLocationData() {
    LocationData& location = Static<State>().sessionLocation;
    if (!location.IsIPBased && IsFresh()) location = {GetLastValidCountry(), GetLastValidRegion(), true};
    return location.IsIPBased ? location : LocationData{"US", "", false};
}

void GeoLocation::RequestCountryCodeAsync(Delegate<LocationData> callback, float timeout) {
    if (!IsRequesting()) {
        if (const LocationData known = GetLocationData(); known.IsIPBased) return SafeInvoke(callback, known);
        CoroutineManager::Invoke(Request());
    }
    CoroutineManager::Invoke(AnswerWhenKnown(std::move(callback), timeout));
}

bool GeoLocation::IsRequesting() { return Static<State>().isRequesting; }
bool GeoLocation::IsFresh() { return GetLastRefreshTime().AddDays(kFreshDays) > DateTime::Now(); }
bool GeoLocation::IsConfident() { return GetLastRefreshTime().AddDays(kConfidentDays) > DateTime::Now(); }

std::string GeoLocation::GetLastValidCountry() { return Prefs::GetString(kCountryKey, "TR"); }
std::string GeoLocation::GetLastValidRegion() { return Prefs::GetString(kRegionKey); }

void GeoLocation::AddGeoLocation(const std::string& countryCode, const std::string& region) {
    Prefs::SetString(kCountryKey, countryCode);
    Prefs::SetString(kRegionKey, region);
}

DateTime GeoLocation::GetLastRefreshTime() { return Stamp::Decode(Prefs::GetString(kRefreshKey, Stamp::kNever)); }
void GeoLocation::SetLastRefreshTime() { Prefs::SetString(kRefreshKey, Stamp::Now()); }

}  // namespace Kleb::Brenic::Tools
