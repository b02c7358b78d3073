/*
 * Opens the built level bundles in a running engine and checks that they can be played and that
 * the lists naming them agree. Ids come from the built-in list, lead to the bundles in the
 * server's folder, and from there to level art in the scene. Hit tests search the whole scene, so
 * each level has to be removed before the next is loaded.
 */
#include <numeric>
#include <set>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "common/text_file.h"
#include "engine/physics/collider.h"
#include "plix/level/mechanisms/level_art.h"
#include "plix/level/model/ho_selection_algorythm.h"
#include "support/running_engine.h"

namespace {

using namespace Plix;

std::filesystem::path Asset(const std::string& name) { return Testing::BuildFolder() / "assets" / name; }

std::string StoredBundle(const std::string& id) {
    return Asset("server/bucket/production/levels/bundles/android/" + id);
}

// Keeps the order of the list, which the tests on the first levels rely on. A missing key throws
// and so fails the test.
std::vector<std::string> IdsIn(const std::string& list) {
    const auto document = nlohmann::json::parse(Content::ReadFile(Asset(list)));
    std::vector<std::string> ids;
    for (const auto& level : document.at("levels")) ids.push_back(level.at("levelID"));
    return ids;
}

using LevelBundles = Testing::RunningEngine;

void ExpectEveryItemIsHit(const HOLevelInfo& info) {
    for (const auto& item : info.hiddenOrderedItemList) {
        // Exactly one hitbox has to lie here: with none the item could not be tapped, and with two
        // the tap would be ambiguous.
        const auto hits = Physics::OverlapPoint(item->weightedCenter->Position(), kHitboxLayer);
        ASSERT_EQ(hits.size(), 1u) << item->Object()->name;
        // The hitbox may sit on a child of the item, so the item is looked for upwards from it.
        EXPECT_EQ(hits[0]->Object()->GetComponentInParent<HiddenItem>()->Object(), item->Object());

        const Rect bounds = hits[0]->WorldBounds();
        // The larger distance of the two sides from the middle: a box from -2 to 3 gives 3.
        // Staying below half the width keeps it inside the picture, mirrored or not.
        EXPECT_LT(std::max(-bounds.min.x, bounds.max.x), kLevelWidth / 2) << item->Object()->name;
        EXPECT_LT(std::max(-bounds.min.y, bounds.max.y), kLevelHeight / 2) << item->Object()->name;
    }
}

// Sorts the first eight items by the signs of their coordinates; four different pairs mean that no
// quarter is empty. The list must hold at least eight items, and a coordinate of exactly 0 counts
// with the negative ones.
void ExpectFirstItemsInEveryQuarter(const HOLevelInfo& info) {
    constexpr std::size_t kFewestTargets = 8;
    std::set<std::pair<bool, bool>> quarters;
    for (std::size_t i = 0; i < kFewestTargets; ++i) {
        const Vec2 position = info.hiddenOrderedItemList[i]->Object()->Position();
        quarters.emplace(position.x > 0, position.y > 0);
    }
    EXPECT_EQ(quarters.size(), 4u);
}

TEST_F(LevelBundles, EveryItemIsHitAtItsWeightedCentrePlainAndMirrored) {
    auto* selection = SceneObject::Create("Selection")->AddComponent<HOSelectionAlgorythm>();
    // The indices of all points, so that the selection leaves none of them unchecked.
    std::vector<int> all(kLevelPointCount);
    std::iota(all.begin(), all.end(), 0);

    for (const std::string& id : IdsIn("resources/BuiltInLevelList.json")) {
        SCOPED_TRACE(id);
        const auto bundle = Bundle::Open(StoredBundle(id));
        ASSERT_TRUE(bundle);
        SceneObject* art = LoadLevelArt(*bundle, id, nullptr);
        ASSERT_TRUE(art);
        art->SetActive(true);
        auto* level = art->RequireComponent<Level>();
        const HOLevelInfo info = selection->GetLevelInfo(level, level->hiddenPoints, LevelComplexity::High, all);

        ExpectFirstItemsInEveryQuarter(info);
        ExpectEveryItemIsHit(info);
        // Mirrors the level in place. The items in info belong to this art, so their positions
        // follow, and info must not be used once the art is destroyed.
        art->localScale.x = -1;
        ExpectEveryItemIsHit(info);
        // Removed at once, or its hitboxes would be counted among those of the next level.
        art->DestroyImmediately();
        bundle->Unload();
    }
}

TEST_F(LevelBundles, ALevelReadOnAWorkerIsBuiltAsOneReadAtOnce) {
    const std::string id = IdsIn("resources/BuiltInLevelList.json").at(1);
    // Shared, so that the worker's read has its own hold on the bundle.
    const std::shared_ptr<const Bundle> bundle = Bundle::Open(StoredBundle(id));
    ASSERT_TRUE(bundle);
    const Future<LevelArtSource> source = StartTask(nullptr, ReadLevelArtAsync(bundle, id));
    ASSERT_TRUE(RunUntil([&] { return source.IsDone(); }));
    ASSERT_TRUE(source.Get());

    // Copies names and positions out and then destroys the art, so the two builds never stand in
    // the scene together.
    const auto points = [](SceneObject* art) {
        std::vector<std::pair<std::string, Vec2>> found;
        for (const HiddenPoint* point : art->RequireComponent<Level>()->hiddenPoints)
            found.emplace_back(point->item->Object()->name, point->Object()->anchoredPosition);
        art->DestroyImmediately();
        return found;
    };
    const auto read = points(BuildLevelArt(*bundle, *source.Get(), id, nullptr));
    // Without this count, two empty levels would pass as equal.
    EXPECT_EQ(read.size(), static_cast<std::size_t>(kLevelPointCount));
    EXPECT_EQ(read, points(LoadLevelArt(*bundle, id, nullptr)));
}

TEST_F(LevelBundles, EveryListBeginsWithTheTutorialAndTheFirstFiveShip) {
    const std::vector<std::string> ids = IdsIn("resources/BuiltInLevelList.json");
    for (const std::string variant : {"", "_v1", "_test", "_dev"}) {
        const auto served = IdsIn("server/bucket/production/levellists/regularLevelList" + variant + ".json");
        // A variant may reorder the levels but neither add nor drop one; only the first place is
        // fixed.
        EXPECT_THAT(served, testing::UnorderedElementsAreArray(ids)) << variant;
        EXPECT_EQ(served.front(), ids.front()) << variant;
    }

    std::string shipped;
    for (const std::string& id : std::vector(ids.begin(), ids.begin() + 5)) {
        // Compared inside EXPECT_TRUE, so that a failure does not print whole binary bundles.
        EXPECT_TRUE(Content::ReadFile(Asset("shipped/BufferLevels/ANDROID/" + id)) ==
                    Content::ReadFile(StoredBundle(id)));
        // Each id ends with a line break, the last one too, as the file must match exactly.
        shipped += id + "\n";
    }
    EXPECT_EQ(Content::ReadFile(Asset("resources/BufferLevelIDs.txt")), shipped);
}

}  // namespace
