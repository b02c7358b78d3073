// The part of GameplayManager that judges taps and carries out finds and misses.
#include <algorithm>
#include <map>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/time/time.h"
#include "plix/gameplay/bar/item_holder.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/effects/gameplay_effect_controller.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/gameplay/lives/health.h"
#include "plix/gameplay/missions/mission_manager.h"
#include "plix/gameplay/touch/drag_handler.h"
#include "plix/gameplay/touch/zoom_handler.h"
#include "plix/gameplay/widgets.h"
#include "plix/services/actions.h"
#include "plix/services/game_data.h"
#include "plix/services/media/audio_handler.h"
#include "plix/services/media/haptic_handler.h"
#include "plix/services/sdk/analytics_controller.h"
#include "plix/ui/tutorial/tutorial_manager.h"

namespace Plix {
namespace {

constexpr float kStreakSeconds = 10;
constexpr int kShortestStreak = 3;
constexpr float kSkipJitter = 0.5f;

// Up to these targets the tutorial brings the buttons in itself.
constexpr int kLastTargetWithoutHintButton = 2;
constexpr int kLastTargetWithoutSettings = 3;

/// The targets that the colliders belong to, nearest to the point first.
std::vector<int> SortColliders(const std::vector<Collider*>& colliders, Vec2 point) {
    // Distances run to each object's position, not to the edge of its collider. A multimap keeps
    // two colliders that are equally far away, where a map would drop the second.
    std::multimap<float, const Collider*> byDistance;
    for (const Collider* hit : colliders) byDistance.emplace(Distance(hit->Object()->Position(), point), hit);
    std::vector<int> targets;
    for (const auto& [distance, hit] : byDistance) {
        // A collider without HiddenInfoRef is passed over. A target with several colliders is
        // listed once, at the rank of its nearest one.
        const auto* info = hit->GetComponent<HiddenInfoRef>();
        if (info && std::ranges::count(targets, info->index) == 0) targets.push_back(info->index);
    }
    return targets;
}

// The circle is tried only when nothing lies directly under the point, so a near neighbour cannot
// compete with a target that was really touched.
std::vector<int> TargetsAt(Vec2 point) {
    const auto touched = SortColliders(Physics::OverlapPoint(point, kHitboxLayer), point);
    if (!touched.empty()) return touched;
    return SortColliders(Physics::OverlapCircle(point, GameData::Values().PLIX_click_radius, kHitboxLayer), point);
}

}  // namespace

void GameplayManager::OnClick(Vec2 raycastPosition, bool forced) {
    if (!canClick && !forced) return;
    // Recorded before the status check, so a tap made while the game is not playing still counts
    // as the previous one for the next tap. A tap refused by `canClick` leaves no trace.
    const bool isDoubleTap = RecordTap(raycastPosition);
    if (!GameManager::IsPlaying()) return;

    // Targets are looked up before the double tap is considered, so a quick second tap can still
    // find something; only its miss is swallowed.
    if (const auto candidates = TargetsAt(raycastPosition); !candidates.empty()) {
        CheckHiddenObject(candidates, raycastPosition);
    } else if (isDoubleTap) {
        // Forgetting the swallowed tap keeps a series from being free throughout: of three quick
        // taps on one empty spot the first is a miss, the second is ignored, and the third is
        // compared with a far-off time and place, so it can be a miss again.
        _lastClickTime = kLongAgo;
        _lastClickPos = kNowhere;
    } else if (!_zoomHandler->GetAnyMovementInLastFrames() || _zoomHandler->isScanning) {
        MissClick(raycastPosition);
    }
}

// Both limits must be undercut. The tap is stored whether or not it repeats, so the next one is
// compared with this one and not with the start of a series.
bool GameplayManager::RecordTap(Vec2 point) {
    const DoubleClickLimits& limits = GameData::Values().PLIX_double_click_limits;
    const bool repeats = Time::Now() - _lastClickTime < limits.DoubleClickBlockTime &&
                         Distance(point, _lastClickPos) < limits.DoubleClickBlockDistance;
    _lastClickPos = point;
    _lastClickTime = Time::Now();
    return repeats;
}

void GameplayManager::FindHiddenObjectWithIndex(int index) {
    // An item's pivot may lie outside its outline, or under another item, so this cannot be a real tap.
    const Vec2 point = allItems.at(index)->Position();
    // The answer is not needed, but the record is: a real tap on empty ground at this place soon
    // afterwards then passes for a repeat and costs no life.
    RecordTap(point);
    // This goes round both `canClick` and the collider lookup. A running hint still applies: if it
    // points at another target, CheckHiddenObject finds nothing.
    if (GameManager::IsPlaying() && !IsFound(index)) CheckHiddenObject({index}, point);
    Actions::OnClickOnLevel(point);
}

void GameplayManager::FindHOForSkipLevel() {
    const auto jitter = [] { return Random::Shared().Range(-kSkipJitter, kSkipJitter); };
    const Vec2 point = allItems.at(FirstUnfoundIndex())->Position() + Vec2{jitter(), jitter()};
    // Unforced, so it is judged like a player's tap: nothing happens while `canClick` is off, and
    // the jitter can bring it nearer to another target.
    OnClick(point, false);
    Actions::OnClickOnLevel(point);
}

// Without a hint the nearest candidate wins. With one, the hinted target wins wherever it stands
// in the list: candidates 4 and 2 with `hintIndex` 2 find target 2. If it is not among them the
// tap is dropped, without a miss.
void GameplayManager::CheckHiddenObject(const std::vector<int>& candidates, Vec2 point) {
    if (!IsHintActive()) return FindHiddenObject(candidates.front(), false, point);
    if (std::ranges::count(candidates, hintIndex) == 0) return;
    // Copied because EndHint resets `hintIndex` before the find is carried out.
    const int hinted = hintIndex;
    // Found before the ring closed in, the target has still been shown by the hint.
    PayForHint();
    EndHint();
    FindHiddenObject(hinted, true, point);
}

void GameplayManager::EndHint() {
    const int hinted = std::exchange(hintIndex, kNoHint);
    GameplayEffectController::Instance()->CloseHintEffect();
    // CheckHiddenObject calls this before the find is recorded, hence the + 1: with 9 of 10
    // targets found, the hinted one is the last, and the buttons are not brought back for a level
    // that is about to end.
    if (foundIndexes.size() + 1 == allItems.size()) return;

    const bool tutorial = TutorialManager::IsTutorialLevel();
    // On the tutorial level a hint on target 3 brings in the hint button alone, and one on target
    // 4 or later brings in the settings button too.
    if (!tutorial || hinted > kLastTargetWithoutHintButton)
        UIManager::Instance()->EnterButton(CanvasName::Hint, ButtonName::Hint);
    if (!tutorial || hinted > kLastTargetWithoutSettings) {
        UIManager::Instance()->EnterButton(CanvasName::TopArea, ButtonName::OpenSettings);
    }
}

// The index must not be in `foundIndexes` yet: AllFound compares sizes, so a duplicate would end
// the level one target early. It is added first because the saving, the logging, the sound and the
// check for the end all count it.
void GameplayManager::FindHiddenObject(int index, bool isHintUsed, Vec2 point) {
    foundIndexes.push_back(index);
    _itemHolder->SetScrollRectEnabled(true);
    UserData::RegularSavedLevel.Set(foundIndexes);
    if (GameManager::IsRegularMode()) LogFind(index, isHintUsed);

    // Restarts the idle clock that ButtonHint::Update reads for its nudge.
    lastFoundTimeForHint = Time::Now();
    CountStreak(point);
    MissionManager::Instance()->AddProgress(MissionType::Vondrel, 1);

    FlyToBar(index);
    AudioHandler::Instance()->PlayFoundSound(GetFoundHOCount(), static_cast<int>(allItems.size()));
    HapticHandler::Instance()->Vibrate(HapticReason::FindHO);
    if (!AllFound()) return;

    MissionManager::Instance()->AddProgress(MissionType::CompleteLevels, 1);
    _zoomHandler->KillAllTween();
    GameManager::Instance()->SetGameStatus(GameStatus::LevelSuccess);
}

void GameplayManager::LogFind(int index, bool isHintUsed) {
    if (!AllFound()) Actions::CreateNotifications(NotificationType::RegularCurrentLevel);
    // Runs before FlyToBar, so the visibility of the slot is logged as it was before ShowItem is
    // called for it.
    AnalyticsController::AddFoundHiddenObject(GameMode::Regular, levelAndInfo.levelInfo.realIndexes.at(index),
                                              isHintUsed, _itemHolder->IsItemVisible(index), IsZoomed(),
                                              _zoomHandler->isScanning);
}

void GameplayManager::CountStreak(Vec2 point) {
    // The exchange stores this find's time and hands back the previous one. After a miss that is
    // `kLongAgo`, so the pause is far too long and the count starts at 1. Finds at 20, 25, 32 and
    // 43 seconds count 1, 2, 3 and 1.
    const float pause = Time::Now() - std::exchange(_lastFoundTimeForStreak, Time::Now());
    streakCount = pause < kStreakSeconds && !TutorialManager::IsTutorialLevel() ? streakCount + 1 : 1;
    PrepareNextStreak();
    if (streakCount < kShortestStreak) return;

    // The find that makes a streak also scores the two that led up to it.
    const bool begins = streakCount == kShortestStreak;
    // Five quick finds score 0, 0, 3, 1 and 1, so the total equals the length of the streak.
    const int points = begins ? kShortestStreak : 1;
    GameplayEffectController::Instance()->ShowStreakEffect(point, streakCount);
    MissionManager::Instance()->AddProgress(MissionType::DoStreak, points);
    UserData::TotalStreak.Add(points);
    if (begins) UserData::StreakCount.Add(1);
}

// Needs the new `streakCount`. After counts 1 and 2 it prepares 3, the lowest that is shown; after
// 3 it prepares 4.
void GameplayManager::PrepareNextStreak() {
    // The count that the next quick find would show is drawn ahead, while this one's effect plays.
    if (!TutorialManager::IsTutorialLevel())
        GameplayEffectController::Instance()->PrepareStreakEffect(std::max(streakCount + 1, kShortestStreak));
}

void GameplayManager::FlyToBar(int index) {
    if (_itemHolder->GetSelectedItemIndex() == index) _itemHolder->Deselect();
    const Vec2 slotPosition = _itemHolder->ShowItem(index);
    allItems[index]->SetActive(false);
    // The count is captured now, because further finds may raise it before this copy lands and
    // closes its slot.
    const auto closeSlot = [this, index, count = GetFoundHOCount()] { _itemHolder->RemoveItem(index, count); };
    GameplayEffectController::Instance()->FindHiddenObject(allItems[index], index, _itemHolder, slotPosition,
                                                           AllFound(), {this, closeSlot});
}

void GameplayManager::MissClick(Vec2 point) {
    // During a hint a miss has no effect at all: even the streak goes on.
    if (IsHintActive()) return;
    // Resetting the time matters as much as the count; otherwise a find soon after the miss would
    // continue at 2.
    streakCount = 1;
    _lastFoundTimeForStreak = kLongAgo;
    Health::OnScreen().LoseHealthAnimation();
    GameplayEffectController::Instance()->MissClick(point, GetComponent<DragHandler>()->dragTarget);

    const bool isFree = GameData::Values().PLIX_healthV2 == 0 || UserData::InfiniteHealth() > 0;
    if (GameManager::IsRegularMode()) {
        UserData::RegularMistakeCount.Add(1);
        // A free miss is in both counters, so `RegularMistakeCount` is the total.
        if (isFree) UserData::RegularFreeMistakeCount.Add(1);
        AnalyticsController::AddMissClick(GameMode::Regular, point);
    }
    HapticHandler::Instance()->Vibrate(HapticReason::MissClick);
    AudioHandler::Instance()->PlaySound(SoundName::MissClick);
    // The order of the tests matters: a free miss never reaches the decrement, while in other
    // modes health still falls but the level is not lost. With 3 lives, the third paid miss takes
    // 1 to 0.
    if (!isFree && --currentHealth <= 0 && GameManager::IsRegularMode()) LoseLevel();
}

// Flying copies are removed first, then the slots of all finds are closed, including those already
// closed by their own flight, and the status changes last.
void GameplayManager::LoseLevel() {
    GameplayEffectController::Instance()->KillCopyItems();
    _zoomHandler->KillAllTween();
    // The slots whose copies were still flying must close as well.
    for (const int index : foundIndexes) _itemHolder->RemoveItem(index, GetFoundHOCount());
    GameManager::Instance()->SetGameStatus(GameStatus::LevelFail);
}

}  // namespace Plix
