#pragma once

#include <string_view>

#include "brenic/brenic.h"
#include "engine/time/date_time.h"

namespace Kleb::Brenic::Tools {

struct DateTimeData {
    DateTime CurrentTime;
    /// Of local time from UTC.
    TimeSpan Offset;
    /// Since the reference was taken.
    TimeSpan RealTimeSinceStartup;
    bool IsServerBased = false;
};

/// A clock that runs on from a reference time: the device's, until the geolocation service has given its own.
class DateTimeAPI {
public:
    static void Init();
    static DateTimeData Now();
    static bool IsRequesting();
    /// Takes the service's answer. Anything but a whole, successful one leaves the clock as it is.
    static void ReadReply(std::string_view text);
};

}  // namespace Kleb::Brenic::Tools
