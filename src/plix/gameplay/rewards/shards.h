#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "plix/plix.h"

/// A reward flies to its button in a few pieces, each of which is credited as it arrives.
namespace Plix::Shards {

constexpr int MaxHintShardCount = 3;
constexpr float kInterval = 0.4f;
constexpr float kFadeSeconds = 0.2f;
constexpr float kShrinkSeconds = 0.8f;
constexpr float kFlightSeconds = 1;
constexpr float kEndScale = 0.2f;
/// How far the path to the hint button bows out, in world units.
constexpr Vec2 kHintBow{3, 0};

/// Values that add up to the amount, as even as can be, the larger ones first. None for an amount of 0 or less.
std::vector<int> Split(int amount);
/// "x3", or nothing when nothing is left.
std::string RemainingText(int amount);
/// Along a curve whose middle lies `bow` away from the straight way.
Tween Fly(SceneObject* shard, Vec2 end, Vec2 bow);

}  // namespace Plix::Shards
