/*
 * Tells the regular level-end canvas, as the rewards panel starts to close, that its action is
 * completed.
 */
#include "plix/gameplay/rewards/rewards_panel.h"

#include "plix/gameplay/widgets.h"
#include "plix/ui/level_end/canvas_regular_level_end.h"

namespace Plix {

void RewardsPanel::OnCloseStart() {
    UIManager::CanvasAs<CanvasRegularLevelEnd>(CanvasName::RegularLevelEnd).actionCompleted = true;
}

}  // namespace Plix
