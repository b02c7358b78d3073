#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/render/camera.h"
#include "plix/ui/base/ui_canvas.h"
#include "plix/ui/base/ui_popup.h"

namespace Plix {

/// Every change of screen passes through here: menus, the popup stack, overlay panels, and single widgets. Callbacks
/// run when the animations have finished. A name that is not registered throws std::out_of_range.
///
/// The popup that was opened while none was open is the active one; later ones become its children. Only the top popup
/// is shown, over the active popup's background.
class UIManager : public Component, public SingleInstance<UIManager> {
public:
    static constexpr int kNoSortingOrder = -1;
    static constexpr int ButtonSortingOrderLow = 350;
    /// Above the rewards and the tutorial's overlay.
    static constexpr int ButtonSortingOrderHigh = 410;

    OrderedMap<CanvasName, Ref<UICanvas>> canvases;
    OrderedMap<PopupName, Ref<UIPopup>> popups;
    MenuName activeMenu = MenuName::None;
    /// The bottom of the stack, from the start of its opening until the whole stack has closed.
    PopupName activePopup = PopupName::None;
    Ref<UIPopup> activeUIPopup;
    /// In the order of opening.
    std::vector<PanelName> activePanels;
    bool isMainMenuShown = false;
    /// The boot went straight into a level.
    bool isMainMenuSkipped = false;
    Ref<Camera> mainCamera;

    void Init();

    // Menus, canvases and panels. A name without a menu or a panel does nothing, and does not call back.
    void OpenMenu(MenuName menuName, Action onPreviousMenuClosed = {}, Action onContentOfThisMenuEnabled = {},
                  Action onCurrentMenuOpened = {});
    void SetActiveMenu(MenuName menuName) { activeMenu = menuName; }
    void ResetActiveMenu() { activeMenu = MenuName::None; }
    void OpenCanvas(CanvasName canvasName, MenuName menuName, Action onContentEnabled = {}, Action callback = {});
    void CloseCanvas(CanvasName canvasName, Action callback = {});
    /// All but Transition, which covers the level across changes of menu.
    void CloseAllCanvases(Action callback = {});
    void OpenPanel(PanelName panelName, Action onCurrentPanelOpened = {});
    void ClosePanel(PanelName panelName, Action onCurrentPanelClosed = {});
    void AddActivePanel(PanelName panelName);
    void RemoveActivePanel(PanelName panelName) { std::erase(activePanels, panelName); }
    bool IsPanelOpen(PanelName panelName) const;
    /// "Rewards/Tutorial", or "None".
    std::string GetActivePanelsAsString() const;

    // Popups.
    /// The first popup pauses a level in play.
    void OpenPopup(PopupName popupName);
    /// Closes the whole stack. While that is already under way, it only waits for the end.
    void CloseActivePopupByButton(ButtonName closerButton, Action callback = {});
    void CloseActivePopupBySystem(Action callback = {}) { CloseActivePopupByButton(ButtonName::None, callback); }
    /// Closes the top popup and shows its parent again.
    void CloseChildPopupByButton(ButtonName closerButton);
    /// Calls back at once.
    void CloseChildPopupBySystem(ButtonName buttonName, Action callback = {});
    /// The top popup, or None.
    PopupName GetActivePopup() const;

    // Look-ups. The typed ones throw std::bad_cast for another class.
    UIButton* GetUIButtonFromCanvas(CanvasName canvasName, ButtonName buttonName) const;
    UIButton* GetUIButtonFromPopup(PopupName popupName, ButtonName buttonName) const;
    SceneObject* GetUIElementObjectFromCanvas(CanvasName canvasName, UIElementName uiElementName) const;
    template <class T>
    static T& CanvasAs(CanvasName name) {
        return dynamic_cast<T&>(*Instance()->canvases.at(name));
    }
    template <class T>
    static T& PopupAs(PopupName name) {
        return dynamic_cast<T&>(*Instance()->popups.at(name));
    }

    // Single widgets, which must have a transition. Entering one shows its canvas.
    void EnterButton(CanvasName canvasName, ButtonName buttonName, float transitionDurationMultiplier = 1,
                     int tempSortingOrder = kNoSortingOrder, Action callback = {});
    void ExitButton(CanvasName canvasName, ButtonName buttonName, bool disableCanvasOfThisButtonAfterExit = false,
                    Action callback = {});
    void EnterUIElement(CanvasName canvasName, UIElementName uiElementName, float transitionDurationMultiplier = 1,
                        Action callback = {});
    void ExitUIElement(CanvasName canvasName, UIElementName uiElementName,
                       bool disableCanvasOfThisElementAfterExit = false, Action callback = {});

    /// Applies the light or the dark theme to all that is on the screen.
    void UpdateUIMode();
    /// Returns to a fresh main menu, with input switched on.
    void RefreshTheGame();
    static Vec2 WorldToCanvasPoint(const SceneObject* canvas, const Camera* camera, Vec2 worldPosition);

protected:
    void OnCreate() override { SetInstance(this); }

private:
    UIPopup* TopPopup() const;
    void OpenActivePopup(PopupName popupName);
    /// Closes one popup of the stack, runs `between`, and opens another.
    void SwapPopups(UIPopup* shown, Ref<UIPopup> next, Action between);
    void FinishClosingStack(ButtonName closerButton);
    void OnActivePopupCloseComplete(ButtonName closerButton, PopupName popupName);
    void SetLevelPausedIfPossible() const;
    void SetGameplayIfPossible() const;
    static void PopupOpeningControls(bool isOpening);
    static void PopupClosingControls(bool isClosing);

    /// Set while the stack closes: who waits for that.
    std::optional<std::vector<Action>> _stackClosing;
};

}  // namespace Plix
