#pragma once

#include "engine/core/workers.h"
#include "engine/math/math.h"

union SDL_Event;

namespace Engine {

/// Makes a desktop window behave like a phone. The mouse is a finger, the wheel a pinch at the pointer, Escape the
/// back key; minimising sends the application to the background, and closing asks it to quit. The main thread rests in
/// it between frames, so that the window's events wake it.
class WindowInput : public Sleeper {
public:
    /// Once before each frame.
    void Poll();

    void Sleep(std::chrono::steady_clock::time_point until) override;
    void Interrupt() override;

private:
    void Handle(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void HandleTouch(const SDL_Event& event);
    void SetMinimized(bool minimized);
    void ContinuePinch();

    Vec2 _pointer{0};
    bool _mouseDown = false;
    bool _minimized = false;

    bool _pinching = false;
    Vec2 _pinchCenter{0};
    float _pinchSpread = 0;
    /// Notches of the wheel that the fingers have yet to act out.
    float _pendingNotches = 0;
    int _idleFrames = 0;
};

}  // namespace Engine
