// The life of a level, its hints and its camera. Taps, finds and misses are in gameplay_manager_taps.cpp.
#include "plix/gameplay/gameplay_manager.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/physics/collider.h"
#include "engine/time/time.h"
#include "plix/gameplay/bar/item_holder.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/effects/gameplay_effect_controller.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/hints/button_auto_hint.h"
#include "plix/gameplay/touch/zoom_handler.h"
#include "plix/gameplay/widgets.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/level/mechanisms/level_create_mechanism.h"
#include "plix/services/game_data.h"
#include "plix/services/utility.h"
#include "plix/ui/tutorial/tutorial_manager.h"

namespace Plix {
namespace {

/// Whether the indexes are those of some, but not all, of that many targets.
bool IsUnfinishedProgress(const std::vector<int>& found, int targets) {
    // The set drops duplicates and sorts, so its ends are the lowest and highest index. With 5
    // targets, {0, 3} passes, {3, 3} fails as a duplicate and {0, 5} fails on the range. The test
    // for empty has to come first, since an empty set has no ends to read.
    const std::set<int> distinct(found.begin(), found.end());
    return !found.empty() && std::ssize(found) < targets && distinct.size() == found.size() && *distinct.begin() >= 0 &&
           *distinct.rbegin() < targets;
}

}  // namespace

void GameplayManager::OnCreate() {
    SetInstance(this);
    _zoomHandler = GetComponent<ZoomHandler>();
}

// A configured number above zero wins. Otherwise MaxHealth stays as it is, since InitializeLevel
// writes the result back to it.
int GameplayManager::LivesPerLevel() const {
    return GameData::Values().PLIX_healthV2 > 0 ? GameData::Values().PLIX_healthV2 : MaxHealth;
}

// Builds the state of the attempt in layers: the level, its items, cleared counters, the
// interface, and last the saved progress. StartLevel may only follow this.
void GameplayManager::InitializeLevel() {
    MaxHealth = LivesPerLevel();
    _itemHolder = &ItemHolder::OnScreen();
    _itemHolder->Object()->SetActive(true);
    levelAndInfo = LevelCreateMechanism::Instance()->GetLevelWithHO(GameMode::Regular);

    allItems.clear();
    for (const auto& target : levelAndInfo.levelInfo.hiddenOrderedItemList) {
        target->Object()->SetActive(true);
        SceneObject* hitbox = target->Object()->GetComponentInChildren<Collider>(true)->Object();
        // A hitbox that already has an index keeps it. A new one gets the target's place in the
        // list, the number by which foundIndexes and the saved progress know it.
        if (!hitbox->GetComponent<HiddenInfoRef>()) {
            hitbox->AddComponent<HiddenInfoRef>()->index = static_cast<int>(allItems.size());
        }
        allItems.emplace_back(target->Object());
    }

    foundIndexes.clear();
    ResetHintIndex();
    streakCount = 1;
    _lastFoundTimeForStreak = kLongAgo;
    lastFoundTimeForHint = Time::Now();
    lastItemRemoved = false;

    _zoomHandler->Reset();
    _itemHolder->OnLevelInitializeStart(allItems);
    TutorialManager::Instance()->OnLevelInitializeStart();
    // Behind the level's transition, where loading the streak's font for its first count goes unseen.
    PrepareNextStreak();
    const auto list = LevelListMechanism::Instance();
    UserData::LastPlayedLevelID.Set(list->GetLevelID(GameMode::Regular, list->GetListMode(0), 0));
    // Comes last because it needs MaxHealth and the full allItems, and because it refills the
    // foundIndexes that were cleared above.
    FinalizeLevel();
}

// Decides between a fresh start and going on. A fresh start also drops saved progress that does
// not fit this level, so that a later IsNewLevel gives the same answer.
void GameplayManager::FinalizeLevel() {
    isContinue = false;
    if (!GameManager::IsRegularMode()) return;
    if (IsNewLevel()) {
        UserData::RegularResetSavedLevel();
        currentHealth = MaxHealth;
        return;
    }
    isContinue = true;
    // With 3 lives and 1 lost, play goes on with 2.
    currentHealth = MaxHealth - UserData::RegularLostLives();
    foundIndexes = UserData::RegularSavedLevel();
    // IsNewLevel has checked the saved indexes against the size of allItems, so they are used here
    // without another test.
    for (const int index : foundIndexes) allItems[index]->SetActive(false);
}

// Relies on allItems and MaxHealth of the current level. Having no finds saved also counts as new,
// even if lives were lost.
bool GameplayManager::IsNewLevel() const {
    // A negative setting takes lost lives out of the decision.
    const int lostLives = GameData::Values().PLIX_healthV2 < 0 ? 0 : UserData::RegularLostLives();
    return !levelAndInfo || TutorialManager::IsTutorialLevel() || lostLives >= MaxHealth ||
           !IsUnfinishedProgress(UserData::RegularSavedLevel(), static_cast<int>(allItems.size()));
}

void GameplayManager::StartLevel() {
    EnableControl();
    // Asked again rather than kept from InitializeLevel. Only a level without progress to go on
    // from gets the automatic hint.
    if (IsNewLevel()) Widgets::Button<ButtonAutoHint>(CanvasName::Hint, ButtonName::AutoHint).UseAutoHint();
}

void GameplayManager::RefreshHealth() {
    UserData::RegularMistakeCount.Set(0);
    currentHealth = MaxHealth;
}

// Repeated calls do nothing until HideActiveLevel clears the flag.
void GameplayManager::ShowActiveLevel() {
    if (isLevelShown) return;
    UIManager::Instance()->ClosePanel(PanelName::Transition, [] { ItemHolder::OnScreen().OpenBg(); });
    if (SceneObject* level = GetActiveLevelObject()) level->SetActive(true);
    isLevelShown = true;
}

// `callback` runs in either case: at once if the level is already hidden, otherwise when the cover
// is complete. Until then the level stays active behind the closing panel.
void GameplayManager::HideActiveLevel(Action callback) {
    if (!isLevelShown) return callback();
    ItemHolder::OnScreen().CloseBg();
    TutorialManager::Instance()->CloseHands();
    // Cleared before the cover is complete, so that ShowActiveLevel is not turned away in the
    // meantime and `covered` can tell that it was called.
    isLevelShown = false;
    const auto covered = [this, callback] {
        // A restart may have shown the level again before the cover was complete.
        if (SceneObject* level = GetActiveLevelObject(); level && !isLevelShown) level->SetActive(false);
        callback();
    };
    UIManager::Instance()->OpenPanel(PanelName::Transition, {this, covered});
}

SceneObject* GameplayManager::GetActiveLevelObject() const {
    return LevelCreateMechanism::Instance()->GetActiveLevelObject();
}

// A negative global x scale means that the level is mirrored. Without a level the answer is false.
bool GameplayManager::IsLevelReverse() const {
    return levelAndInfo && Utility::GetGlobalScale(levelAndInfo.level->Object()).x < 0;
}

bool GameplayManager::IsFound(int index) const { return std::ranges::count(foundIndexes, index) > 0; }

// Gives 0 as well when everything is found or there are no items, so the result alone does not
// prove that a target is left.
int GameplayManager::FirstUnfoundIndex() const {
    for (int index = 0; index < std::ssize(allItems); ++index) {
        if (!IsFound(index)) return index;
    }
    return 0;
}

// Leaves out targets that are found, whose object is gone or whose collider is disabled. The
// result can therefore be shorter than allItems, and its positions are not target indexes.
std::vector<SceneObject*> GameplayManager::GetColliders() const {
    std::vector<SceneObject*> hitboxes;
    for (int index = 0; index < std::ssize(allItems); ++index) {
        if (IsFound(index) || !allItems[index]) continue;
        SceneObject* hitbox = allItems[index]->GetComponentInChildren<HiddenInfoRef>(true)->Object();
        if (hitbox->RequireComponent<Collider>()->IsEnabled()) hitboxes.push_back(hitbox);
    }
    return hitboxes;
}

// Runs as a chain of callbacks: the bar scrolls to the item, the camera glides to the target, then
// the ring opens. Payment waits for the last link.
void GameplayManager::ShowHint(Action callback, Action pay) {
    UIManager::Instance()->ExitButton(CanvasName::Hint, ButtonName::Hint);
    UIManager::Instance()->ExitButton(CanvasName::TopArea, ButtonName::OpenSettings);
    _itemHolder->SetScrollRectEnabled(false);
    const int selected = _itemHolder->GetSelectedItemIndex();
    // The item that the player selected in the bar goes before the first one not found.
    hintIndex = selected != ItemHolder::kNoSelection ? selected : FirstUnfoundIndex();
    _payForHint = pay;

    // The player may find the target, and so end the hint, during either movement.
    const auto ringTarget = [this, callback] {
        // If the hint has ended by now, this step neither runs the callback, nor pays, nor opens a
        // ring.
        if (!IsHintActive()) return;
        callback();
        // The spend and the count of used hints are saved in the frame that the ring is decided in.
        PayForHint();
        GameplayEffectController::Instance()->OpenHintEffect(GetHintObject());
        UserData::RegularUsedHintCount.Add(1);
    };
    const auto glideToTarget = [this, ringTarget] {
        if (!IsHintActive()) return;
        SmoothDrag(GetHintObject()->RequireComponent<HiddenItem>()->weightedCenter->Position(), {this, ringTarget});
    };
    _itemHolder->ShowItem(hintIndex, {this, glideToTarget});
}

// The member is emptied before the call, so a second call finds nothing to run and a hint is paid
// for at most once.
void GameplayManager::PayForHint() {
    if (const Action pay = std::exchange(_payForHint, {})) pay();
}

// Null when hintIndex points at no item. The steps of ShowHint check IsHintActive before they use
// the result.
SceneObject* GameplayManager::GetHintObject() const {
    return hintIndex >= 0 && hintIndex < std::ssize(allItems) ? allItems[hintIndex].Get() : nullptr;
}

void GameplayManager::SmoothZoomOut(Action callback) { _zoomHandler->SmoothZoomOut(std::move(callback)); }

void GameplayManager::SmoothDrag(Vec2 point, Action callback) { _zoomHandler->SmoothDrag(point, std::move(callback)); }

bool GameplayManager::IsZoomed() const { return _zoomHandler->IsZoomed(ZoomHandler::kZoomedScale); }

ZoomHandler* GameplayManager::GetZoomHandler() const { return _zoomHandler; }

// The callback is taken by value, so the sequence keeps its own copy while it waits.
Sequence GameplayManager::AddDelay(float delay, Action callback) {
    co_await WaitForSeconds(delay);
    callback();
}

}  // namespace Plix
