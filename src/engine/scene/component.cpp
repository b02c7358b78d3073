/*
 * Records changes of a component's state in its flags, and passes their effects on to the World or
 * the sequences.
 */
#include "engine/scene/component.h"

#include "engine/scene/world.h"

namespace Engine {

Component::Component(const Component& other)
    : Tracked(other), _copy(other._copy), _enabled(other._enabled), _isVisual(other._isVisual) {}

void Component::SetEnabled(bool enabled) {
    if (std::exchange(_enabled, enabled) != enabled) World::Get().Refresh({this});
}

void Component::Destroy() { World::Get().DestroyLater(this); }

void Component::DestroyImmediately() { World::Get().DestroyNow(*this); }

void Component::Wake() {
    _asleep = false;
    // Sleep() sets only _asleep; until the component is also resting it still has its place, and
    // nothing needs to rejoin.
    if (std::exchange(_resting, false)) World::Get().Rejoin(*this);
}

void Component::StopAllSequences() {
    if (std::exchange(_hasSequences, false)) StopSequences(this);
}

}  // namespace Engine
