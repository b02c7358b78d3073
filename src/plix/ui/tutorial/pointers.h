#pragma once

#include <string_view>

#include "plix/gameplay/data/user_data.h"
#include "plix/ui/base/ui_button.h"

/// The highlights that introduce a button of the menus, once per installation.
namespace Plix::Pointers {

// Where the arrow stands, in world units from the button.
constexpr Vec2 kFromRight{3, 0};
constexpr Vec2 kFromLeft{-3, 0};

/// What the play button leads to, told once.
struct PlayPointer {
    const SavedBool* isShown;
    const char* key;
};
constexpr PlayPointer kExplorerPlay{&UserData::IsExplorerPlayTutorialShown, "ExplorerStagesTutorial"};
constexpr PlayPointer kRegularPlay{&UserData::IsRegularPlayTutorialShown, "ExplorerStagesSavedTutorialNewLevels"};

void Show(const UIButton* button, std::string_view key, Vec2 offset, Action onClosed = {});
// These two set their flag.
void ShowOnMission(const UIButton* button);
/// With the arrow that many world units above the main menu's play button. On other screens it does nothing.
void ShowOnPlayButton(PlayPointer pointer, float height);

}  // namespace Plix::Pointers
