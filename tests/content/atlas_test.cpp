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

}  // namespace
