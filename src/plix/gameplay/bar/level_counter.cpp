/*
 * Reset() writes the label and number for the current list mode and starts a glow that restarts
 * itself after each round.
 */
#include "plix/gameplay/bar/level_counter.h"

#include "engine/core/format.h"
#include "engine/tween/tweens.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/widgets.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/services/sdk/sdk_manager.h"

namespace Plix {

void LevelCounter::Reset() {
    const bool explorer = LevelListMechanism::Instance()->GetListMode(0) == ListMode::Explorer;
    levelLabel->text = SDKManager::Localization::GetText(explorer ? "Stage" : "Level");
    levelText->text = ToText((explorer ? UserData::ExplorerLevel() : UserData::RegularLevel()) + 1);
    Breathe();
}

void LevelCounter::Breathe() {
    CanvasGroup* group = Widgets::GroupOf(breathObject);
    // Reset() may come in the middle of a round, and two rounds must not run side by side.
    Tweens::Kill(breathObject);
    Tweens::Kill(group);
    group->alpha = 1;
    breathObject->SetScale(1);
    // A round lasts 8 seconds; the fade is over after 5.
    Tweens::Scale(breathObject, 1.5f, 7.5f).SetDelay(0.5f).OnComplete({this, &LevelCounter::Breathe});
    Tweens::Fade(group, 0, 3).SetDelay(2);
}

}  // namespace Plix
