/*
 * Carries out the player's moves by real gestures and button presses, running the engine until
 * each has taken effect. Points are found by asking the colliders, so no test depends on a level's
 * layout.
 */
#include "playing_game.h"

#include "engine/physics/collider.h"

namespace Plix {
namespace {

/// The first point of a grid over the area that is accepted.
Vec2 Search(const Rect& area, const std::function<bool(Vec2)>& accept) {
    // Tries the 23 by 23 inner points, at 1/24 to 23/24 of each side, so the border itself is
    // never returned.
    constexpr int kSteps = 24;
    for (int y = 1; y < kSteps; ++y) {
        for (int x = 1; x < kSteps; ++x) {
            if (const Vec2 point = area.At(Vec2(x, y) / float(kSteps)); accept(point)) return point;
        }
    }
    throw std::runtime_error("There is no such point");
}

}  // namespace

void PlayingGame::Play(const SettingValues& settings) {
    Boot(settings);
    StartLevel();
}

void PlayingGame::StartLevel() {
    RunSeconds(1);
    Press("RegularPlay");
    AwaitStatus(GameStatus::Gameplay);
    RunSeconds(0.5);
}

void PlayingGame::LeaveLevel() {
    Press("OpenSettings");
    Press("Home");
    AwaitStatus(GameStatus::MainMenu);
}

std::string PlayingGame::TextOf(std::string_view name) {
    const SceneObject* object = Shown(name);
    return object ? object->RequireComponent<Label>()->text : "(not shown)";
}

void PlayingGame::Act(Sequence gesture) {
    const SequenceHandle running = StartSequence(nullptr, std::move(gesture));
    RunUntil([&] { return !running.IsRunning(); });
}

void PlayingGame::TapWorld(Vec2 point) { Act(App::Gestures::Tap(Camera::Main()->WorldToScreen(point))); }

Vec2 PlayingGame::PointOn(int index) {
    const auto* hitbox = Gameplay().allItems.at(index)->GetComponentInChildren<Collider>(true);
    const Rect bounds = hitbox->WorldBounds();
    // The centre of the bounds can lie outside a hollow or bent shape, and then the grid is
    // searched for a point inside it.
    return hitbox->Contains(bounds.Center()) ? bounds.Center()
                                             : Search(bounds, [=](Vec2 point) { return hitbox->Contains(point); });
}

Vec2 PlayingGame::EmptyPoint() {
    // Looks in an area 14 by 20 around the origin for a point with no hitbox within 1 unit, since
    // near misses count as finds.
    return Search(Rect::Around(Vec2(0), {14, 20}),
                  [](Vec2 point) { return Physics::OverlapCircle(point, 1, kHitboxLayer).empty(); });
}

void PlayingGame::Miss() {
    TapWorld(EmptyPoint());
    // Without this pause, a second miss would pass as the free half of a double tap.
    RunSeconds(0.7);
}

void PlayingGame::Win() {
    for (int index = 0; index < Targets(); ++index) {
        // Lets a test win from any state, with some targets already found.
        if (!Gameplay().IsFound(index)) Find(index);
    }
    AwaitStatus(GameStatus::LevelSuccess);
}

}  // namespace Plix
