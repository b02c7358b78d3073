/*
 * Pins the exact results of small helpers, mostly at values where rounding, limits or encodings
 * could go wrong. Most cases are plain calls with an expected value; the file helpers answer later
 * and need frames to run, and the hub event is tested through a small listener component of its
 * own.
 */
#include "plix/services/utility.h"

#include <gmock/gmock.h>

#include "engine/render/texture.h"
#include "plix/services/hub_event.h"
#include "plix/services/sdk/analytics_names.h"
#include "support/running_engine.h"

namespace Plix {
namespace {

using Utilities = Testing::RunningEngine;

TEST_F(Utilities, RoundAndAbbreviateNumbers) {
    // Thousands keep up to one decimal, millions two and billions three, with trailing zeros left
    // out. The unit is chosen before rounding, so 999,999 becomes 1000K and not 1M. INT_MIN has no
    // positive counterpart in an int, so negating it as one would overflow.
    const std::pair<int, const char*> cases[] = {{999, "999"},         {1000, "1K"},        {1550, "1.6K"},
                                                 {-1500, "-1.5K"},     {999'999, "1000K"},  {2'500'000, "2.5M"},
                                                 {1'234'567, "1.23M"}, {INT_MIN, "-2.147B"}};
    for (const auto& [number, text] : cases) EXPECT_EQ(Utility::FormatBigNumbers(number), text);

    // Halves go to the even neighbour: 2.5 tens become 2, 3.5 become 4. The float 0.35 lies
    // slightly below its decimal value, so it is no half and gives 0.3.
    EXPECT_EQ(Utility::GetNearestTen(25), 20);
    EXPECT_EQ(Utility::GetNearestTen(35), 40);
    EXPECT_EQ(Utility::GetNearestFive(12), 10);
    EXPECT_EQ(Utility::GetSingleDigitFloat(0.25f), 0.2f);
    EXPECT_EQ(Utility::GetSingleDigitFloat(0.75f), 0.8f);
    EXPECT_EQ(Utility::GetSingleDigitFloat(0.35f), 0.3f);
    // The upper end is exclusive. With 3 as the only choice it is returned although it is the
    // index to avoid; with 3 and 4 to choose from, only 4 is left.
    EXPECT_EQ(Utility::GetUniqueRandomIndex(3, 3, 4), 3);
    EXPECT_EQ(Utility::GetUniqueRandomIndex(3, 3, 5), 4);
}

TEST_F(Utilities, NameEnumerations) {
    EXPECT_EQ(Utility::DivideEnumToString("VeryHardLevel"), "Very Hard Level ");
    auto* dropdown = SceneObject::Create("Choice")->AddComponent<Dropdown>();
    Utility::PopulateDropDownWithEnum(dropdown, UserPropertyName::None);
    EXPECT_EQ(Join(dropdown->options, ","),
              "None,RegularLevelListVersion,,AlgorithmVersion,explorerLevel,totalLevel,listMode,UserID");
}

TEST_F(Utilities, ReadBackATextWhoseSurrogatePairStraddlesAChunk) {
    const std::string path = dataFolder.Path() / "text";
    // In UTF-16 the symbol takes two units, at positions 2047 and 2048, so a boundary after 2048
    // units cuts it in half. With the last letter that makes 2050 units of two bytes, which is the
    // size expected below and leaves no room for a byte order mark.
    const std::string text = std::string(2047, 'a') + "\U0001F50Dä";
    Utility::WriteTextAsync(path, text);
    const auto read = Utility::ReadTextAsync(path);
    const auto missing = Utility::ReadTextAsync(path + "2");
    ASSERT_TRUE(RunUntil([&] { return missing.IsDone(); }));
    EXPECT_EQ(read.Get(), text);
    EXPECT_EQ(Files::Size(path), 2 * 2050);
    EXPECT_TRUE(missing.HasFailed());
}

TEST_F(Utilities, DuplicateATextureWithItsTransparency) {
    // The third pixel is white with an alpha of 51. A copy that multiplied colour by alpha would
    // turn its 255 into 51.
    const Bitmap source{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 255, 255, 255, 51, 0, 0, 0, 0}};
    const auto copy = Utility::DuplicateTexture(Texture::Create(source, false));
    EXPECT_EQ(Utility::ReadPixels(Sprite::Whole(copy)).pixels, source.pixels);
}

constexpr HubEvent<int> kScored;

class Scoreboard : public HubListener {
public:
    int total = 0;

protected:
    void OnEnable() override {
        Listen(kScored, [this](int points) { total += points; });
    }
};

TEST_F(Utilities, AHubListenerHearsOnceAndOnlyWhileEnabled) {
    auto* board = SceneObject::Create("Board")->AddComponent<Scoreboard>();
    board->SetEnabled(false);
    kScored(100);
    const auto handedOver = kScored.HandOver();
    // Enabling runs OnEnable for the second time. If disabling had left the first subscription in
    // place, the 1 would count twice. The 10 goes to what was handed over while the board was
    // disabled, so it does not arrive.
    board->SetEnabled(true);
    kScored(1);
    handedOver(10);
    EXPECT_EQ(board->total, 1);
}

}  // namespace
}  // namespace Plix
