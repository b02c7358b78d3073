#include "plix/level/mechanisms/task_queue.h"

#include "engine/core/console.h"

namespace Plix {

void TaskQueue::Enqueue(Component* owner, Action task) {
    _tasks.push_back(std::move(task));
    // The first task runs before there is a handle, and may itself add to the queue.
    if (_isStarting || _runner.IsRunning()) return;
    _isStarting = true;
    _runner = owner->StartSequence(RunTasks());
    _isStarting = false;
}

Sequence TaskQueue::RunTasks() {
    while (!_tasks.empty()) {
        const Action task = std::move(_tasks.front());
        _tasks.pop_front();
        Guarded(task);
        co_await NextFrame();
    }
}

}  // namespace Plix
