#include "engine/input/window_input.h"

#include <utility>

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/runtime/application.h"
#include "engine/runtime/device.h"

namespace Engine {
namespace {

// Real fingers have ids from 0 up.
constexpr int kMouseFinger = -1;
constexpr int kLeftPinchFinger = -2;
constexpr int kRightPinchFinger = -3;

// Distances from the middle of the pinch to a finger, as shares of the screen's width.
constexpr float kStartSpread = 0.16f;
constexpr float kMinSpread = 0.03f;
constexpr float kMaxSpread = 0.3f;
constexpr float kSpreadPerNotch = 0.035f;
/// The share of the pending turn that is acted out in one frame.
constexpr float kPinchResponse = 0.3f;
constexpr int kFramesBeforeLifting = 6;

}  // namespace

void WindowInput::Poll() {
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
    ContinuePinch();
}

void WindowInput::Sleep(std::chrono::steady_clock::time_point until) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    // The event stays in the queue for the next Poll.
    if (left.count() > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(left.count()));
}

void WindowInput::Interrupt() {
    // The window system's queue takes events from any thread, and wakes the thread that waits on it; Poll drops this
    // one.
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}

void WindowInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return Application::Quit();
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) SetMinimized(true);
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) SetMinimized(false);
            return;
        case SDL_MOUSEMOTION:
            _pointer = Display::Get().WindowToScreen({event.motion.x, event.motion.y});
            return Input::MoveFinger(kMouseFinger, _pointer);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return;
            _mouseDown = event.type == SDL_MOUSEBUTTONDOWN;
            _pointer = Display::Get().WindowToScreen({event.button.x, event.button.y});
            return _mouseDown ? Input::PressFinger(kMouseFinger, _pointer) : Input::LiftFinger(kMouseFinger);
        case SDL_MOUSEWHEEL:
            if (!_mouseDown) _pendingNotches += event.wheel.preciseY;
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return HandleTouch(event);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return HandleKey(event);
        case SDL_TEXTINPUT:
            return Input::Type(event.text.text);
        default:
            return;
    }
}

void WindowInput::HandleKey(const SDL_Event& event) {
    const SDL_Keycode key = event.key.keysym.sym;
    if (event.type == SDL_KEYUP) return Input::ReleaseKey(SDL_GetKeyName(key));
    // Holding Backspace goes on erasing.
    if (!event.key.repeat || key == SDLK_BACKSPACE) Input::PressKey(SDL_GetKeyName(key));
}

void WindowInput::HandleTouch(const SDL_Event& event) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(Display::Get().Window(), &width, &height);
    const Vec2 point = Display::Get().WindowToScreen(Vec2(event.tfinger.x, event.tfinger.y) * Vec2(width, height));
    const auto id = static_cast<int>(event.tfinger.fingerId & 0xFFFFFF);
    if (event.type == SDL_FINGERDOWN) Input::PressFinger(id, point);
    Input::MoveFinger(id, point);
    if (event.type == SDL_FINGERUP) Input::LiftFinger(id);
}

void WindowInput::SetMinimized(bool minimized) {
    if (std::exchange(_minimized, minimized) != minimized) minimized ? Application::Leave() : Application::ComeBack();
}

void WindowInput::ContinuePinch() {
    const float width = Screen::Get().Size().x;
    const bool turning = std::abs(_pendingNotches) > 0.05f;
    _idleFrames = turning ? 0 : _idleFrames + 1;
    if (!_pinching) {
        if (!turning) return;
        _pinching = true;
        _pinchSpread = kStartSpread;
        // Both fingers must come down on the screen.
        const float margin = (kStartSpread + kMinSpread) * width;
        _pinchCenter = {Clamp(_pointer.x, margin, width - margin), _pointer.y};
        Input::PressFinger(kLeftPinchFinger, _pinchCenter - Vec2(_pinchSpread * width, 0));
        Input::PressFinger(kRightPinchFinger, _pinchCenter + Vec2(_pinchSpread * width, 0));
        return;
    }
    const float notches = turning ? Clamp(_pendingNotches * kPinchResponse, -1, 1) : 0;
    _pendingNotches -= notches;
    _pinchSpread = Clamp(_pinchSpread + notches * kSpreadPerNotch, kMinSpread, kMaxSpread);
    Input::MoveFinger(kLeftPinchFinger, _pinchCenter - Vec2(_pinchSpread * width, 0));
    Input::MoveFinger(kRightPinchFinger, _pinchCenter + Vec2(_pinchSpread * width, 0));
    // Fingers that have run out of room lift, and come down again if the wheel is still turning.
    if (_idleFrames < kFramesBeforeLifting && _pinchSpread > kMinSpread && _pinchSpread < kMaxSpread) return;
    _pinching = false;
    Input::LiftFinger(kLeftPinchFinger);
    Input::LiftFinger(kRightPinchFinger);
}

}  // namespace Engine
