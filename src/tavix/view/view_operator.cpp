/*
 * Drives one view through its phases. Each phase begins with Interrupt, which raises _run, and a
 * phase whose own number no longer matches stops. Both ways of closing end in CompleteClosing.
 */
#include "tavix/view/view_operator.h"

#include "engine/time/time.h"
#include "tavix/tools/safe_listener_extensions.h"
#include "tavix/view/viewer.h"

namespace Kleb::Tavix::View {

using Tools::SafeListenerExtensions::SafeInvoke;

void ViewOperator::Open(Viewer& viewer) { Start(viewer, true); }

void ViewOperator::Close(Viewer& viewer) { Start(viewer, false); }

void ViewOperator::Interrupt() {
    ++_run;
    _updateViewCoroutine.Stop();
    std::exchange(leaveQueue, nullptr)();
}

void ViewOperator::Start(Viewer& viewer, bool opening) {
    // Keeps the operator alive should a listener drop the last other reference.
    const auto self = shared_from_this();
    Interrupt();
    const int run = _run;
    SafeInvoke(opening ? OnStartedOpening : OnStartedClosing);
    if (run != _run) return;
    const SequenceHandle started = viewer.StartSequence(Animate(self, opening, run));
    // A listener may have begun a newer phase meanwhile, whose handle must not be overwritten.
    if (run == _run) _updateViewCoroutine = started;
}

Sequence ViewOperator::Animate(std::shared_ptr<ViewOperator>, bool opening, int run) {
    const float duration = opening ? OpeningDuration : ClosingDuration;
    const auto report = [&](float done) {
        _progress = opening ? done : 1 - done;
        SafeInvoke(opening ? WhileOpening : WhileClosing, _progress);
        return run == _run;
    };
    // A closing that takes over at progress 0.25 starts with 0.75 done, so of 2 seconds only 0.5
    // remain.
    const float done = opening ? _progress : 1 - _progress;
    if (!report(done)) co_return;
    for (float elapsed = done * duration + Time::DeltaTime(); elapsed < duration; elapsed += Time::DeltaTime()) {
        co_await NextFrame();
        if (!report(elapsed / duration)) co_return;
    }
    if (!report(1)) co_return;
    // Forgotten before the last listeners run, so that one which starts a new phase does not stop
    // this sequence under itself.
    _updateViewCoroutine = {};
    opening ? SafeInvoke(OnCompletedOpening) : CompleteClosing();
}

void ViewOperator::CloseImmediately() {
    const auto self = shared_from_this();
    Interrupt();
    SafeInvoke(OnStartedClosing);
    _progress = 0;
    SafeInvoke(WhileClosing, 0);
    CompleteClosing();
}

void ViewOperator::CompleteClosing() {
    SafeInvoke(OnCompletedClosing);
    // Comes after OnCompletedClosing, whose listeners may still need the view. Emptied before the
    // call, so each action runs once.
    std::exchange(ResetViewAction, {})();
}

}  // namespace Kleb::Tavix::View
