/*
 * Passes work from other threads to the main thread's frame update. Enqueue stores an action under
 * the lock and wakes the main thread; OnUpdate, hooked up by Init, runs the actions in the order
 * they came. The other overloads wrap their work into such an action.
 */
#include "brenic/core/main_thread_dispatcher.h"

#include <deque>
#include <mutex>

#include "brenic/core/base_mono_manager.h"
#include "brenic/core/coroutine_manager.h"
#include "brenic/core/listener_control_extensions.h"
#include "engine/core/workers.h"

namespace Kleb::Brenic::Tools::Misc::Internal {
namespace {

struct ExecutionQueue {
    // Recursive, because the actions run under the lock and may queue more.
    std::recursive_mutex mutex;
    std::deque<Action> actions;
};

void Complete(const Future<>& result, const Action& work) {
    try {
        work();
    } catch (...) {
        // The error goes into the future and no further, so SafeInvoke sees a normal return.
        return result.Reject(std::current_exception());
    }
    result.Resolve();
}

}  // namespace

void MainThreadDispatcher::Init() { BaseMonoManager::AddUpdateListener(&OnUpdate); }

void MainThreadDispatcher::Enqueue(Action action) {
    auto& queue = Static<ExecutionQueue>();
    {
        const std::lock_guard lock(queue.mutex);
        queue.actions.push_back(std::move(action));
    }
    // The phone's answers come this way; a game that rests while away takes them at once.
    Engine::WakeMainThread();
}

void MainThreadDispatcher::Enqueue(Sequence sequence) {
    // Through the shared pointer the const lambda can move the sequence out, so the action is good
    // for one run.
    Enqueue([kept = std::make_shared<Sequence>(std::move(sequence))] { CoroutineManager::Invoke(std::move(*kept)); });
}

Future<> MainThreadDispatcher::EnqueueAsync(Action action) {
    const Future<> result;
    Enqueue([result, action = std::move(action)] { Complete(result, action); });
    return result;
}

Future<> MainThreadDispatcher::EnqueueAsync(Future<> task) {
    const Future<> result;
    Enqueue([=] { task.Then([result](const Future<>& done) { Complete(result, [&] { done.Get(); }); }); });
    return result;
}

void MainThreadDispatcher::OnUpdate() {
    auto& queue = Static<ExecutionQueue>();
    const std::lock_guard lock(queue.mutex);
    while (!queue.actions.empty()) {
        // Taken off the queue before it runs, since the action may push more onto the same deque.
        // The lock is held throughout, so Enqueue on another thread waits for the pass to end.
        const Action action = std::move(queue.actions.front());
        queue.actions.pop_front();
        SafeInvoke(action);
    }
}

}  // namespace Kleb::Brenic::Tools::Misc::Internal
