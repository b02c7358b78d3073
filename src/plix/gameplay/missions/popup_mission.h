#pragma once

#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "plix/ui/base/ui_popup.h"

namespace Plix {

struct Mission;
class MissionRewards;

/// Shows the current tier of today's mission, and hands out every tier that has been reached, one after another.
/// It cannot be closed until that is done.
class PopupMission : public UIPopup {
public:
    Ref<MissionRewards> missionRewards;
    /// The tier's progress as the player last saw it; the bar fills from here.
    int oldProgress = 0;

    Ref<SceneObject> panel;
    Ref<Image> missionImage;
    Ref<Slider> slider;
    Ref<Label> infoText;
    /// The same text twice: over the empty bar, and cut to its fill.
    Ref<Label> progressionText;
    Ref<Label> progressionTextWithMask;
    /// Its first child holds `rewardText`.
    Ref<Image> rewardImage;
    Ref<Label> rewardText;
    Ref<Image> rewardCheckmark;
    Ref<Label> timeLeftText;
    Ref<SceneObject> closeButton;

    void SetPopupText();
    /// A tier's reward is being presented; the tier is claimed already.
    bool IsClaiming() const { return _isClaiming; }
    /// Fills the bar, and claims the tier when it is reached. `isClaimed` says that another was just claimed.
    void AnimationOnOpen(bool isClaimed);

protected:
    void EarlyInit() override { SetPopupIdentity(PopupName::Mission, CanvasName::BackgroundClosable); }
    void OnOpenStart() override;
    void OnOpenComplete() override { AnimationOnOpen(false); }
    void OnCloseStart() override { _animation.Stop(); }
    void OnCloseComplete() override;
    void LateUpdate() override;

private:
    Sequence RunTiers(bool isClaimed);
    Sequence FillBar();
    Sequence Claim();
    /// Rolls over to the next tier, or to the completed look.
    Sequence NewMissionAnimation();
    Sequence ShowCompletion();
    Sequence CloseAtMidnight();

    void ShowReward(const Mission& mission);
    void ShowProgress(int progress, int target);
    Tween MoveSlider(float value, float seconds);
    Tween FadeProgressTexts(float alpha, float seconds, Ease ease);
    void FadeInButtons();
    SceneObject* ContinueButton() const;

    SequenceHandle _animation;
    bool _isClaiming = false;
    bool _isChanging = false;
};

}  // namespace Plix
