/*
 * Chooses which buttons of the hint and bottom bar canvases stay out when these open.
 */
#include "plix/ui/canvases/play_canvases.h"

#include "plix/services/game_data.h"
#include "plix/ui/tutorial/tutorial_manager.h"

namespace Plix {

void CanvasHint::ManageOpenExceptions() {
    ExceptAllButtons();
    if (!TutorialManager::IsTutorialLevel()) RemoveOpenException(TransitionOf(ButtonName::Hint));
}

void CanvasBottomBar::ManageOpenExceptions() {
    AddOpenException(TransitionOf(ButtonName::FitToScreen));
    // A PLIX_scan_version of 0 keeps the scan button out on every level, not just the tutorial.
    if (TutorialManager::IsTutorialLevel() || GameData::Values().PLIX_scan_version == 0) {
        AddOpenException(TransitionOf(ButtonName::Scan));
    }
}

}  // namespace Plix
