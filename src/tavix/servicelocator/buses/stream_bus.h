#pragma once

#include <set>

#include "tavix/servicelocator/buses/bus.h"

namespace Kleb::Tavix::ServiceLocator {

enum class StreamState { PendingPlay = 0, PendingPause = 10, Paused = 11, Playing = 20, Finished = 30 };

/// A payload that visits its listeners one at a time. Each calls End when it is done, at once or frames later.
class Stream : public virtual IStream {
public:
    /// Moves on whichever run of this type is active on the bus that played it. Does nothing before the first play.
    void End() final { EndAction(); }
    /// Whether the listeners stay for the next run.
    virtual bool IsMultipleUse() const { return false; }

    StreamState State = StreamState::PendingPlay;

private:
    friend class StreamBus;

    Action EndAction;
    std::set<Bus::PositionKey> StreamedPositions;
};

/// Runs at most one stream of each type.
class StreamBus : public Bus {
public:
    StreamBus() : Bus(typeid(IStream)) {}

    /// Ignored while a run of the type is active.
    void Play(TypeKey type, std::shared_ptr<Stream> payload);
    /// Takes effect when the running listener ends.
    void Pause(TypeKey type);
    void Unpause(TypeKey type);
    void Stop(TypeKey type);

private:
    void ContinueWithNext(TypeKey type);
    void PlayNext(TypeKey type, Stream& payload);
    std::shared_ptr<Stream> GetPayload(TypeKey type) const;

    OrderedMap<TypeKey, std::shared_ptr<Stream>> _streamPayloads;
};

}  // namespace Kleb::Tavix::ServiceLocator
