/*
 * Plays levels in scripted sessions and checks what the game saved and showed. The script pieces
 * below are joined into longer scripts, which Session runs on a data folder holding a returning
 * player's progress. Saved reads the preferences after a run, Seen looks into a dump written
 * during it. A second Session in a test uses the same folder, so it meets what a killed run left.
 */
#include <nlohmann/json.hpp>

#include "engine/storage/files.h"
#include "engine/storage/preference_file.h"
#include "support/scenario.h"

namespace {

using Engine::PreferenceFile;

// "Collider" is the hit area of the first target that is left. The pictures keep their bottom left corner empty.
const std::string kFind = "tap Collider\nwait 0.2\n";
const std::string kMiss = "tap 26 1794\nwait 0.7\n";
const std::string kMenu = "until log \"changed: MainMenu\"\nwait 0.5\n";
const std::string kPlaying = "until log \"changed: Gameplay\"\nwait 0.6\n";
const std::string kWatchAd = "until object SampleAd\ntap AdClose\n";
const std::string kLevel = kMenu + "tap RegularPlay\n" + kPlaying;

std::string Times(int count, const std::string& lines) {
    std::string script;
    for (int i = 0; i < count; ++i) script += lines;
    return script;
}

/// A returning player who is about to play the third level, which opens the first chest.
class Gameplay : public Testing::Scenario {
protected:
    // The stored level counts from zero: 2 is the third level, and winning it stores 3. The folder
    // is made first, because no run has been there yet to create it.
    Gameplay() {
        std::filesystem::create_directories(Data());
        Save({{"PLIX_AllVersions", "1.0"},
              {"PLIX_RegularLevel", 2},
              {"PLIX_IsOweTutorialShown", 1},
              {"PLIX_IsMissionTutorialShown", 1}});
    }

    void Save(const PreferenceFile::Values& values) const { PreferenceFile(Data() / "prefs.db").Commit(values); }

    template <class T>
    T Saved(const std::string& key) const {
        return std::get<T>(PreferenceFile(Data() / "prefs.db").ReadAll().at(key));
    }

    void Session(const std::string& script, std::vector<std::string> settings = {}) {
        settings.emplace_back("permission.notifications=granted");
        Play(script, settings);
    }

