/*
 * Changes what is on the screen for the rest of the game. Menus and panels are made by name for a
 * single call, while canvases and popups are registered in maps and stay, so the lasting state is
 * in those maps, in activeMenu and activePanels, and in the popup fields. Init has to run first,
 * as it clears that state and prepares the registered objects. The end of a change is reported
 * through callbacks, and a countdown joins them where several canvases must close. Buttons and
 * elements share two helpers for entering and leaving, which also switch their canvas.
 */
#include "plix/ui/ui_manager.h"

#include <algorithm>

#include "engine/core/format.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/gameplay/rewards/rewards_panel.h"
#include "plix/services/actions.h"
#include "plix/ui/base/countdown.h"
#include "plix/ui/canvases/canvas_main_menu.h"
#include "plix/ui/canvases/cover_canvases.h"
#include "plix/ui/menus/main_menu.h"
#include "plix/ui/menus/regular_gameplay_menu.h"
#include "plix/ui/menus/regular_level_end_menu.h"
#include "plix/ui/theme/ui_resolver.h"
#include "plix/ui/tutorial/canvas_tutorial.h"

namespace Plix {
namespace {

std::shared_ptr<UIMenu> MakeMenu(MenuName name) {
    switch (name) {
        case MenuName::Main:
            return std::make_shared<MainMenu>();
        case MenuName::RegularGameplay:
            return std::make_shared<RegularGameplayMenu>();
        case MenuName::RegularLevelEnd:
            return std::make_shared<RegularLevelEndMenu>();
        default:
            return nullptr;
    }
}

// Opening and closing work on separate objects, each gone when the call returns, so a panel can
// keep nothing in itself between the two.
std::unique_ptr<UIPanel> MakePanel(PanelName name) {
    switch (name) {
        case PanelName::Transition:
            return std::make_unique<TransitionPanel>();
        case PanelName::Tutorial:
            return std::make_unique<TutorialPanel>();
        case PanelName::Rewards:
            return std::make_unique<RewardsPanel>();
        default:
            return nullptr;
    }
}

// The content must be active before the widget starts to animate, and ExitAll concerns the whole
// canvas, so it comes ahead of the one Enter.
void EnterWidget(UICanvas& canvas, SceneObject* widget, float multiplier, const Action& callback) {
    canvas.content->SetActive(true);
    canvas.ExitAll();
    widget->RequireComponent<UITransition>()->Enter(multiplier, {}, callback);
}

// Copies what it needs into the lambda, because the exit may end after this call has returned. The
// callback runs even when the canvas stays on for a widget that has come back in.
void ExitWidget(Ref<UICanvas> canvas, SceneObject* widget, bool disableCanvas, const Action& callback) {
    const Ref<UITransition> transition = widget->RequireComponent<UITransition>();
    transition->Exit([=] {
        // It may have been called back in meanwhile, by a screen that needs the canvas.
        if (disableCanvas && transition->transitionState == TransitionState::Exited) canvas->content->SetActive(false);
        callback();
    });
}

}  // namespace

void UIManager::Init() {
    activeMenu = MenuName::None;
    activePopup = PopupName::None;
    activePanels.clear();
    mainCamera = Camera::Main();
    for (const auto& [name, canvas] : canvases) canvas->Init();
    // A registered popup can be null; opening such a name does nothing.
    for (const auto& [name, popup] : popups) {
        if (popup) popup->Init();
    }
    canvases.at(CanvasName::Transition)->content->SetActive(true);
    UIButton::SetGlobalInput(true);
}

void UIManager::OpenMenu(MenuName menuName, Action onPreviousMenuClosed, Action onContentOfThisMenuEnabled,
                         Action onCurrentMenuOpened) {
    if (const auto menu = MakeMenu(menuName)) {
        menu->Open(onPreviousMenuClosed, onContentOfThisMenuEnabled, onCurrentMenuOpened);
    }
}

// With None there is nothing to open, yet both callbacks run, the one for the content first.
// OpenActivePopup depends on it: it counts two callbacks, and for a popup without a background one
// of them comes from here.
void UIManager::OpenCanvas(CanvasName canvasName, MenuName menuName, Action onContentEnabled, Action callback) {
    if (canvasName != CanvasName::None) return canvases.at(canvasName)->Open(menuName, onContentEnabled, callback);
    onContentEnabled();
    callback();
}

void UIManager::CloseCanvas(CanvasName canvasName, Action callback) {
    if (canvasName == CanvasName::None) return callback();
    canvases.at(canvasName)->Close(callback);
}

void UIManager::CloseAllCanvases(Action callback) {
    // The pass itself counts as one, since canvases may close at once.
    const Action closed = Countdown(canvases.size() + 1, callback);
    // Each canvas counts once: with 5 canvases and 2 of them to close, the countdown of 6 gets 3
    // during the loop, 1 after it, and the last 2 from the closings. The callback thus waits for
    // the slowest one.
    for (const auto& [name, canvas] : canvases) {
        if (name == CanvasName::Transition || !canvas->content->IsActiveSelf()) {
            closed();
        } else {
            canvas->Close(closed);
        }
    }
    closed();
}

void UIManager::OpenPanel(PanelName panelName, Action onCurrentPanelOpened) {
    if (const auto panel = MakePanel(panelName)) panel->Open(onCurrentPanelOpened);
}

void UIManager::ClosePanel(PanelName panelName, Action onCurrentPanelClosed) {
    if (const auto panel = MakePanel(panelName)) panel->Close(onCurrentPanelClosed);
}

// A panel added twice is listed once, at its first place, which keeps repeats out of
// GetActivePanelsAsString.
void UIManager::AddActivePanel(PanelName panelName) {
    if (!IsPanelOpen(panelName)) activePanels.push_back(panelName);
}

bool UIManager::IsPanelOpen(PanelName panelName) const { return std::ranges::count(activePanels, panelName) > 0; }

std::string UIManager::GetActivePanelsAsString() const {
    return activePanels.empty() ? ToText(PanelName::None) : JoinAsText(activePanels, "/");
}

UIButton* UIManager::GetUIButtonFromCanvas(CanvasName canvasName, ButtonName buttonName) const {
    return canvases.at(canvasName)->buttons.at(buttonName);
}

UIButton* UIManager::GetUIButtonFromPopup(PopupName popupName, ButtonName buttonName) const {
    return popups.at(popupName)->buttons.at(buttonName);
}

SceneObject* UIManager::GetUIElementObjectFromCanvas(CanvasName canvasName, UIElementName uiElementName) const {
    return canvases.at(canvasName)->uiElements.at(uiElementName);
}

void UIManager::EnterButton(CanvasName canvasName, ButtonName buttonName, float transitionDurationMultiplier,
                            int tempSortingOrder, Action callback) {
    UIButton* button = GetUIButtonFromCanvas(canvasName, buttonName);
    // Set before the entry, so that the button starts out on its layer. ExitButton takes it back
    // after the exit, which keeps the button in front while it leaves.
    if (tempSortingOrder != kNoSortingOrder) button->SetTempSortingOrder(tempSortingOrder);
    EnterWidget(*canvases.at(canvasName), button->Object(), transitionDurationMultiplier, callback);
}

void UIManager::ExitButton(CanvasName canvasName, ButtonName buttonName, bool disableCanvasOfThisButtonAfterExit,
                           Action callback) {
    const Ref<UIButton> button = GetUIButtonFromCanvas(canvasName, buttonName);
    ExitWidget(canvases.at(canvasName), button->Object(), disableCanvasOfThisButtonAfterExit, [=] {
        button->RevertSortingOrder();
        callback();
    });
}

void UIManager::EnterUIElement(CanvasName canvasName, UIElementName uiElementName, float transitionDurationMultiplier,
                               Action callback) {
    EnterWidget(*canvases.at(canvasName), GetUIElementObjectFromCanvas(canvasName, uiElementName),
                transitionDurationMultiplier, callback);
}

void UIManager::ExitUIElement(CanvasName canvasName, UIElementName uiElementName,
                              bool disableCanvasOfThisElementAfterExit, Action callback) {
    ExitWidget(canvases.at(canvasName), GetUIElementObjectFromCanvas(canvasName, uiElementName),
               disableCanvasOfThisElementAfterExit, callback);
}

// Listeners are told last, when the resolvers have already applied the theme.
void UIManager::UpdateUIMode() {
    for (UIResolver* resolver : Object()->GetComponentsInChildren<UIResolver>()) resolver->Resolve();
    if (activeMenu == MenuName::Main) CanvasAs<CanvasMainMenu>(CanvasName::MainMenu).SetupDotsParticles();
    Actions::OnUpdateUIMode();
}

void UIManager::RefreshTheGame() {
    UIButton::SetGlobalInput(true);
    GameplayManager::Instance()->ResetHintIndex();
    // At the main menu the status would stay the same, so the menu is opened directly instead of
    // by a change of status.
    if (GameManager::Instance()->GetGameStatus() == GameStatus::MainMenu) return OpenMenu(MenuName::Main);
    GameManager::Instance()->SetGameStatus(GameStatus::MainMenu);
}

Vec2 UIManager::WorldToCanvasPoint(const SceneObject* canvas, const Camera* camera, Vec2 worldPosition) {
    return ScreenToLocal(canvas, camera->WorldToScreen(worldPosition));
}

}  // namespace Plix
