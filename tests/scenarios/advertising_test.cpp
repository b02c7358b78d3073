#include "engine/storage/preference_file.h"
#include "support/scenario.h"

namespace {

using Engine::PreferenceFile;

const std::string kPlaying = "until log \"changed: Gameplay\"\nwait 0.6\n";
const std::string kEnterLevel = "until log \"changed: MainMenu\"\nwait 0.5\ntap RegularPlay\n" + kPlaying;

std::string Repeat(const std::string& lines, int count) { return count == 0 ? "" : lines + Repeat(lines, count - 1); }

// "Collider" is the hit area of the first target that is left. The pictures keep their bottom left corner empty.
std::string Finds(int count) { return Repeat("tap Collider\nwait 0.2\n", count); }
const std::string kLose = Repeat("tap 26 1794\nwait 0.7\n", 3) + "until log \"Popup opened: Fail\"\n";

/// The whole game, with ads that really play.
class AdsInTheGame : public Testing::Scenario {
protected:
    void PlayAfter(int levelsWon, const std::string& script, std::vector<std::string> settings = {}) {
        std::filesystem::create_directories(Data());
        PreferenceFile(Data() / "prefs.db")
            .Commit({{"PLIX_AllVersions", "1.0"},
                     {"PLIX_RegularLevel", levelsWon},
                     {"BRX.Progress", levelsWon},
                     {"PLIX_RateUsShown", 1},
                     {"PLIX_IsOweTutorialShown", 1},
                     {"PLIX_IsMissionTutorialShown", 1}});
        settings.emplace_back("permission.notifications=granted");
        Play(kEnterLevel + script, settings);
    }

    int Saved(const std::string& key) const {
        return std::get<int>(PreferenceFile(Data() / "prefs.db").ReadAll().at(key));
    }
};

TEST_F(AdsInTheGame, ALevelHasABannerAndEndsWithAnInterstitialButNotTwiceInARow) {
    PlayAfter(11, "until object SampleBanner\n" + Finds(16) +
                      "tap AdClose\nuntil log \"Interstitial callback: Success\"\nwait 3\ntap RegularPlay\n" +
                      kPlaying + kLose + "tap Restart\nuntil log \"Interstitial callback: Cooldown\"\n");
}

TEST_F(AdsInTheGame, AFreshInstallInGermanyAsksForConsentOnceAndThenStartsTheAds) {
    const std::vector<std::string> germany{"country=DE", "permission.notifications=granted"};
    const std::string adsHaveStarted =
        "until log \"Instance created: MaxInterpreterAndroid\"\nwait 3\ntap teddy_bear\n";
    Play("until object ConsentNotice\nwait 10\ntap ConsentAgree\n" + adsHaveStarted, germany);
    Play(adsHaveStarted, germany);
    EXPECT_EQ(Saved("BRX.TCF.ShowCount"), 1);
}

TEST_F(AdsInTheGame, RewardedAdsPayForAHintForLivesAndForADoubleChest) {
    PlayAfter(2,
              "tap Hint\ntap AdSkip\nuntil log \"Rewarded callback: Aborted\"\nwait 0.5\n"
              "tap Hint\ntap AdClose\nuntil object HintRing\n" +
                  Finds(1) + kLose + "tap Get3Lives\ntap AdClose\n" + kPlaying + Finds(9) +
                  "tap ClaimX2\ntap AdClose\nuntil log \"Panel closed: Rewards\"\n");

    EXPECT_EQ(Saved("PLIX_Hint"), 4);
}

}  // namespace
