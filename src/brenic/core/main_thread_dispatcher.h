#pragma once

#include "brenic/brenic.h"
#include "engine/time/sequence.h"

namespace Kleb::Brenic {
namespace Tools::Misc::Internal {

/// Hands work from any thread to the main thread, which runs all that is queued once a frame. Work that is queued by
/// such work runs in the same frame.
class MainThreadDispatcher {
public:
    static void Init();

    static void Enqueue(Action action);
    static void Enqueue(Sequence sequence);
    /// The future tells of the action's end or its error, which is then not logged.
    static Future<> EnqueueAsync(Action action);
    /// Follows `task` from the main thread.
    static Future<> EnqueueAsync(Future<> task);

private:
    static void OnUpdate();
};

}  // namespace Tools::Misc::Internal

using Tools::Misc::Internal::MainThreadDispatcher;

}  // namespace Kleb::Brenic
