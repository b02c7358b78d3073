/*
 * Takes a view from spawning to despawning. A non-null viewOperator marks the controller as busy:
 * Prepare creates it together with the view, and Reset, run by the operator's ResetViewAction,
 * clears both. All listeners are attached before the viewer is asked to open, since a view on top
 * starts at once.
 */
#include "tavix/view/view_controller.h"

#include "engine/ui/node.h"
#include "tavix/view/safe_area_adjuster.h"

namespace Kleb::Tavix::View {

void BaseViewController::Open(bool isOnTop, int priority) {
    if (viewOperator) return;
    if (hasSafeArea()) safeAreaRect = CreateSafeArea();
    Prepare(safeAreaRect ? safeAreaRect : viewer->rectTransform);
    viewer->Open(std::shared_ptr(viewOperator), isOnTop, priority);
}

void BaseViewController::Open(BaseViewController& parentViewController, SceneObject* parentTransform) {
    if (viewOperator) return;
    if (!parentViewController.viewOperator) throw std::logic_error("A view cannot be opened inside a closed one");
    Prepare(parentTransform);
    // Registered already here, because a closing parent calls CloseImmediately on the operator and
    // bypasses Close. If Close adds it again, the second Reset finds no operator and returns.
    viewOperator->ResetViewAction += {&_lifetime, [this] { Reset(); }};
    _parentOperator = parentViewController.viewOperator;
    parentViewController.viewOperator->OnCompletedClosing += {viewOperator.get(), &ViewOperator::CloseImmediately};
    viewer->Open(std::shared_ptr(viewOperator), true, 0);
}

void BaseViewController::Prepare(SceneObject* parent) {
    SpawnView(parent);
    // Must exist before Build, which sets it up.
    viewOperator = std::make_shared<ViewOperator>();
    Build();
    viewOperator->OnStartedOpening += {&_lifetime, [this] { _isOpen = true; }};
    viewOperator->OnCompletedClosing += {&_lifetime, [this] { _isOpen = false; }};
}

void BaseViewController::Close() {
    if (!viewOperator) return;
    viewOperator->ResetViewAction += {&_lifetime, [this] { Reset(); }};
    viewOperator->Close(*viewer);
}

void BaseViewController::Reset() {
    if (!viewOperator) return;
    // The parent may be gone already, in which case there is nothing to detach from.
    if (const auto parent = std::exchange(_parentOperator, {}).lock()) {
        parent->OnCompletedClosing -= {viewOperator.get(), &ViewOperator::CloseImmediately};
    }
    // The view may sit inside the safe area, so it goes back to its source before that is
    // destroyed.
    DespawnView();
    if (safeAreaRect) std::exchange(safeAreaRect, nullptr)->Destroy();
    viewOperator.reset();
}

SceneObject* BaseViewController::CreateSafeArea() {
    const Node area = Node(viewer->rectTransform).Child("SafeAreaAdjuster").Stretch();
    auto* adjuster = area.Add<SafeAreaAdjuster>();
    adjuster->isBannerAreaEnabled = affectedByBanner();
    // Worked out anew, since the banner flag could only be set after the component was added.
    adjuster->Calculate();
    return area;
}

float BaseViewController::topSafeAreaHeight() const {
    // With anchorMax.y at 0.95 and a viewer 800 units high, this gives 40.
    return safeAreaRect ? (1 - safeAreaRect->anchorMax.y) * viewer->rectTransform->Size().y : 0;
}

float BaseViewController::bottomSafeAreaHeight() const {
    return safeAreaRect ? safeAreaRect->anchorMin.y * viewer->rectTransform->Size().y : 0;
}

}  // namespace Kleb::Tavix::View
