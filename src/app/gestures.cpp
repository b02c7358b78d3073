#include "app/gestures.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/runtime/application.h"
#include "engine/runtime/device.h"
#include "engine/time/time.h"

namespace App {
namespace {

using namespace Engine;

constexpr int kFirstFinger = 1 << 24;
constexpr float kTapSeconds = 0.04f;
/// From the middle of a pinch to a finger at their widest, as a share of the screen's shorter side, so that on a
/// wide screen too the fingers start on the picture.
constexpr float kWidestSpread = 0.35f;

struct Stroke {
    Vec2 from;
    Vec2 to;
};

Sequence MoveFingers(std::vector<Stroke> strokes, float seconds) {
    const auto forEach = [&](auto act) {
        for (int i = 0; i < std::ssize(strokes); ++i) act(kFirstFinger + i, strokes[i]);
    };
    forEach([](int id, Stroke stroke) { Input::PressFinger(id, stroke.from); });
    co_await NextFrame();
    float elapsed = 0;
    do {
        elapsed += Clock::FrameSeconds();
        const float t = seconds > 0 ? Clamp01(elapsed / seconds) : 1;
        forEach([t](int id, Stroke stroke) { Input::MoveFinger(id, Lerp(stroke.from, stroke.to, t)); });
        co_await NextFrame();
    } while (elapsed < seconds);
    forEach([](int id, Stroke) { Input::LiftFinger(id); });
    // One frame shows the lift, and the next shows what came of it.
    co_await NextFrame();
    co_await NextFrame();
}

}  // namespace

Sequence Gestures::Drag(Vec2 from, Vec2 to, float seconds) { return MoveFingers({{from, to}}, seconds); }

Sequence Gestures::Tap(Vec2 point) { return Drag(point, point, kTapSeconds); }

Sequence Gestures::Pinch(Vec2 center, float factor, float seconds) {
    const Vec2 size = Screen::Get().Size();
    const Vec2 start(kWidestSpread * std::min(size.x, size.y) / std::max(factor, 1.0f), 0);
    return MoveFingers({{center - start, center - start * factor}, {center + start, center + start * factor}}, seconds);
}

Sequence Gestures::PressKey(std::string key) {
    Input::PressKey(key);
    co_await NextFrame();
    Input::ReleaseKey(key);
    co_await NextFrame();
}

Sequence Gestures::Background(float seconds) {
    Application::Leave();
    co_await NextFrame();
    const Wait away = WaitForSecondsRealtime(seconds);
    if (Clock::IsVirtual()) Clock::Skip(seconds);
    co_await away;
    Application::ComeBack();
    co_await NextFrame();
}

}  // namespace App
