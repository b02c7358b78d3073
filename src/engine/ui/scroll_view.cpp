/*
 * While a finger drags, OnDrag places the content directly from the finger's position, and
 * LateUpdate only measures how fast it moves. Once the finger is gone, LateUpdate hands that
 * velocity to Coast, which slows it down and brings the content back from beyond its ends. Limits
 * gives the permitted range of anchored positions to both, and to the normalized position.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/time/time.h"
#include "engine/ui/canvas.h"

namespace Engine {
namespace {

// How far, at most, the content can be pulled past its end, in its own units.
constexpr float kMaxStretch = 260;
// These are rates per second.
constexpr float kSpringBack = 14;
constexpr float kOverrunBrake = 30;
constexpr float kVelocitySmoothing = 20;
// Below this the content stops outright, as the decay alone would never bring the speed to zero.
constexpr float kRestingSpeed = 4;

}  // namespace

Rect ScrollView::Limits() const {
    // Every resting scroll view asks this every frame, and each world pose is a walk from the root: the content's
    // own rectangle, and most often the view's, come from the pose of the content's parent.
    const SceneObject* holder = content->Parent();
    const Pose parent = holder->WorldPose();
    const SceneObject* shown = viewport ? viewport.Get() : Object();
    const Pose viewPose = shown == holder ? parent : shown->WorldPose();
    const Rect view = parent.toWorld.Inverse().Bounds(viewPose.toWorld.Bounds(viewPose.rect));
    const Vec2 size = parent.Place(*content).rect.Size() * content->localScale;
    // Content smaller than the view rests where its pivot puts it.
    const Vec2 covered(std::max(size.x, view.Width()), std::max(size.y, view.Height()));
    // At the highest position the content's lower edge meets the view's, at the lowest the upper
    // edges meet. With a view from 0 to 400, content 1000 high, its pivot at the top and its
    // anchor at 400, the highest is 0 + 1000 - 400 = 600 and the lowest 600 - (1000 - 400) = 0.
    const Vec2 highest = view.min + covered * content->pivot - parent.AnchorOf(*content);
    return {highest - (covered - view.Size()), highest};
}

Vec2 ScrollView::NormalizedPosition() const {
    const Rect limits = Limits();
    Vec2 position(0);
    for (const int axis : {0, 1}) {
        // The highest position shows the content's bottom and counts as 0. In a range from 0 to
        // 600, a position of 150 gives 0.75. An axis without room to move stays at 0 and is not
        // divided by.
        if (limits.Size()[axis] > 0)
            position[axis] = (limits.max - content->anchoredPosition)[axis] / limits.Size()[axis];
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    const Vec2 target = Limits().At(1.0f - position);
    for (const int axis : {0, 1}) {
        if (Scrolls(axis)) content->anchoredPosition[axis] = target[axis];
    }
    StopMovement();
}

void ScrollView::Shift(Vec2 by) {
    content->anchoredPosition += by;
    _grabOffset += by;
    // Keeps LateUpdate from taking the shift for movement, which would change the velocity of a
    // drag and raise onValueChanged.
    _lastPosition += by;
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    // While one finger drags, a second one cannot take over.
    if (!content || std::exchange(_dragging, true)) return;
    _pointerId = event.pointerId;
    _grabOffset = content->anchoredPosition - ScreenToLocal(content->Parent(), event.position);
    StopMovement();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!_dragging || event.pointerId != _pointerId) return;
    const Rect limits = Limits();
    const Vec2 wanted = ScreenToLocal(content->Parent(), event.position) + _grabOffset;
    for (const int axis : {0, 1}) {
        if (!Scrolls(axis)) continue;
        const float inside = Clamp(wanted[axis], limits.min[axis], limits.max[axis]);
        const float excess = elastic ? wanted[axis] - inside : 0;
        // The pull gets stiffer with distance and stays below kMaxStretch: an excess of 260 moves
        // the content by about 87, one of 520 by 130. Without `elastic` the excess is 0.
        content->anchoredPosition[axis] = inside + excess * kMaxStretch / (2 * kMaxStretch + std::abs(excess));
    }
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    if (event.pointerId == _pointerId) _dragging = false;
}

void ScrollView::OnDisable() {
    // A disabled component is sent no OnEndDrag, so the drag has to end here.
    _dragging = false;
    StopMovement();
}

void ScrollView::Coast(int axis, const Rect& limits, float seconds) {
    float& position = content->anchoredPosition[axis];
    float& speed = velocity[axis];
    // The power makes the decay independent of the frame rate: two frames of half a second slow
    // the content as much as one of a second.
    speed = std::abs(speed) < kRestingSpeed ? 0 : speed * std::pow(deceleration, seconds);
    position += speed * seconds;
    const float inside = Clamp(position, limits.min[axis], limits.max[axis]);
    if (position == inside) return;
    // The spring only ever comes closer to the limit, so the last 0.1 is a jump.
    const bool settled = !elastic || std::abs(position - inside) < 0.1f;
    speed = settled ? 0 : speed * std::exp(-kOverrunBrake * seconds);
    position = settled ? inside : Lerp(inside, position, std::exp(-kSpringBack * seconds));
}

void ScrollView::LateUpdate() {
    const float seconds = Clock::FrameSeconds();
    if (!content || seconds <= 0) return;
    if (_dragging) {
        // Blends over several frames, a third of the way at 60 per second, so one uneven frame
        // does not decide the throw and a finger that rests before lifting lets the speed fade.
        velocity = Lerp(velocity, (content->anchoredPosition - _lastPosition) / seconds,
                        Clamp01(kVelocitySmoothing * seconds));
    } else {
        const Rect limits = Limits();
        for (const int axis : {0, 1}) {
            if (Scrolls(axis)) Coast(axis, limits, seconds);
        }
    }
    if (std::exchange(_lastPosition, content->anchoredPosition) != content->anchoredPosition)
        onValueChanged(NormalizedPosition());
}

}  // namespace Engine
