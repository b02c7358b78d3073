/*
 * Puts a duplicate of the last completed level on the end screen as it starts to open, and later
 * sets the banner.
 */
#include "plix/ui/menus/regular_level_end_menu.h"

#include "plix/services/sdk/ad_controller.h"
#include "plix/ui/level_end/canvas_regular_level_end.h"

namespace Plix {

void RegularLevelEndMenu::OnOpenStart() { CanvasRegularLevelEnd::OnScreen().DuplicateLastCompletedLevel(); }

void RegularLevelEndMenu::OnPreviousMenuClosed() {
    AdController::Instance()->ControlBanner(BannerActionAreas::OtherScreens);
}

}  // namespace Plix
