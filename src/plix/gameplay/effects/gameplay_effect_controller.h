#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/render/drawables/sprite_renderer.h"
#include "plix/plix.h"

namespace Plix {

class HiddenItem;
class ItemHolder;

/// Draws the feedback of play: finds, hints, misses, streaks, and the reveal of a won level. It decides nothing.
class GameplayEffectController : public Component, public SingleInstance<GameplayEffectController> {
public:
    // Names of templates.
    std::string missClickTemplate;
    std::string glow;
    std::string lastItemParticle;
    /// The ring around the hinted item, and that around its slot. Both rest far larger than the screen.
    Ref<SceneObject> hintEffect;
    Ref<SceneObject> barHintEffect;
    /// By target index: the sorting orders from before the reveal.
    std::map<int, int> sortingOrders;

    /// Pops a copy of the item and flies it into its slot; `callback` runs when it arrives.
    void FindHiddenObject(SceneObject* item, int index, ItemHolder* itemHolder, Vec2 itemTargetPos, bool isLast,
                          Action callback);
    /// Ends all flights at once, without their callbacks.
    void KillCopyItems();
    /// The local scale at which the sprite just fits a square of the interface.
    static Vec2 CalculateScaleToMatchUI(const SpriteRenderer& spriteRenderer, const SceneObject& squareUIRect);

    void OpenHintEffect(SceneObject* item);
    void CloseHintEffect();
    void MissClick(Vec2 position, SceneObject* parent);
    void ShowStreakEffect(Vec2 clickPos, int streak);
    /// Draws the glyphs of that streak's count at every size that its effect passes through, one a frame, so that the
    /// find that shows it does not.
    void PrepareStreakEffect(int streak);

    /// Dims the won picture and brings its targets back, from left to right.
    Sequence SuccessEffect(Action callback);
    /// Undoes the reveal on the level object itself.
    void RevertOriginalLevel();
    /// Fades the reveal out on a copy of the level object.
    void CloseFadeEffect(SceneObject* duplicatedLevel);

protected:
    void OnCreate() override { SetInstance(this); }
    void LateUpdate() override;

private:
    Sequence FindEffect(Ref<SceneObject> copy, Ref<SceneObject> slot, Vec2 itemTargetPos, bool isLast, Action callback);
    Sequence ExitGameplayInterface();
    Sequence RevealTarget(Ref<HiddenItem> target, int sortingOrder);
    Sequence PrepareStreak(std::string count);

    std::vector<Ref<SceneObject>> _copyItems;
    bool _isMarkerFollowing = false;
    SequenceHandle _streakPreparation;
};

}  // namespace Plix