    /// The first object of a dump whose path ends that way; null when there is none.
    nlohmann::json Seen(const std::string& dump, const std::string& path) const {
        for (const auto& object : nlohmann::json::parse(Engine::Files::ReadText(Scratch() / dump))) {
            if (object["path"].get<std::string>().ends_with(path)) return object;
        }
        // Asking this null for a field gives null again instead of throwing, so a check on the
        // text of a missing object simply fails.
        return nullptr;
    }
};

TEST_F(Gameplay, AKilledGameGoesOnWithTheSameFindsAndLives) {
    // Two finds and one miss leave targets 0 and 1 in the saved level and 3 - 1 = 2 lives; the
    // second session dumps the level before any further move.
    Session(kLevel + kFind + kFind + kMiss + "kill\n");
    Session(kLevel + "dump @/level\n");

    EXPECT_EQ(Saved<std::string>("PLIX_RegularSavedLevel"), "0,1");
    EXPECT_EQ(Seen("level", "Health/Lives")["text"], "2");
    EXPECT_EQ(Seen("level", "Slot0"), nullptr);
    EXPECT_EQ(Seen("level", "Slot1"), nullptr);
    EXPECT_NE(Seen("level", "Slot2"), nullptr);
}

TEST_F(Gameplay, AfterALossAnAdKeepsTheFindsAndRestartClearsThem) {
    // Three misses use up the lives, also after the ad has filled them up to 3 again, so the same
    // text serves for both losses.
    const std::string lose = Times(3, kMiss) + "until log \"Popup opened: Fail\"\n";
    Session(kLevel + kFind + lose + "tap Get3Lives\n" + kWatchAd + kPlaying + "dump @/refilled\n" +  //
            lose + "tap Restart\n" + kPlaying + "dump @/restarted\n");

    EXPECT_EQ(Seen("refilled", "Health/Lives")["text"], "3");
    EXPECT_EQ(Seen("refilled", "Slot0"), nullptr);
    EXPECT_EQ(Seen("restarted", "Health/Lives")["text"], "3");
    EXPECT_NE(Seen("restarted", "Slot0"), nullptr);
    EXPECT_EQ(Saved<std::string>("PLIX_RegularSavedLevel"), "");
}

TEST_F(Gameplay, APinchedPictureFitsTheScreenAgainAndMovingItCostsNoLife) {
    Session(kLevel + "dump @/whole\n" + Times(2, "pinch 540 1000 4 0.5\n") +
            "drag 900 1000 200 1000 0.2\ntap 540 1000\nwait 1\ndump @/zoomed\n"
            "tap FitToScreen\nwait 1.5\ndump @/fitted\n");

    EXPECT_NE(Seen("zoomed", "LevelRig")["rect"], Seen("whole", "LevelRig")["rect"]);
    EXPECT_EQ(Seen("fitted", "LevelRig")["rect"], Seen("whole", "LevelRig")["rect"]);
    EXPECT_EQ(Saved<int>("PLIX_RegularMistakeCount"), 0);
}

TEST_F(Gameplay, WithNoHintsLeftAnAdPaysForOneUnlessItIsSkipped) {
    // Two ads are opened but one is counted: the skipped one brings no ring, the watched one does.
    // The miss comes while the ring is up and still leaves the mistake count at 0.
    Session(kLevel + "tap Hint\ntap AdSkip\nwait 8\ndump @/skipped\n" +  //
            "tap Hint\n" + kWatchAd + "until object HintRing\n" + kMiss + kFind + "wait 0.5\ndump @/found\n");

    EXPECT_EQ(Seen("skipped", "HintRing"), nullptr);
    EXPECT_EQ(Seen("found", "HintRing"), nullptr);
    EXPECT_EQ(Saved<int>("PLIX_RegularRewardedCount"), 1);
    EXPECT_EQ(Saved<int>("PLIX_Hint"), 0);
    EXPECT_EQ(Saved<int>("PLIX_RegularMistakeCount"), 0);
}

TEST_F(Gameplay, AChestThatWasNeverClaimedIsOfferedOnTheMainMenu) {
    constexpr int kTargets = 10;
    // Ten finds win the level, and the kill comes once the rewards panel is open but before
    // anything is claimed.
    Session(kLevel + Times(kTargets, kFind) + "until log \"Panel opened: Rewards\"\nkill\n");
    Session(kMenu + "tap Owe\nuntil log \"Panel closed: Rewards\"\n");

    EXPECT_EQ(Saved<int>("PLIX_RegularLevel"), 3);
    EXPECT_EQ(Saved<int>("PLIX_Hint"), 2);
    EXPECT_EQ(Saved<int>("PLIX_IsThereOwe"), 0);
}

TEST_F(Gameplay, AMissionTierPaysAutoHintsThatPlayTheStartOfTheNextLevel) {
    // One find short of the first tier of a day for finding items.
    Save(
        {{"PLIX_SavedDailyMission",
          R"({"dayOfYear":46,"missionType":1,"totalProgress":99,"claimedProgress":0,"rewardTargets":[100,150,200,300,500],)"
          R"("rewards":[1,0,2,1,0],"rewardAmounts":[9,3,15,18,6],"tempProgress":0})"},
         {"PLIX_RegularLevel", 3}});
    // The find lifts the progress from 99 to 100, the first tier, even though three misses then
    // lose the level. The clock is set to 15 February because the saved mission belongs to day 31
    // + 15 = 46.
    Session(kLevel + kFind + Times(3, kMiss) + "wait 0.5\ntap HomeOnlyText\n" + kMenu +
                "wait 2.5\ntap SideMission\nuntil object Continue\nwait 1\ntap Continue\nwait 1\n"
                "tap RegularPlay\n" +
                kPlaying + "wait 8\n",
            {"time=2026-02-15T12:00:00Z", "time_zone=UTC", "remote.PLIX_mission_active=3"});

    // The tier pays 9 auto hints; the next level uses 3 of them, for targets 0, 1 and 2, which
    // leaves 6.
    EXPECT_EQ(Saved<int>("PLIX_AutoHintCount"), 6);
    EXPECT_EQ(Saved<std::string>("PLIX_RegularSavedLevel"), "0,1,2");
}

}  // namespace
