#pragma once

#include <functional>
#include <memory>

#include "engine/core/delegate.h"
#include "engine/time/sequence.h"
#include "engine/tween/ease.h"

namespace Engine {

namespace Detail {
struct TweenState;
}

enum class Loop { Restart, Yoyo };

/// A handle on a running animation (tweens.h starts them). Dropping the handle does not stop it, and every operation
/// on a finished or empty one does nothing.
///
/// A tween runs on game time, also on inactive objects, and dies with its target. It reads its starting value when
/// its delay is over. Within a frame all values move first; then completions fire, oldest tween first.
class Tween {
public:
    static constexpr int kForever = -1;

    Tween() = default;
    /// Calls `begin` once when the delay is over, then `apply` each frame with the eased progress.
    Tween(const Tracked* target, float seconds, std::function<void()> begin, std::function<void(float)> apply);

    /// OutQuad unless set.
    const Tween& SetEase(Ease ease) const;
    const Tween& SetDelay(float seconds) const;
    /// `count` is the number of passes; a yoyo's way back is one.
    const Tween& SetLoops(int count, Loop loop = Loop::Restart) const;
    const Tween& OnStart(Action callback) const;
    const Tween& OnUpdate(Action callback) const;
    const Tween& OnComplete(Action callback) const;

    bool IsActive() const;
    /// Stops where it is, without the completion callback.
    void Kill() const;
    /// Jumps to the end and calls the completion callback now. An endless tween is left running.
    void Complete() const;
    /// Waits until it has completed or been killed.
    Wait operator co_await() const;

protected:
    friend class TweenChain;
    std::weak_ptr<Detail::TweenState> _state;
};

/// Tweens that play one after another or together, and end as one. Killing or completing the chain does the same to
/// its members. A member that is killed by its target drops out, and the chain still completes on time.
///
///     TweenChain(this).Append(Tweens::Scale(icon, 1.2f, 0.2f)).Join(Tweens::Fade(group, 0, 0.2f)).OnComplete(done);
class TweenChain : public Tween {
public:
    TweenChain() = default;
    explicit TweenChain(const Tracked* target);

    /// Starts after everything so far.
    const TweenChain& Append(const Tween& tween) const;
    /// Starts with the last appended one.
    const TweenChain& Join(const Tween& tween) const;
    const TweenChain& Insert(float atSeconds, const Tween& tween) const;
    const TweenChain& AppendCallback(Action callback) const;
};

namespace Tweens {

/// A target is exactly the object or component that a tween was started on: an object's tweens are those of its
/// placement, not those of its components.
void Kill(const Tracked* target);
void Complete(const Tracked* target);

/// For the frame loop.
void Update(bool paused);

}  // namespace Tweens
}  // namespace Engine
