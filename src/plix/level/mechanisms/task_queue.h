#pragma once

#include <deque>

#include "engine/scene/component.h"
#include "plix/plix.h"

namespace Plix {

/// Spreads work over the frame loop: the first task runs at once, and each further one a frame after the last.
class TaskQueue {
public:
    /// `owner` is the component that holds this queue.
    void Enqueue(Component* owner, Action task);
    void Clear() { _tasks.clear(); }

private:
    Sequence RunTasks();

    std::deque<Action> _tasks;
    SequenceHandle _runner;
    bool _isStarting = false;
};

}  // namespace Plix
