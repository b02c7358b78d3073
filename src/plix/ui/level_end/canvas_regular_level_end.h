#pragma once

#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "plix/ui/base/ui_canvas.h"

namespace Plix {

/// The screen after a win. The picture moves up, the bar toward the next chest fills, at most one follow-up runs (a
/// reward, or the request for a rating), and then the buttons come in.
class CanvasRegularLevelEnd : public UICanvas {
public:
    /// The copy of the won level, which lives until the canvas has closed.
    Ref<SceneObject> duplicatedLevel;
    Ref<SceneObject> playButtonParticle;
    Ref<SceneObject> playButtonParticleOrange;
    Ref<Label> levelCompletedText;
    /// Marks where the picture ends up.
    Ref<SceneObject> duplicatedLevelFinalTransform;
    Ref<SceneObject> complexityTag;
    Ref<Slider> progressionSlider;
    /// The same text twice: over the empty bar, and cut to its fill.
    Ref<Label> progressionText;
    Ref<Label> progressionTextWithMask;
    /// The chest at the end of the bar.
    Ref<SceneObject> hintIcon;
    Ref<Image> hintCheckmark;
    Ref<Label> rewardAmount;
    Sprite levelBottomDarkGradient;
    bool willChestOpen = false;
    /// The follow-up is over, so the buttons may come. Whoever ends it sets this.
    bool actionCompleted = false;

    static CanvasRegularLevelEnd& OnScreen();
    static bool WillChestOpen(int level);
    static bool CanShowRateUs();

    /// Swaps the won level for a copy, so that the level pipeline is free to drop the original.
    void DuplicateLastCompletedLevel();
    /// The chest's hints have been collected.
    void OnRegularRewardsReturn();
    /// Sets the texts about the won level and the chest. The opening does; before it, they can be set to be prepared.
    void ShowTexts();

protected:
    void EarlyInit() override { SetCanvasIdentity(CanvasName::RegularLevelEnd); }
    void OnOpenStart(MenuName) override;
    void OnCloseStart() override;
    void OnCloseComplete() override;

private:
    void Reset();
    void HideParticles();
    void ShowProgress(int position, int length);
    Sequence Celebrate();
    Sequence MoveDuplicatedLevel();
    Sequence DropComplexityTag();
    Sequence AnimateProgressBar();
    Sequence PulseProgress();
    /// Empty when no follow-up is due.
    Action DecideAction();
    Sequence MoveFinalButtons();
    void EnterSideButtons();
    void ShowBottomGradient();

    bool _isClosingStarted = false;
    SequenceHandle _celebration;
    SequenceHandle _moveFinalButtonsSequence;
};

}  // namespace Plix
