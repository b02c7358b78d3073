/*
 * Divides a reward into pieces, words what is left and bends a piece's flight.
 */
#include "plix/gameplay/rewards/shards.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/tween/tweens.h"

namespace Plix::Shards {

std::vector<int> Split(int amount) {
    std::vector<int> values;
    const int count = std::min(amount, MaxHintShardCount);
    // The first amount % count pieces take one more: 8 gives 3, 3, 2. For 0 or less the loop never
    // runs, so nothing is divided by 0.
    for (int i = 0; i < count; ++i) values.push_back(amount / count + (i < amount % count ? 1 : 0));
    return values;
}

std::string RemainingText(int amount) { return amount > 0 ? Format("x{}", amount) : ""; }

Tween Fly(SceneObject* shard, Vec2 end, Vec2 bow) {
    return Tweens::Path(shard, {(shard->Position() + end) / 2.0f + bow, end}, kFlightSeconds);
}

}  // namespace Plix::Shards
