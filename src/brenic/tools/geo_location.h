#pragma once

#include <string>

#include "brenic/brenic.h"
#include "engine/core/delegate.h"
#include "engine/core/shared_text.h"
#include "engine/time/date_time.h"

namespace Kleb::Brenic::Tools {

struct LocationData {
    std::string CountryCode;
    /// Free text, which copies of the location share.
    SharedText Region;
    /// Came from the web service, in this run or within the last week.
    bool IsIPBased = false;

    bool operator==(const LocationData&) const = default;
};

/// Where the player is, by the device's public address. The first asker starts the look-up.
class GeoLocation {
public:
    /// What is known now; {"US", "", false} when that is nothing fresh.
    static LocationData GetLocationData();
    /// Answers at once when the location is fresh, and otherwise after the request or after `timeout` real seconds.
    static void RequestCountryCodeAsync(Delegate<LocationData> callback, float timeout);
    static bool IsRequesting();
    /// The address of the look-up, whose answer also tells the time.
    static std::string ServiceUrl();

    /// The last answer is less than 7 days old, or less than 30.
    static bool IsFresh();
    static bool IsConfident();

    // What is stored.
    static std::string GetLastValidCountry();
    static SharedText GetLastValidRegion();
    static void AddGeoLocation(const std::string& countryCode, const SharedText& region);
    static DateTime GetLastRefreshTime();
    static void SetLastRefreshTime();
};

}  // namespace Kleb::Brenic::Tools
