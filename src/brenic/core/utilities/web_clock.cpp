/*
 * Keeps a reference time together with the moment it was taken, and computes the current time as
 * that reference plus the real time elapsed. Init takes the reference from the device and may
 * start a request; a valid reply then replaces the reference as a whole.
 */
#include "brenic/core/utilities/web_clock.h"

#include "brenic/core/config/developer_data.h"
#include "brenic/core/coroutine_manager.h"
#include "brenic/core/json/brenic_json.h"
#include "brenic/core/tracking/connection_listener.h"
#include "brenic/tools/geo_location.h"
#include "engine/net/http.h"
#include "engine/time/time.h"

namespace Kleb::Brenic::Tools {
namespace {

struct Reference {
    DateTime sessionStartDateTime;
    TimeSpan sessionStartDateTimeOffset;
    bool isServerBased = false;
    // Filled by default whenever a Reference is built, so both assignments restart the elapsed
    // time without naming it. It has to stay behind the members they list.
    double realTimeSinceStartupAtInit = Time::RealtimeSinceStartup();
};

struct WebClock {
    Reference reference;
    bool isRequesting = false;
};

WebClock& State() { return Static<WebClock>(); }

Sequence Request() {
    co_await WaitUntil(&ConnectionListener::Reachable);
    // Set after the wait, so IsRequesting stays false while there is no connection. It is cleared
    // only once the reply has been read.
    State().isRequesting = true;
    const HttpResponse response = co_await Http::Get(GeoLocation::ServiceUrl());
    DateTimeAPI::ReadReply(response.Text());
    State().isRequesting = false;
}

}  // namespace

void DateTimeAPI::Init() {
    const DateTime utc = DateTime::UtcNow();
    State().reference = {utc.ToLocalTime(), utc.ToLocalTime() - utc};
    if (DeveloperData::Instance().DateTimeAPIAutoRequest) CoroutineManager::Invoke(Request());
}

DateTimeData DateTimeAPI::Now() {
    const Reference& reference = State().reference;
    const auto elapsed = TimeSpan::FromSeconds(Time::RealtimeSinceStartup() - reference.realTimeSinceStartupAtInit);
    return {reference.sessionStartDateTime + elapsed, reference.sessionStartDateTimeOffset, elapsed,
            reference.isServerBased};
}

bool DateTimeAPI::IsRequesting() { return State().isRequesting; }

void DateTimeAPI::ReadReply(std::string_view text) {
    JsonObject reply;
    try {
        reply = BrenicJson::Deserialize(text);
    } catch (const JsonError&) {
        return;
    }
    const auto packed = ParseLong(reply.Member("currentTime").StringValue());
    const auto time = packed ? UnpackDateTime(*packed) : std::nullopt;
    const JsonObject offset = reply.Member("offset");
    // Everything is checked before the reference is touched, so it never mixes old and new values.
    if (reply.Member("status").StringValue() != "success" || !time || offset.IsNull()) return;
    State().reference = {*time, TimeSpan::FromSeconds(offset.IntValue()), true};
}

}  // namespace Kleb::Brenic::Tools
