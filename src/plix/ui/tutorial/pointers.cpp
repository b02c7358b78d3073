/*
 * Wraps a button in a Highlight and passes it to the TutorialManager, which shows it and later
 * runs the callback. The saved flags are set here but not tested, so callers must decide whether a
 * pointer is still due.
 */
#include "plix/ui/tutorial/pointers.h"

#include "plix/gameplay/game_manager.h"
#include "plix/services/sdk/sdk_manager.h"
#include "plix/ui/tutorial/tutorial_manager.h"
#include "plix/ui/ui_manager.h"

namespace Plix::Pointers {

void Show(const UIButton* button, std::string_view key, Vec2 offset, Action onClosed) {
    Highlight highlight = Highlight::On(button->Object(), SDKManager::Localization::GetText(key), offset);
    highlight.callback = std::move(onClosed);
    TutorialManager::Instance()->OpenHighlightTutorial(std::move(highlight));
}

void ShowOnMission(const UIButton* button) {
    UserData::IsMissionTutorialShown.Set(true);
    Show(button, "MissionTutorial", kFromRight);
}

void ShowOnPlayButton(PlayPointer pointer, float height) {
    // Comes before the flag is set, so that a call on another screen does not use the pointer up.
    if (GameManager::Instance()->GetGameStatus() != GameStatus::MainMenu) return;
    pointer.isShown->Set(true);
    Show(UIManager::Instance()->GetUIButtonFromCanvas(CanvasName::MainMenu, ButtonName::RegularPlay), pointer.key,
         {0, height});
}

}  // namespace Plix::Pointers
