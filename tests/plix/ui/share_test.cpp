/*
 * Follows a won level from the share popup to the system's share sheet, as a picture and as a
 * video. The fixture plays and wins the level, and the tests then read the journal of share calls
 * and the file that was handed over. They also check that the file is gone once the sheet is done
 * with, and that a failed or endless recording gives the buttons back and shares nothing.
 */
#include "engine/core/settings.h"
#include "engine/storage/files.h"
#include "engine/time/time.h"
#include "on_screen.h"
#include "plix/ui/share/popup_share.h"

namespace Plix {
namespace {

class Sharing : public OnScreen {
protected:
    void OpenSharePopup() {
        Play();
        // Finds the targets from the last index to the first, so the order of finding differs from
        // the order of the indices and the video test can tell the two apart.
        for (int index = Targets() - 1; index >= 0; --index) Find(index);
        WinAndSettle();
        Press("Share");
        ASSERT_TRUE(SettlesOn(PopupName::Share));
    }
    /// The path of the file that the sheet has been given.
    std::string AwaitSheet() {
        EXPECT_TRUE(RunUntil([] { return Shown("ShareToMail") != nullptr; }));
        RunSeconds(1);
        return Journal("share").at(0).at("files").at(0);
    }
    static ShareStage& Stage() { return UIManager::PopupAs<PopupShare>(PopupName::Share).stage; }
};

TEST(VanishTimeline, CountsItsFramesInSinglePrecision) {
    const VanishTimeline android{.fps = 15};
    EXPECT_EQ(android.AnimatedFrames(10), 20);
    EXPECT_EQ(android.AnimatedFrames(1), 6);
    EXPECT_EQ(android.FinalFrames(), 2);
    EXPECT_EQ(VanishTimeline().FinalFrames(), 3);
}

TEST_F(Sharing, APictureGoesToTheSheetAndIsDeletedAfterwards) {
    OpenSharePopup();
    Press("ShareImage");
    const std::string path = AwaitSheet();
    EXPECT_THAT(path, testing::EndsWith("/cache/Vondrel-4.png"));
    EXPECT_THAT(Journal("share").at(0).at("text").get<std::string>(),
                testing::MatchesRegex(".*\n\nGoogle Play:\n.*\n\nApp Store:\n.*\n"));
    const Bitmap picture = Bitmap::Decode(Files::ReadBytes(path)).value();
    EXPECT_EQ(Vec2(picture.width, picture.height), Vec2(1650, 2400));
    // Two opposite corners, each two pixels inside: 1650 - 1 - 2 = 1647 and 2400 - 1 - 2 = 2397. A
    // sum above 0 means that the pixel is not black.
    for (const auto& [x, y] : {std::pair{2, 2}, {1647, 2397}}) {
        EXPECT_GT(picture.At(x, y)[0] + picture.At(x, y)[1] + picture.At(x, y)[2], 0) << "the level fills the picture";
    }

    TapObject("ShareToMail");
    EXPECT_TRUE(RunUntil([&] { return !Files::Exists(path); }));
    EXPECT_EQ(Logged("Share result: Shared, selected app: com.example.mail"), 1);
}

TEST_F(Sharing, InTheVideoTheItemsVanishInTheOrderOfFinding) {
    OpenSharePopup();
    Press("ShareVideo");
    std::vector<int> vanished;
    RunUntil([&] {
        for (const auto* hitbox : Stage().ssParent->GetComponentsInChildren<HiddenInfoRef>(true)) {
            const bool isGone = hitbox->Object()->WorldScale().y == 0;
            // Looks again on each pass of the wait and notes an item once, when its height first
            // reads 0, so the list keeps the order of vanishing.
            if (isGone && std::ranges::count(vanished, hitbox->index) == 0) vanished.push_back(hitbox->index);
        }
        // Ends the wait when the global input is back on.
        return UIButton::GetGlobalInput();
    });
    EXPECT_EQ(vanished, Gameplay().lastSavedLevel);
    const std::string path = AwaitSheet();
    EXPECT_GT(Files::Size(path), 10'000);
    TapObject("ShareCancel");
    EXPECT_TRUE(RunUntil([&] { return !Files::Exists(path); }));
}

TEST_F(Sharing, AVideoThatFailsFreesTheButtonsAtOnce) {
    OpenSharePopup();
    Settings::Set("fault.video_recorder", "fail");
    Press("ShareVideo");
    RunSeconds(0.5);
    EXPECT_TRUE(UIButton::IsAnyButtonClickable());
    EXPECT_EQ(Stage().ssParent->ChildCount(), 0);
    EXPECT_EQ(Logged("Video not shared"), 1);
    EXPECT_THAT(Journal("share"), testing::IsEmpty());
}

TEST_F(Sharing, AVideoThatTakesAMinuteIsGivenUp) {
    OpenSharePopup();
    UIManager::PopupAs<PopupShare>(PopupName::Share).timeline.finalWait = 100;
    Press("ShareVideo");
    EXPECT_FALSE(UIButton::IsAnyButtonClickable());
    // At this scale 0.7 seconds count as 70: past the minute, but short of the final wait of 100.
    // So it is the giving up that frees the buttons, not the normal end.
    Time::SetTimeScale(100);
    RunSeconds(0.7);
    EXPECT_TRUE(UIButton::IsAnyButtonClickable());
    EXPECT_EQ(Stage().ssParent->ChildCount(), 0);
    EXPECT_THAT(Journal("share"), testing::IsEmpty());
}

}  // namespace
}  // namespace Plix
