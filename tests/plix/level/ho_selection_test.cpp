/*
 * Checks how a level's points are divided into targets, decoys and hidden items, and which of them
 * answer a hit. The fixture builds a level of evenly spaced items, runs the selection on it with
 * chosen target indexes, and the tests then look at the returned info, the scene objects and the
 * physics hitboxes.
 */
#include "engine/physics/collider.h"
#include "engine/render/texture.h"
#include "plix/level/model/ho_selection_algorythm.h"
#include "support/running_engine.h"

namespace Plix {
namespace {

class HOSelection : public Testing::RunningEngine {
protected:
    /// Thirty items of one unit square, three units apart along x.
    static Level* MakeLevel(int easyPercentage) {
        auto* level = SceneObject::Create("Level")->AddComponent<Level>();
        level->easyLevelComplexityPercentage = easyPercentage;
        level->HOPointsParent = SceneObject::Create("Points", level->Object());
        level->DecorPointsParent = SceneObject::Create("Decor", level->Object());
        for (int i = 0; i < kLevelPointCount; ++i) {
            auto* point = SceneObject::Create("Point", level->HOPointsParent)->AddComponent<HiddenPoint>();
            // Point i sits at x = 3i, so item 7 is centred on 21 and neighbouring squares never
            // touch.
            point->Object()->SetPosition({3 * i, 0});
            point->item = SceneObject::Create("Item", point->Object())->AddComponent<HiddenItem>();
            point->item->Object()->AddComponent<SpriteRenderer>()->sprite =
                Sprite::Whole(Texture::CreateBlank(100, 100));
            level->hiddenPoints.emplace_back(point);
        }
        return level;
    }

    static HOLevelInfo Select(Level* level, LevelComplexity complexity, const std::vector<int>& indexes) {
        return SceneObject::Create("Selection")
            ->AddComponent<HOSelectionAlgorythm>()
            ->GetLevelInfo(level, level->hiddenPoints, complexity, indexes);
    }

    // Only the hitbox layer is asked, so an item that is merely drawn at the point does not count.
    static bool Hits(Vec2 point) { return !Physics::OverlapPoint(point, kHitboxLayer).empty(); }
};

TEST_F(HOSelection, ComplexityDecidesHowManyOfTheOthersStayAsDecoys) {
    // Ten targets leave 20 other items. Low keeps the level's own percentage of them, 25% of 20 =
    // 5, and High keeps them all.
    const struct {
        LevelComplexity complexity;
        int easyPercentage;
        int decoys;
    } cases[] = {{LevelComplexity::Low, 25, 5},
                 {LevelComplexity::Low, 0, 0},
                 {LevelComplexity::Medium, 25, 13},
                 {LevelComplexity::High, 25, 20}};

    for (const auto& [complexity, easyPercentage, decoys] : cases) {
        Level* level = MakeLevel(easyPercentage);
        const HOLevelInfo info = Select(level, complexity, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});

        EXPECT_EQ(std::ssize(info.convertedList), decoys);
        EXPECT_EQ(level->DecorPointsParent->ChildCount(), decoys);
        for (int i = 0; i < kLevelPointCount; ++i) {
            const SceneObject* item = level->hiddenPoints[i]->Object()->Child(0);
            // Decoys are the first items after the targets: with 5 of them, 10 to 14 stay active
            // as converted items and 15 to 29 are switched off.
            EXPECT_EQ(item->IsActiveSelf(), i < 10 + decoys) << i;
            EXPECT_EQ(item->name, i < 10 ? "Item" : i < 10 + decoys ? "ConvertedItem" : "NotVisibleItem");
        }
    }
}

TEST_F(HOSelection, OnlyTargetsCanBeHitAndTheyKeepTheRequestedOrder) {
    Level* level = MakeLevel(0);
    // A triangle over the lower left half of the square. Relative to the centre at x = 6, a point
    // is inside when x + y is at most 0: (-0.3, -0.3) is, (0.4, 0.4) is not.
    level->hiddenPoints[2]->item->polygonPoints = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}};
    const HOLevelInfo info = Select(level, LevelComplexity::High, {7, 2, 19});

    // The indexes come back as requested, neither sorted nor renumbered.
    EXPECT_EQ(info.realIndexes, (std::vector{7, 2, 19}));
    EXPECT_EQ(info.hiddenOrderedItemList.at(0).Get(), level->hiddenPoints[7]->item.Get());
    EXPECT_EQ(info.hiddenOrderedItemList.at(1).Get(), level->hiddenPoints[2]->item.Get());
    EXPECT_TRUE(Hits({21.4f, 0.4f})) << "the corner of a box";
    EXPECT_TRUE(Hits({5.7f, -0.3f})) << "inside an outline";
    EXPECT_FALSE(Hits({6.4f, 0.4f})) << "inside the sprite, outside its outline";
    // Item 0 was not requested, and at High complexity it stays in view, so only the lack of a
    // hitbox keeps it from being hit.
    EXPECT_FALSE(Hits({0, 0})) << "a decoy";
}

}  // namespace
}  // namespace Plix
