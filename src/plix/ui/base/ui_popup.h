#pragma once

#include <vector>

#include "plix/ui/base/ui_container.h"

namespace Plix {

/// The base of every popup. Only the UI manager's stack opens and closes one, and links it to others.
class UIPopup : public UIContainer {
public:
    PopupName popupName = PopupName::None;
    /// Opened behind it when it is the first popup.
    CanvasName backgroundCanvasName = CanvasName::None;
    /// Oldest first.
    std::vector<Ref<UIPopup>> childPopups;
    Ref<UIPopup> parentPopup;

    // Written by the UI manager; either shuts the input gate.
    static bool& IsPopupOpening();
    static bool& IsPopupClosing();

    void Init();
    void Open(Action callback);
    void Close(Action callback);

    UIPopup* GetLastChildPopupOrActivePopup() { return childPopups.empty() ? this : childPopups.back().Get(); }
    void AddChildPopup(UIPopup* childPopup);
    void RemoveLastChildPopup();
    void RemoveAllChildPopups();
    bool HasAChildPopup() const { return !childPopups.empty(); }
    UIPopup* GetParentPopup() const { return parentPopup; }
    void SetParentPopup(UIPopup* parent) { parentPopup = parent; }
    void RemoveParentPopup() { parentPopup = nullptr; }

protected:
    /// Must call SetPopupIdentity.
    virtual void EarlyInit() = 0;
    virtual void OnOpenStart() {}
    virtual void OnOpenComplete() {}
    virtual void OnCloseStart() {}
    virtual void OnCloseComplete() {}

    void SetPopupIdentity(PopupName name, CanvasName background);

private:
    void FinishOpening();
    void FinishClosing(const Action& callback);

    Tween _opening;
    Action _onOpened;
};

}  // namespace Plix
