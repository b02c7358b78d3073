#pragma once

#include "plix/ui/ui_manager.h"

// How play reaches the widgets on the interface's canvases, and waits for them.
namespace Plix::Widgets {

// These throw when there is no such widget, or it is of another class.
template <class T>
T& Button(CanvasName canvas, ButtonName name) {
    return dynamic_cast<T&>(*UIManager::Instance()->GetUIButtonFromCanvas(canvas, name));
}
template <class T>
T& Element(CanvasName canvas, UIElementName name) {
    return *UIManager::Instance()->GetUIElementObjectFromCanvas(canvas, name)->RequireComponent<T>();
}

/// Ends when the button has entered.
Sequence EnterButton(CanvasName canvas, ButtonName name, int sortingOrder = UIManager::kNoSortingOrder);

/// Draws a subtree at that sorting order instead of with its canvas, until it is lowered again.
void Lift(SceneObject* object, int sortingOrder);
void Lower(SceneObject* object);
/// The anchored position that would put the widget's pivot on a world point.
Vec2 AnchoredPositionAt(const SceneObject* widget, Vec2 worldPoint);
/// The canvas group on the object, which gets one if it has none.
CanvasGroup* GroupOf(SceneObject* object);

}  // namespace Plix::Widgets
