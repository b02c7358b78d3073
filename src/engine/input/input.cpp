/*
 * Gathers what the host reports about fingers, keys and text, and turns it into one frame's state
 * for the game to read. The reporting calls change only the finger list and the sets and text for
 * the next frame. BeginFrame then moves those in and rebuilds the touches, so it has to run before
 * the game reads the frame. Everything sits in one shared InputState, and nothing here takes a
 * lock.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/static.h"

namespace Engine {
namespace {

using KeySet = std::set<std::string, std::less<>>;

/// What the host has reported about a finger.
struct Finger {
    int hostId;
    Vec2 start;
    Vec2 position;
    std::optional<TouchPhase> ending;
    /// What the game saw last; nothing until it has seen the finger come down.
    std::optional<Touch> shown;
};

struct InputState {
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    KeySet pressed, released, nextPressed, nextReleased;
    std::string typed, nextTyped;
    bool focused = true;
};

InputState& State() { return Static<InputState>(); }

// Passes over fingers that have an ending, so a host id used again before the next frame means the
// new contact, not the one that is waiting to show its end.
Finger* FindDown(int hostId) {
    for (Finger& finger : State().fingers) {
        if (finger.hostId == hostId && !finger.ending) return &finger;
    }
    return nullptr;
}

// Gives the lowest id that no shown finger holds: with 0 and 2 taken, it is 1. BeginFrame stores
// each touch before it asks for the next, so two fingers landing together get different ids.
int FreeFingerId() {
    const auto taken = [](int id) {
        return std::ranges::any_of(State().fingers,
                                   [id](const Finger& f) { return f.shown && f.shown->fingerId == id; });
    };
    int id = 0;
    while (taken(id)) ++id;
    return id;
}

Touch NextTouch(const Finger& finger) {
    // A new finger shows where it landed, even if it has since moved or lifted. Down at (10, 10),
    // moved to (14, 10) and lifted within one frame gives Began at (10, 10), then Ended at (14,
    // 10) with a delta of (4, 0).
    if (!finger.shown) return {FreeFingerId(), TouchPhase::Began, finger.start};
    const Vec2 delta = finger.position - finger.shown->position;
    const TouchPhase phase = finger.ending.value_or(delta == Vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved);
    return {finger.shown->fingerId, phase, finger.position, delta};
}

/// What was reported for the next frame becomes this frame's. Most frames have no keys or text, and then the code of
/// the containers stays out of the frame.
template <class Container>
void TakeNext(Container& current, Container& next) {
    if (!current.empty() || !next.empty()) current = std::exchange(next, {});
}

}  // namespace

const std::vector<Touch>& Input::Touches() { return State().touches; }
bool Input::WasKeyPressed(std::string_view key) { return State().focused && State().pressed.contains(key); }
bool Input::WasKeyReleased(std::string_view key) { return State().focused && State().released.contains(key); }
const std::string& Input::TypedText() { return State().typed; }

bool Input::TakeKey(std::string_view key) { return State().pressed.erase(std::string(key)) > 0; }

void Input::PressFinger(int hostId, Vec2 position) {
    // A second press without a lift ends the old contact first, which keeps at most one finger
    // down for each host id.
    LiftFinger(hostId);
    State().fingers.push_back({hostId, position, position});
}

void Input::MoveFinger(int hostId, Vec2 position) {
    if (Finger* finger = FindDown(hostId)) finger->position = position;
}

void Input::LiftFinger(int hostId) {
    if (Finger* finger = FindDown(hostId)) finger->ending = TouchPhase::Ended;
}

void Input::CancelFingers() {
    for (Finger& finger : State().fingers) finger.ending = TouchPhase::Canceled;
}

void Input::PressKey(std::string key) {
    // Presses merge in a set but text adds up: three Backspaces in one frame are one press and
    // three '\b'.
    if (key == "Backspace") Type("\b");
    if (key == "Return") Type("\n");
    State().nextPressed.insert(std::move(key));
}

void Input::ReleaseKey(std::string key) { State().nextReleased.insert(std::move(key)); }

void Input::Type(std::string_view text) { State().nextTyped += text; }

void Input::BeginFrame(bool focused) {
    InputState& state = State();
    state.focused = focused;
    TakeNext(state.pressed, state.nextPressed);
    TakeNext(state.released, state.nextReleased);
    TakeNext(state.typed, state.nextTyped);
    state.touches.clear();
    for (Finger& finger : state.fingers) {
        finger.shown = NextTouch(finger);
        state.touches.push_back(*finger.shown);
    }
    // Ended fingers go only after their last touch has been copied out. The loop above has filled
    // `shown` for each finger, so it can be read here.
    std::erase_if(state.fingers, [](const Finger& finger) { return finger.shown->IsOver(); });
}

}  // namespace Engine
