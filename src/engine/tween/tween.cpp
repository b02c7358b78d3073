/*
 * Plays timed changes of values, alone or in chains. A Tween is a weak handle on a state that the
 * shared list owns, so dropping the handle stops nothing, and changes through a handle whose state
 * is no longer active do nothing. Each Update first seeks the tweens outside chains to their new
 * times, then ends those that arrived, and lastly removes the dead. A chain is a tween without a
 * curve of its own that seeks its members along its time.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/core/static.h"
#include "engine/time/time.h"

namespace Engine {

struct Detail::TweenState {
    Ref<const Tracked> target;
    std::function<void()> begin;
    std::function<void(float)> apply;
    Action onStart;
    Action onUpdate;
    Action onComplete;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    Loop loop = Loop::Restart;
    bool realTime = false;

    // Counts from the start of the delay, not from its end.
    double elapsed = 0;
    bool begun = false;
    // At the end but not yet ended: Seek sets it, and FinishIfArrived then kills the tween and
    // calls back.
    bool arrived = false;
    bool dead = false;

    // A chain has members instead of `apply`. It moves them along its own time.
    std::vector<std::shared_ptr<TweenState>> members;
    // Where in the chain's time Join places a member.
    float lastAppendedAt = 0;
    int pass = 0;
    bool inChain = false;

    bool IsActive() const { return !dead && !target.IsExpired(); }
    bool IsEndless() const { return loops < 0; }
    // The delay counts once: 1 s of delay and three passes of 2 s make 7. An endless tween counts
    // as one pass.
    float Length() const { return delay + duration * static_cast<float>(std::max(loops, 1)); }

    void Seek(double time);
    void SeekMembers(int newPass, double time);
    void FinishIfArrived();
    void Kill();
};

namespace {

using Detail::TweenState;
using TweenList = std::vector<std::shared_ptr<TweenState>>;

// Frame times are inexact; without this slack a tween of whole frames could take one more.
constexpr double kTimeSlack = 1e-5;

struct TweensState {
    TweenList tweens;
    /// The list of an update, kept between frames so that an update does not allocate one.
    TweenList moving;
};

TweensState& State() { return Static<TweensState>(); }

TweenList& All() { return State().tweens; }

template <class F>
void WithState(const std::weak_ptr<TweenState>& handle, F change) {
    if (const auto state = handle.lock(); state && state->IsActive()) change(*state);
}

// A list of its own, since completing these runs callbacks that may add tweens. Null finds
// nothing, rather than all tweens without a target.
TweenList TweensOf(const Tracked* target) {
    TweenList found;
    for (const auto& tween : All()) {
        if (target && tween->IsActive() && tween->target.Get() == target) found.push_back(tween);
    }
    return found;
}

void CompleteNow(TweenState& tween) {
    if (tween.IsEndless()) return;
    tween.Seek(tween.Length());
    tween.FinishIfArrived();
}

}  // namespace

void TweenState::Seek(double time) {
    elapsed = time;
    if (!IsActive() || arrived || time + kTimeSlack < delay) return;
    // Marked before the callback, so that a Seek from within it cannot start the tween twice.
    if (!std::exchange(begun, true)) {
        Guarded(onStart);
        if (begin && IsActive()) Guarded(begin);
    }
    // Without a duration the tween arrives on its first Seek past the delay, even if endless,
    // which also avoids dividing by zero below.
    arrived = !(duration > 0) || (!IsEndless() && time + kTimeSlack >= Length());
    const double passes = arrived ? std::max(loops, 1) : std::max(time - delay, 0.0) / duration;
    // With a duration of 2 and three loops, time 5 is 2.5 passes: pass 2 at t = 0.5. On arrival
    // the 3 passes become pass 2 at t = 1, not pass 3 at t = 0.
    const int current = static_cast<int>(passes) - (arrived ? 1 : 0);
    auto t = static_cast<float>(passes - current);
    if (loop == Loop::Yoyo && current % 2 == 1) t = 1 - t;
    if (apply && IsActive()) Guarded([&] { apply(Evaluate(ease, t)); });
    // The members get the time before easing, so the ease of a chain has no effect on them.
    SeekMembers(current, t * duration);
    if (IsActive()) Guarded(onUpdate);
}

void TweenState::SeekMembers(int newPass, double time) {
    const bool wrapped = std::exchange(pass, newPass) != newPass;
    for (const auto& member : TweenList(members)) {
        // The last frame may have left members short of their ends, so they go there before the
        // next pass begins.
        if (wrapped && loop == Loop::Restart) member->Seek(duration);
        // Seek passes over members that have arrived. They must move again in a new pass, and in a
        // Yoyo chain also when time runs back over them.
        if (wrapped || loop == Loop::Yoyo) member->arrived = false;
        const bool wasThere = member->arrived;
        member->Seek(time);
        // A looping chain plays its members again, so they call back without ending.
        if (loops != 1 && member->arrived && !wasThere && member->IsActive()) Guarded(member->onComplete);
    }
}

// Members end before their chain, so their callbacks come first. Each turn asks again whether the
// chain is active, because a member's callback may have killed it.
void TweenState::FinishIfArrived() {
    for (const auto& member : TweenList(members)) {
        if (loops == 1 && IsActive()) member->FinishIfArrived();
    }
    if (!arrived || !IsActive()) return;
    // Dead before the callback, so that the handle already reads as inactive within it.
    Kill();
    Guarded(onComplete);
}

// Calls nothing back and only marks the states. Update takes them off the list, so killing is
// possible while a list is being walked.
void TweenState::Kill() {
    dead = true;
    for (const auto& member : members) member->Kill();
}

Tween::Tween(const Tracked* target, float seconds, std::function<void()> begin, std::function<void(float)> apply) {
    const auto state = All().emplace_back(std::make_shared<TweenState>());
    state->target = target;
    // Negative and NaN durations become 0, as the comparison is false for both.
    state->duration = seconds > 0 ? seconds : 0;
    state->begin = std::move(begin);
    state->apply = std::move(apply);
    // The clock is chosen once, here, whereas Update asks the target in each paused frame whether
    // it may run.
    state->realTime = target && target->RunsWhilePaused();
    _state = state;
}

const Tween& Tween::SetEase(Ease ease) const {
    WithState(_state, [&](TweenState& state) { state.ease = ease; });
    return *this;
}

const Tween& Tween::SetDelay(float seconds) const {
    WithState(_state, [&](TweenState& state) { state.delay = seconds > 0 ? seconds : 0; });
    return *this;
}

const Tween& Tween::SetLoops(int count, Loop loop) const {
    WithState(_state, [&](TweenState& state) {
        state.loops = count;
        state.loop = loop;
    });
    return *this;
}

const Tween& Tween::OnStart(Action callback) const {
    WithState(_state, [&](TweenState& state) { state.onStart = callback; });
    return *this;
}

const Tween& Tween::OnUpdate(Action callback) const {
    WithState(_state, [&](TweenState& state) { state.onUpdate = callback; });
    return *this;
}

const Tween& Tween::OnComplete(Action callback) const {
    WithState(_state, [&](TweenState& state) { state.onComplete = callback; });
    return *this;
}

bool Tween::IsActive() const {
    const auto state = _state.lock();
    return state && state->IsActive();
}

void Tween::Kill() const {
    WithState(_state, [](TweenState& state) { state.Kill(); });
}

void Tween::Complete() const { WithState(_state, CompleteNow); }

// Also resumes when the tween is killed or its target is destroyed, not only when it completes.
Wait Tween::operator co_await() const {
    return WaitUntil([self = *this] { return !self.IsActive(); });
}

TweenChain::TweenChain(const Tracked* target) : Tween(target, 0, nullptr, nullptr) {}

const TweenChain& TweenChain::Insert(float atSeconds, const Tween& tween) const {
    WithState(_state, [&](TweenState& chain) {
        const auto member = tween._state.lock();
        if (!member) return;
        // From now on Update leaves it to the chain, which would otherwise move it a second time.
        member->inChain = true;
        // A tween with a delay of 0.5 inserted at 2 starts at 2.5. Its delay and loops must be set
        // beforehand: SetDelay would overwrite this sum, and the chain takes the length only once,
        // below.
        member->delay += atSeconds;
        chain.members.push_back(member);
        chain.duration = std::max(chain.duration, member->Length());
    });
    return *this;
}

const TweenChain& TweenChain::Append(const Tween& tween) const {
    // After appending 1 s and then 2 s, this is 1, so a tween joined next starts together with the
    // second one.
    WithState(_state, [](TweenState& chain) { chain.lastAppendedAt = chain.duration; });
    return Join(tween);
}

const TweenChain& TweenChain::Join(const Tween& tween) const {
    WithState(_state, [&](TweenState& chain) { Insert(chain.lastAppendedAt, tween); });
    return *this;
}

// The callback runs as the member starts, so that the members after it begin from whatever it has set.
const TweenChain& TweenChain::AppendCallback(Action callback) const {
    return Append(Tween(nullptr, 0, {}, [callback = std::move(callback)](float) { callback(); }));
}

void Tweens::Kill(const Tracked* target) {
    for (const auto& tween : TweensOf(target)) tween->Kill();
}

void Tweens::Complete(const Tracked* target) {
    for (const auto& tween : TweensOf(target)) CompleteNow(*tween);
}

void Tweens::Update(bool paused) {
    // A copy, because callbacks start further tweens. Those first move in the next frame. The update takes the kept
    // buffer, so that one run from a callback cannot write into the list being walked.
    TweenList tweens = std::move(State().moving);
    tweens.assign(All().begin(), All().end());
    for (const auto& tween : tweens) {
        // An expired tween must be marked dead, or it would stay in the list, which drops only
        // dead ones.
        if (tween->target.IsExpired()) tween->Kill();
        if (tween->dead || tween->inChain) continue;
        if (paused && !(tween->target && tween->target->RunsWhilePaused())) continue;
        tween->Seek(tween->elapsed + (tween->realTime ? Clock::FrameSeconds() : Time::DeltaTime()));
    }
    // A second walk, so that the completion callbacks run after the tweens have moved for this
    // frame.
    for (const auto& tween : tweens) {
        if (!tween->inChain) tween->FinishIfArrived();
    }
    std::erase_if(All(), [](const auto& tween) { return tween->dead; });
    // Lets go of the dead states now instead of holding them in the kept buffer until the next
    // update.
    tweens.clear();
    State().moving = std::move(tweens);
}

}  // namespace Engine
