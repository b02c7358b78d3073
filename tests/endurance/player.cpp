/*
 * Plays the running game from whatever is on screen, by made gestures, until a condition holds or
 * the time runs out. One loop drives it: tap a target of the level if one can be hit, otherwise
 * use a control or a fallback gesture, then run on and test the condition. A gesture blocks until
 * it has ended, so the next choice is made on the scene that it left. Progress is read from the
 * saved user data.
 */
#include "player.h"

#include <algorithm>
#include <cstdlib>

#include "app/gestures.h"
#include "app/scene_dump.h"
#include "engine/runtime/application.h"
#include "engine/runtime/device.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/pointer_events.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/gameplay_manager.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace Plix;

constexpr double kPatienceSeconds = 180;
/// Parts of the names of the controls that lead on, best first.
constexpr std::string_view kWaysOn[] = {"Close", "Accept", "Collect", "Claim", "Restart", "RegularPlay", "FitToScreen"};

bool IsInPlay() { return GameManager::IsPlaying() && Application::IsFocused(); }

}  // namespace

int Rounds(int shortRun, int longRun) { return std::getenv("VONDREL_LONG") ? longRun : shortRun; }

int Player::LevelsWon() { return UserData::RegularLevel() + UserData::ExplorerLevel(); }

void Player::Act(Sequence gesture) {
    // The local owns the sequence and outlives it, because the loop below leaves only once the
    // gesture has ended. It runs while paused, since a gesture that stood still in a paused game
    // would keep that loop waiting.
    struct Hand : Tracked {
        bool RunsWhilePaused() const override { return true; }
    } hand;
    const SequenceHandle running = StartSequence(&hand, std::move(gesture));
    while (running.IsRunning()) RunFrames();
}

std::vector<std::pair<std::string, Vec2>> Player::ReachableControls() {
    std::vector<std::pair<std::string, Vec2>> controls;
    for (PointerHandler* handler : World::Get().Root().GetComponentsInChildren<PointerHandler>()) {
        SceneObject* object = dynamic_cast<Component*>(handler)->Object();
        const Vec2 middle = App::ScreenBoundsOf(*object).Center();
        if (!Screen::Get().Area().Contains(middle)) continue;
        const auto hits = EventSystem::Raycast(middle);
        // Only the front hit counts, so a control whose middle lies under something else is left
        // out.
        if (!hits.empty() && hits.front()->IsInside(object)) controls.emplace_back(object->name, middle);
    }
    return controls;
}

bool Player::TapATarget() {
    if (!IsInPlay()) return false;
    const auto gameplay = GameplayManager::Instance();
    for (SceneObject* target : gameplay->GetColliders()) {
        if (gameplay->IsHintActive() && !target->IsInside(gameplay->GetHintObject())) continue;
        const auto point = App::PointThatHits(*target);
        if (!point) continue;
        Act(App::Gestures::Tap(*point));
        return true;
    }
    return false;
}

void Player::TapAControl() {
    const auto controls = ReachableControls();
    // Now and then any control will do, since the usual way on may be the one that is shut.
    const bool atRandom = dice.Range(0, 4) == 0;
    // The order of the ways decides, not that of the controls: with "Claim" and "Close" both in
    // reach, "Close" is tapped. A random turn passes through the whole loop without a tap.
    for (const std::string_view way : kWaysOn) {
        const auto found =
            std::ranges::find_if(controls, [&](const auto& control) { return Contains(control.first, way); });
        if (found != controls.end() && !atRandom) return Act(App::Gestures::Tap(found->second));
    }
    if (!controls.empty() && dice.Range(0, 3) > 0)
        return Act(App::Gestures::Tap(controls[dice.Next() % controls.size()].second));
    const Vec2 middle = Screen::Get().Area().Center();
    Act(IsInPlay() ? App::Gestures::Pinch(middle, dice.Range(0, 2) == 0 ? 2.0f : 0.3f, 0.4f)
                   : App::Gestures::PressKey("Escape"));
}

bool Player::PlayUntil(const std::function<bool()>& condition, double seconds) {
    const double end = Time::RealtimeSinceStartup() + seconds;
    while (Time::RealtimeSinceStartup() < end) {
        if (!TapATarget()) TapAControl();
        if (RunUntil(condition, 0.7)) return true;
    }
    return false;
}

bool Player::FindOneItem() {
    const auto finds = [] { return std::pair(LevelsWon(), UserData::RegularSavedLevel().size()); };
    // Pairs compare by levels first, so a win counts even if it empties the saved level: (3, 5) to
    // (4, 0) is a rise. The last reading is replaced at each call, so after a fall from 5 to 0 the
    // next find, 1, counts.
    const auto hasRisen = [&, last = finds()]() mutable { return std::exchange(last, finds()) < finds(); };
    return PlayUntil(hasRisen, kPatienceSeconds);
}

bool Player::WinOneLevel() {
    return PlayUntil([before = LevelsWon()] { return LevelsWon() > before; }, kPatienceSeconds);
}

}  // namespace Testing
