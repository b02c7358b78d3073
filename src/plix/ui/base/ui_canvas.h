#pragma once

#include <vector>

#include "plix/ui/base/ui_container.h"

namespace Plix {

/// One layer of a screen. It opens and closes by running the transitions of all the widgets below it.
class UICanvas : public UIContainer {
public:
    CanvasName canvasName = CanvasName::None;

    void Init();
    virtual void Open(MenuName menuName, Action onContentEnabled, Action callback);
    virtual void Close(Action callback);
    /// Hides the exited buttons and elements, so that the content can be shown for the sake of a single widget.
    void ExitAll();

protected:
    /// Must call SetCanvasIdentity.
    virtual void EarlyInit() = 0;
    virtual void LateInit() {}
    virtual void OnOpenStart(MenuName /*menuName*/) {}
    virtual void OnOpenComplete() {}
    virtual void OnCloseStart() {}
    virtual void OnCloseComplete() {}

    void SetCanvasIdentity(CanvasName name) { canvasName = name; }

    // An exception stays out when the canvas opens. They are forgotten when it has closed.
    void AddOpenException(UITransition* transition);
    void RemoveOpenException(UITransition* transition);
    void ExceptAllButtons();
    void ExceptAllElements();
    UITransition* TransitionOf(ButtonName name) const { return buttons.at(name)->GetUITransition(); }
    UITransition* TransitionOf(UIElementName name) const { return uiElements.at(name)->GetComponent<UITransition>(); }

private:
    std::vector<Ref<UITransition>> _uiTransitions;
    std::vector<Ref<UITransition>> _exceptions;
    /// Counts the openings, so that a closing which one has overtaken does not hide the content.
    int _openings = 0;
};

}  // namespace Plix
