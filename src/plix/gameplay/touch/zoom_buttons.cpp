/*
 * Shows and hides the two camera buttons and passes their presses to the ZoomHandler. isShown lets
 * Show and Hide be called every frame, while the transitions and the zoom actions run only on a
 * change. The early finds of a tutorial level hold back Show but not Hide.
 */
#include "plix/gameplay/touch/zoom_buttons.h"

#include "plix/gameplay/gameplay_manager.h"
#include "plix/gameplay/touch/zoom_handler.h"
#include "plix/gameplay/widgets.h"
#include "plix/services/actions.h"
#include "plix/services/game_data.h"
#include "plix/ui/tutorial/tutorial_manager.h"

namespace Plix {
namespace {

constexpr int kGuidedFinds = 3;

bool IsTutorialGuiding() {
    return TutorialManager::IsTutorialLevel() && GameplayManager::Instance()->GetFoundHOCount() <= kGuidedFinds;
}

}  // namespace

void ButtonFitToScreen::OnClick() { GameplayManager::Instance()->GetZoomHandler()->FitToScreen(); }

void ButtonFitToScreen::Show() {
    if (isShown || IsTutorialGuiding()) return;
    isShown = true;
    Actions::OnZoomStart();
    GetUITransition()->Enter();
}

void ButtonFitToScreen::Hide() {
    if (!isShown) return;
    isShown = false;
    Actions::OnZoomEnd();
    GetUITransition()->Exit();
}

void ButtonScan::OnClick() {
    GameplayManager::Instance()->GetZoomHandler()->Scan();
    UIManager::Instance()->ExitButton(CanvasName::BottomBar, ButtonName::Scan);
}

void ButtonScan::Show() {
    // Scan version 0 turns the button off: neither Show nor Hide starts a transition then.
    if (isShown || GameData::Values().PLIX_scan_version == 0 || IsTutorialGuiding()) return;
    isShown = true;
    GetUITransition()->Enter();
}

void ButtonScan::Hide() {
    if (!isShown || GameData::Values().PLIX_scan_version == 0) return;
    isShown = false;
    GetUITransition()->Exit();
}

}  // namespace Plix
