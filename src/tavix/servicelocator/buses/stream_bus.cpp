/*
 * Plays a stream to its listeners one after another. Play stores the payload and hands it to
 * PlayNext, which calls a single listener; that listener's End comes back through EndAction to
 * ContinueWithNext, which goes on, parks the stream or does nothing, depending on the payload's
 * State. When no unvisited listener is left, the run is removed.
 */
#include "tavix/servicelocator/buses/stream_bus.h"

#include "tavix/tools/safe_listener_extensions.h"

namespace Kleb::Tavix::ServiceLocator {

std::shared_ptr<Stream> StreamBus::GetPayload(TypeKey type) const {
    return _streamPayloads.contains(type) ? _streamPayloads.at(type) : nullptr;
}

void StreamBus::Play(TypeKey type, std::shared_ptr<Stream> payload) {
    if (GetPayload(type)) return;
    payload->State = StreamState::Playing;
    payload->EndAction = {this, [this, type] { ContinueWithNext(type); }};
    payload->StreamedPositions.clear();
    // Stored before PlayNext, because a listener that ends at once leads to ContinueWithNext,
    // which looks the payload up here.
    _streamPayloads[type] = payload;
    PlayNext(type, *payload);
}

void StreamBus::PlayNext(TypeKey type, Stream& payload) {
    for (const auto& [key, listener] : SortedListeners(type)) {
        // The walk starts from the front each time; insert fails for a key already visited, so the
        // first new one is called.
        if (!payload.StreamedPositions.insert(key).second) continue;
        Tools::SafeListenerExtensions::TryCall(listener, payload);
        return;
    }
    payload.State = StreamState::Finished;
    Stop(type);
}

void StreamBus::ContinueWithNext(TypeKey type) {
    const auto payload = GetPayload(type);
    if (!payload || payload->State == StreamState::Paused) return;
    if (payload->State == StreamState::Playing) return PlayNext(type, *payload);
    if (payload->State != StreamState::PendingPause) throw std::logic_error("Invalid stream state for continuation");
    payload->State = StreamState::Paused;
}

void StreamBus::Pause(TypeKey type) {
    const auto payload = GetPayload(type);
    if (payload && payload->State == StreamState::Playing) payload->State = StreamState::PendingPause;
}

void StreamBus::Unpause(TypeKey type) {
    const auto payload = GetPayload(type);
    if (!payload || (payload->State != StreamState::Paused && payload->State != StreamState::PendingPause)) return;
    // From PendingPause the current listener is still running and its End will move on, so only a
    // stream that is really Paused needs a push.
    if (std::exchange(payload->State, StreamState::Playing) == StreamState::Paused) PlayNext(type, *payload);
}

void StreamBus::Stop(TypeKey type) {
    const auto payload = GetPayload(type);
    if (!payload) return;
    _streamPayloads.erase(type);
    if (!payload->IsMultipleUse()) RemoveAllListeners(type);
}

}  // namespace Kleb::Tavix::ServiceLocator
