#include "art/atlas.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/text_file.h"
#include "support/folders.h"

namespace {

using namespace Content;

Picture Filled(int width, int height, std::uint32_t colour) {
    Picture picture(width, height);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        // Edges fade, as those of a drawing do.
        const std::uint32_t alpha = i % 3 == 0 ? 0x80 : 0xFF;
        picture.pixels[i] = alpha << 24 | colour;
    }
    return picture;
}

TEST(Atlas, WhiteSpritesShareACoveragePageAndEverySpriteStartsOnAPixelOfTheSmallestMipmap) {
    constexpr std::uint32_t kWhite = 0xFFFFFF;
    // The widest take whole rows, whose odd heights would leave the sprites below them between the pixels of the
    // smaller levels.
    constexpr int kRow = 2032;
    std::vector<AtlasSprite> sprites{{"dot", Filled(13, 5, kWhite), {}},
                                     {"plate", Filled(kRow, 37, kWhite), {12, 12, 12, 12}},
                                     {"badge", Filled(29, 7, 0xE04040), {}},
                                     {"tinted", Filled(9, 11, kWhite), {}},
                                     {"landscape", Filled(kRow, 3, 0x40A040), {}}};
    sprites[3].picture.pixels[20] = 0xFFFFFFFE;
    const Testing::TemporaryFolder folder;
    // A page of an earlier packing, which this one does not fill.
    WriteFile(folder.Path() / "page2.webp", "stale");
    WriteAtlas(sprites, folder.Path());
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "page2.webp"));

    const auto index = nlohmann::json::parse(ReadFile(folder.Path() / "index.json"));
    for (const auto& [name, page, coverage] : {std::tuple("dot", "coverage0.webp", true),
                                               {"plate", "coverage0.webp", true},
                                               {"badge", "page0.webp", false},
                                               {"tinted", "page0.webp", false},
                                               {"landscape", "page0.webp", false}}) {
        const auto& entry = index.at(name);
        EXPECT_EQ(entry.at("page"), page) << name;
        EXPECT_EQ(entry.value("coverage", false), coverage) << name;
        EXPECT_EQ(int(entry.at("x")) % 8, 0) << name;
        EXPECT_EQ(int(entry.at("y")) % 8, 0) << name;
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / page)) << name;
    }
    EXPECT_EQ(index.at("plate").at("border"), nlohmann::json({12, 12, 12, 12}));
}

TEST(Atlas, APlainMiddleGivesHowFarInFromEachEdgeTheEdgesHoldAnythingElseAsFarAsTheyAreFiltered) {
    // The margin that the edges are repeated by, which a filtered drawing reaches across.
    constexpr int kReach = 8;
    constexpr std::uint32_t kFaint = 0x80FFFFFF;
    AtlasSprite plate{"plate", Filled(48, 48, 0xFFFFFF), {16, 16, 16, 16}};
    std::ranges::fill(plate.picture.pixels, 0xFFFFFFFF);
    for (int i = 0; i < 48; ++i) {
        for (int depth = 0; depth < 2; ++depth) plate.picture.At(depth, i) = kFaint;
        for (int depth = 0; depth < 3; ++depth) plate.picture.At(i, depth) = kFaint;
        for (int depth = 0; depth < kReach; ++depth) plate.picture.At(i, 47 - depth) = kFaint;
    }
    // A corner's own pixels, beyond the reach of the edges, count for neither.
    plate.picture.At(3, 41) = kFaint;
    const Testing::TemporaryFolder folder;
    WriteAtlas({plate}, folder.Path());
    const auto entry = nlohmann::json::parse(ReadFile(folder.Path() / "index.json")).at("plate");
    EXPECT_EQ(entry.at("centre"), 0xFFFFFFFF);
    // The right edge is plain to its last pixel, and the bottom one holds no plain part at all.
    EXPECT_EQ(entry.at("rim"), nlohmann::json({2 + kReach, 3 + kReach, kReach, 16}));
}

}  // namespace
