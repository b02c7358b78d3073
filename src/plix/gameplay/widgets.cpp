/*
 * Turns the interface manager's callback-style button entry into a sequence that can be awaited,
 * and gives single widgets a canvas of their own when they must be drawn at another sorting order.
 */
#include "plix/gameplay/widgets.h"

namespace Plix::Widgets {

Sequence EnterButton(CanvasName canvas, ButtonName name, int sortingOrder) {
    return WaitForCallback(
        [=](Action done) { UIManager::Instance()->EnterButton(canvas, name, 1, sortingOrder, done); });
}

void Lift(SceneObject* object, int sortingOrder) {
    auto* canvas = object->GetOrAddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = sortingOrder;
}

void Lower(SceneObject* object) {
    if (auto* canvas = object->GetComponent<Canvas>()) canvas->DestroyImmediately();
}

Vec2 AnchoredPositionAt(const SceneObject* widget, Vec2 worldPoint) {
    // Only the offset within the parent is added, so the anchors need not be known: anchored at 3
    // and lying at local 10, a widget whose target is local 15 gets 8.
    return widget->anchoredPosition + widget->Parent()->ToLocal(worldPoint) - widget->LocalPosition();
}

CanvasGroup* GroupOf(SceneObject* object) { return object->GetOrAddComponent<CanvasGroup>(); }

}  // namespace Plix::Widgets
