#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/time/sequence.h"
#include "tavix/tavix.h"

namespace Kleb::Tavix::View {

class Viewer;

/// Runs the opening and closing of one view, and reports their progress from 0, closed, to 1, open.
/// Either phase can turn the other round at any point. Must be owned by a shared_ptr.
class ViewOperator : public Tracked, public std::enable_shared_from_this<ViewOperator> {
public:
    Event<> OnStartedOpening;
    Event<> OnCompletedOpening;
    Event<> OnStartedClosing;
    Event<> OnCompletedClosing;
    Event<float> WhileOpening;
    Event<float> WhileClosing;
    /// The lengths of a whole opening and closing, in seconds of game time.
    float OpeningDuration = 0;
    float ClosingDuration = 0;

    void Open(Viewer& viewer);
    void Close(Viewer& viewer);
    void CloseImmediately();

    // For the viewer and the controller.

    /// Runs once when a closing is complete.
    Event<> ResetViewAction;
    /// Set while the view waits in the viewer's queue.
    Action leaveQueue;

private:
    void Interrupt();
    void Start(Viewer& viewer, bool opening);
    Sequence Animate(std::shared_ptr<ViewOperator> keptAlive, bool opening, int run);
    void CompleteClosing();

    float _progress = 0;
    SequenceHandle _updateViewCoroutine;
    /// Counts the phases, so that one which a listener has interrupted knows not to go on.
    int _run = 0;
};

}  // namespace Kleb::Tavix::View
