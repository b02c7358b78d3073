/*
 * Sets up the canvas from the context's properties and decides when a view may open. Views on top
 * start at once, while the others follow a shared stream by priority. A view's turn lasts until
 * its ResetViewAction ends the stream.
 */
#include "tavix/view/viewer.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "tavix/servicelocator/context_extensions.h"
#include "tavix/view/view_operator.h"

namespace Kleb::Tavix::View {
namespace {

using namespace ServiceLocator::ContextExtensions;
using ServiceLocator::StreamState;

constexpr Vec2 kStandardResolution{375, 667};
constexpr Vec2 kNarrowResolution{375, 813};

}  // namespace

void Viewer::OnCreate() { Object()->GetOrAddComponent<Canvas>(); }

void Viewer::Initialize() {
    const auto& properties = Resolve<ViewerProperties>(this);
    auto* canvas = Object()->GetOrAddComponent<Canvas>();
    // A camera-space canvas always hangs before the main camera; a context that names none is set up wrongly.
    Resolve<Camera>(this);
    canvas->space = Canvas::Space::Camera;
    canvas->overrideSorting = properties.overrideSorting;
    canvas->sortingOrder = properties.sortingOrder;
    canvas->expand = true;
    canvas->referenceResolution =
        properties.referenceScreen == ReferenceScreen::Narrow9195 ? kNarrowResolution : kStandardResolution;
    canvas->Fit();
    Object()->GetOrAddComponent<CanvasGroup>()->blocksRaycasts = properties.hasRaycaster;
    rectTransform = Object();
}

void Viewer::Open(const std::shared_ptr<ViewOperator>& viewOperator, bool isOnTop, int priority) {
    if (isOnTop) return viewOperator->Open(*this);

    // Captures a plain pointer, because the operator stores this callback in leaveQueue and a
    // shared one would keep it alive through itself.
    const ServiceLocator::Callback<ViewStream> takeTurn(viewOperator.get(), [this, view = viewOperator.get()] {
        // Cleared first, or opening would call it through Interrupt and withdraw the callback that
        // is running.
        view->leaveQueue = nullptr;
        view->ResetViewAction += [stream = _stream] { stream->End(); };
        view->Open(*this);
    });
    // Set before the stream is played, since taking the turn clears it.
    viewOperator->leaveQueue = {this, [this, takeTurn] { UnfollowStream<ViewStream>(this, takeTurn); }};
    FollowStream<ViewStream>(this, takeTurn, priority);
    // Only an idle stream needs starting; otherwise the view waits behind the current one.
    if (_stream->State == StreamState::PendingPlay || _stream->State == StreamState::Finished)
        PlayStream(this, _stream);
}

}  // namespace Kleb::Tavix::View
