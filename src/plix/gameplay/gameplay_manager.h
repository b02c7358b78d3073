#pragma once

#include <vector>

#include "engine/core/delegate.h"
#include "plix/level/model/ho_level_info.h"

namespace Plix {

class ItemHolder;
class ZoomHandler;

/// Runs one level, from the opening of the gameplay menu until it is won or lost: judges taps, carries out finds and
/// misses, and drives hints. Progress is saved at every find and miss, so a level that is left goes on where it was.
///
/// A target index is a position in `allItems`. The touch handlers sit on the same object.
class GameplayManager : public Component, public SingleInstance<GameplayManager> {
public:
    static constexpr int kNoHint = -1;

    bool canClick = true;
    bool canZoomAndDrag = true;
    /// The level object that has just been won, until the level-end screen has copied it.
    Ref<SceneObject> lastCompletedLevel;
    /// The item bar has closed its last slot.
    bool lastItemRemoved = false;
    int hintIndex = kNoHint;
    /// Game time of the last find, of the level's start, or of the hint button's last nudge.
    float lastFoundTimeForHint = 0;
    /// The target indexes of the level that has just been won, in the order of finding.
    std::vector<int> lastSavedLevel;
    bool isContinue = false;
    LevelWithHO levelAndInfo;
    std::vector<int> foundIndexes;
    int currentHealth = 0;
    bool isLevelShown = false;
    std::vector<Ref<SceneObject>> allItems;
    int streakCount = 1;
    /// Lives per level, unless remote configuration gives a positive number.
    int MaxHealth = 3;

    // The life of a level.
    void InitializeLevel();
    void StartLevel();
    /// False when there is saved progress that the level can go on from.
    bool IsNewLevel() const;
    void RefreshHealth();
    int GetCurrentHealth() const { return currentHealth; }
    /// What MaxHealth is, or will be once the next level is initialised.
    int LivesPerLevel() const;
    void EnableControl() { canClick = canZoomAndDrag = true; }
    void DisableControl() { canClick = canZoomAndDrag = false; }
    void ShowActiveLevel();
    /// Covers the level with the transition panel.
    void HideActiveLevel(Action callback = {});
    SceneObject* GetActiveLevelObject() const;
    /// Whether the picture is mirrored.
    bool IsLevelReverse() const;

    // Taps and finds. A forced one counts even while `canClick` is off.
    void OnClick(Vec2 raycastPosition, bool forced);
    /// Finds that target as if by a forced tap.
    void FindHiddenObjectWithIndex(int index);
    /// Taps near the first target that is not yet found.
    void FindHOForSkipLevel();
    int GetFoundHOCount() const { return static_cast<int>(foundIndexes.size()); }
    bool IsFound(int index) const;
    /// The objects that hold the hit colliders of the targets still to find.
    std::vector<SceneObject*> GetColliders() const;

    // Hints. While one runs, only its target can be found and misses do not count.
    /// Calls back when the camera has arrived, just before the ring closes in. `pay` is called once, when the hint
    /// takes effect: as the ring is decided, or as its target is found on the way; a hint that ends otherwise is free.
    void ShowHint(Action callback = {}, Action pay = {});
    bool IsHintActive() const { return hintIndex != kNoHint; }
    bool IsHintUnpaid() const { return static_cast<bool>(_payForHint); }
    SceneObject* GetHintObject() const;
    void ResetHintIndex() {
        hintIndex = kNoHint;
        _payForHint = {};
    }
    void SetHintIndexForTutorial(int index) { hintIndex = index; }

    // The camera.
    void SmoothZoomOut(Action callback = {});
    void SmoothDrag(Vec2 point, Action callback = {});
    bool IsZoomed() const;
    ZoomHandler* GetZoomHandler() const;

    Sequence AddDelay(float delay, Action callback);

protected:
    void OnCreate() override;

private:
    static constexpr float kLongAgo = -99;
    static constexpr Vec2 kNowhere{-99, -99};

    void FinalizeLevel();
    int FirstUnfoundIndex() const;
    bool AllFound() const { return foundIndexes.size() >= allItems.size(); }
    /// Notes the tap, and says whether it repeats the previous one.
    bool RecordTap(Vec2 point);
    /// `candidates` are target indexes, nearest first.
    void CheckHiddenObject(const std::vector<int>& candidates, Vec2 point);
    void EndHint();
    void PayForHint();
    void FindHiddenObject(int index, bool isHintUsed, Vec2 point);
    void LogFind(int index, bool isHintUsed);
    void CountStreak(Vec2 point);
    void PrepareNextStreak();
    void FlyToBar(int index);
    void MissClick(Vec2 point);
    void LoseLevel();

    Action _payForHint;
    Ref<ZoomHandler> _zoomHandler;
    Ref<ItemHolder> _itemHolder;
    float _lastFoundTimeForStreak = kLongAgo;
    Vec2 _lastClickPos = kNowhere;
    float _lastClickTime = kLongAgo;
};

}  // namespace Plix
