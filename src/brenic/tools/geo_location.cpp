/*
 * Finds the player's country and region through a web service and remembers them for later runs. A
 * request fills both the location of this run, kept in State, and the stored copy with its time
 * stamp. Readers get this run's location first, then the stored one while it is fresh, and
 * otherwise a fixed fallback. Callers who ask during a request wait for that one instead of
 * starting another.
 */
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
    // Both cases pass and nothing converts them, so "us" would be stored as "us".
    constexpr std::size_t kLength = 2;
    return code.size() == kLength &&
           std::ranges::all_of(code, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

/// A member's text, moved out of the answer; "" when there is none, as for null.
std::string TakeMember(JsonMap& members, std::string_view name) {
    JsonObject* member = members.Find(name);
    return member ? std::move(*member).TakeStringValue() : "";
}

// Changes nothing unless the answer passes every check, so a bad answer leaves the earlier
// location and its stamp in place.
void TakeAnswer(std::string text) {
    JsonMap members;
    try {
        members = BrenicJson::Deserialize(text).TakeDictValue();
    } catch (const JsonError&) {
        return;
    }
    // Once read, the text is let go, so that an answer with a large value is held no more than twice.
    std::string().swap(text);
    // TakeMember turns null into "", so presence has to be tested apart from it. A region of "" is
    // accepted, while a null or absent one rejects the answer.
    const auto isGiven = [&](std::string_view name) {
        const JsonObject* member = members.Find(name);
        return member && !member->IsNull();
    };
    if (TakeMember(members, "status") != "success" || !isGiven("countryCode") || !isGiven("region")) return;
    std::string code = TakeMember(members, "countryCode");
    if (!IsCountryCode(code)) {
        return Log::Warning(Tag::DATA, Format("The location service answered a country code of {} bytes that is no "
                                              "code; the last one stays",
                                              code.size()));
    }
    // Moved out of the answer, and shared by the stored location and this run's.
    const SharedText region = TakeMember(members, "region");
    // The code is stored before the next line moves it away. The stamp comes last, because it is
    // what makes the stored values count as fresh.
    GeoLocation::AddGeoLocation(code, region);
    Static<State>().sessionLocation = {std::move(code), region, true};
    GeoLocation::SetLastRefreshTime();
}

// The flag is lowered after an unsuccessful response too, which releases the waiting callers and
// lets a later call try again.
Sequence Request() {
    Static<State>().isRequesting = true;
    HttpResponse response = co_await Http::Get(GeoLocation::ServiceUrl());
    if (response.IsSuccess()) TakeAnswer(std::move(response).TakeText());
    Static<State>().isRequesting = false;
}

// On a timeout the callback gets what is known by then, possibly the fallback. The request itself
// goes on and can still store its answer.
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
    // The stored location is read only until this run has one; after that it stays for the whole
    // run, even past the seventh day. With a stamp 8 days old and no answer yet, the result is the
    // US fallback with IsIPBased false.
    if (!location.IsIPBased && IsFresh()) location = {GetLastValidCountry(), GetLastValidRegion(), true};
    return location.IsIPBased ? location : LocationData{"US", "", false};
}

void GeoLocation::RequestCountryCodeAsync(Delegate<LocationData> callback, float timeout) {
    if (!IsRequesting()) {
        // This shortcut is tried only when no request is running, and it runs the callback before
        // the function returns.
        if (const LocationData known = GetLocationData(); known.IsIPBased) return SafeInvoke(callback, known);
        CoroutineManager::Invoke(Request());
    }
    CoroutineManager::Invoke(AnswerWhenKnown(std::move(callback), timeout));
}

bool GeoLocation::IsRequesting() { return Static<State>().isRequesting; }
bool GeoLocation::IsFresh() { return GetLastRefreshTime().AddDays(kFreshDays) > DateTime::Now(); }
// A stamp 10 days old is confident but no longer fresh.
bool GeoLocation::IsConfident() { return GetLastRefreshTime().AddDays(kConfidentDays) > DateTime::Now(); }

// This default differs from the "US" of GetLocationData, so a direct caller with nothing stored
// sees "TR".
std::string GeoLocation::GetLastValidCountry() { return Prefs::GetString(kCountryKey, "TR"); }
SharedText GeoLocation::GetLastValidRegion() { return Prefs::GetSharedString(kRegionKey); }

void GeoLocation::AddGeoLocation(const std::string& countryCode, const SharedText& region) {
    Prefs::SetString(kCountryKey, countryCode);
    Prefs::SetSharedString(kRegionKey, region);
}

DateTime GeoLocation::GetLastRefreshTime() { return Stamp::Decode(Prefs::GetString(kRefreshKey, Stamp::kNever)); }
void GeoLocation::SetLastRefreshTime() { Prefs::SetString(kRefreshKey, Stamp::Now()); }

}  // namespace Kleb::Brenic::Tools
