#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "plix/gameplay/missions/mission.h"
#include "plix/ui/base/ui_button.h"

namespace Plix {

/// Presents the reward of a mission's tier over the mission popup, and flies it to where it is kept. The reward is
/// saved whole with the claim of its tier before it is shown, so that a game ended during the flight has had the tier
/// once; the receivers count it in as it arrives.
class MissionRewards : public Component {
public:
    Ref<CanvasGroup> background;
    Ref<CanvasGroup> glow;
    // These two each have a canvas group.
    Ref<Image> rewardImage;
    Ref<Label> rewardText;

    /// Claims the current tier with its reward, and presents it starting from the popup's own picture of it.
    void GiveReward(Image* rewardImageFromBar, Action onComplete);

private:
    void Credit();
    Sequence Present(Ref<SceneObject> rewardImageFromBar, Action onComplete);
    void SetupRewards();
    Sequence Animate(Ref<SceneObject> rewardImageFromBar);
    Sequence AnimateHintShards();
    Sequence AnimateAutoHintShards();
    Sequence AnimateShards(ButtonName receiver, Vec2 bow);
    Sequence FlyShard(ButtonName receiver, Vec2 bow, int value);
    Sequence AnimateInfiniteHealth();
    SceneObject* CopyPicture() const;
    Sequence Close();

    MissionRewardType _rewardType = MissionRewardType::Hint;
    int _amount = 0;
};

}  // namespace Plix
