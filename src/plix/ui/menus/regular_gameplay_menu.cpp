#include "plix/ui/menus/regular_gameplay_menu.h"

#include "plix/gameplay/gameplay_manager.h"
#include "plix/services/actions.h"
#include "plix/services/sdk/ad_controller.h"

namespace Plix {

void RegularGameplayMenu::OnPreviousMenuClosed() {
    // The level pipeline answers by placing the level.
    Actions::OnPlayButtonClicked(GameMode::Regular);
    GameplayManager::Instance()->ShowActiveLevel();
    AdController::Instance()->ControlBanner(BannerActionAreas::Gameplay);
}

}  // namespace Plix
