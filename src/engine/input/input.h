#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger in one frame, in screen pixels from the bottom left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};
    /// Since the previous frame.
    Vec2 deltaPosition{0};

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// The fingers and keys of this frame. A finger shows as Began for one frame and as Ended for one frame, however short
/// the touch.
namespace Input {

/// The phone's back key. Other keys are named "A", "1", "Space", "Return", "Backspace", "Left" and so on.
constexpr std::string_view kBackKey = "Escape";

const std::vector<Touch>& Touches();
bool WasKeyPressed(std::string_view key);
bool WasKeyReleased(std::string_view key);
/// The two above see nothing while the application lacks the focus. This one is for the system object that has it:
/// it sees the press, and hides it from whoever asks later.
bool TakeKey(std::string_view key);
/// What was typed in this frame; a backspace is '\b' and a return '\n'.
const std::string& TypedText();

// The rest is for the host, whose reports show from the next frame on.

void PressFinger(int hostId, Vec2 position);
void MoveFinger(int hostId, Vec2 position);
void LiftFinger(int hostId);
void CancelFingers();
void PressKey(std::string key);
void ReleaseKey(std::string key);
void Type(std::string_view text);

void BeginFrame(bool focused);

}  // namespace Input
}  // namespace Engine
