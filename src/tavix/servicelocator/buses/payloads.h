#pragma once

#include <optional>

#include "engine/time/date_time.h"
#include "tavix/servicelocator/exceptions.h"

// What travels on the three buses. An interface that derives (virtually) from IEvent, IStream or ITimer is a marker:
// following it follows every payload type that was registered with its interfaces and names it as a Base.
namespace Kleb::Tavix::ServiceLocator {

struct IPayload {
    virtual ~IPayload() = default;
};

struct IEvent : virtual IPayload {};

struct IStream : virtual IPayload {
    virtual void End() = 0;
};

struct ITimer : virtual IPayload {
    /// Negative after the end.
    virtual TimeSpan TimeLeftExact() const = 0;
};

/// The base of all events.
class Event : public virtual IEvent {};

class Stream;
class Timer;

template <class T>
std::optional<TypeKey> MarkerRootOf() {
    if (std::is_base_of_v<IEvent, T> && !std::is_base_of_v<Event, T>) return typeid(IEvent);
    if (std::is_base_of_v<IStream, T> && !std::is_base_of_v<Stream, T>) return typeid(IStream);
    if (std::is_base_of_v<ITimer, T> && !std::is_base_of_v<Timer, T>) return typeid(ITimer);
    return std::nullopt;
}

}  // namespace Kleb::Tavix::ServiceLocator
