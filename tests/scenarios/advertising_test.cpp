#include <fstream>

#include "engine/core/format.h"
#include "engine/storage/preference_file.h"
#include "support/scenario.h"

namespace {

using Engine::Format;
using Engine::PreferenceFile;
using testing::HasSubstr;
using testing::Not;

const std::string kPlaying = "until log \"changed: Gameplay\"\nwait 0.6\n";
const std::string kEnterLevel = "until log \"changed: MainMenu\"\nwait 0.5\ntap RegularPlay\n" + kPlaying;

std::string Repeat(const std::string& lines, int count) { return count == 0 ? "" : lines + Repeat(lines, count - 1); }

// "Collider" is the hit area of the first target that is left. The pictures keep their bottom left corner empty.
std::string Finds(int count) { return Repeat("tap Collider\nwait 0.2\n", count); }
const std::string kLose = Repeat("tap 26 1794\nwait 0.7\n", 3) + "until log \"Popup opened: Fail\"\n";

/// The whole game, with ads that really play.
class AdsInTheGame : public Testing::Scenario {
protected:
    std::string PlayAfter(int levelsWon, const std::string& script, std::vector<std::string> settings = {}) {
        std::filesystem::create_directories(Data());
        PreferenceFile(Data() / "prefs.db")
            .Commit({{"PLIX_AllVersions", "1.0"},
                     {"PLIX_RegularLevel", levelsWon},
                     {"BRX.Progress", levelsWon},
                     {"PLIX_RateUsShown", 1},
                     {"PLIX_IsOweTutorialShown", 1},
                     {"PLIX_IsMissionTutorialShown", 1}});
        settings.emplace_back("permission.notifications=granted");
        return Play(kEnterLevel + script, settings);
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

TEST_F(AdsInTheGame, ARewardNoticeWithoutACloseLeavesTheNextAdToLoadAndShow) {
    // The first ad pays nothing: only its close would have.
    PlayAfter(2,
              "tap Hint\ntap AdClose\nwait 6\nset mediation.reward=before_close\n"
              "tap Hint\ntap AdClose\nuntil object HintRing\n",
              {"mediation.reward=without_close"});
    EXPECT_EQ(Saved("PLIX_RegularRewardedCount"), 1);
}

/// One call into the mediation SDK made to go wrong, and the road through every moment at which the game makes it.
struct SdkFault {
    const char* call;
    const char* mode;
    const char* road;
    /// How many times the road makes the call at least.
    int moments;
};

// Each road acts only on the screens that follow the faulty call: no ad of another kind gets in its way.
const std::string kWinAndGoOn =
    Finds(16) + "until log \"Menu opened: RegularLevelEnd\"\nwait 3\ntap RegularPlay\n" + kPlaying;
const std::string kBackToPlay = "until log \"changed: MainMenu\"\nwait 0.5\ntap RegularPlay\n" + kPlaying;
const std::string kHomeAndBack = "tap HomeOnlyText\n" + kBackToPlay;
const std::string kHomeFromSettings =
    "tap OpenSettings\nuntil log \"Popup opened: Settings\"\nwait 1\ntap Settings/Home\n" + kBackToPlay;
const std::string kRestart = "tap Restart\n" + kPlaying;
const std::map<std::string, std::string> kRoads{
    // The level's end, the next level's start, Restart and both Home buttons.
    {"Interstitials", kWinAndGoOn + kLose + kRestart + kLose + kHomeAndBack + kHomeFromSettings},
    {"InterstitialOnFailure", kLose + kRestart + kLose + kHomeAndBack},
    {"Banner", kWinAndGoOn + kLose + kHomeAndBack},
    // The hint, three lives and the double chest, each tapped as long as its ad would take to give up.
    {"Rewarded", "tap Hint\nwait 6\n" + kLose + "tap Get3Lives\nwait 6\n" + kRestart + Finds(10) +
                     "tap ClaimX2\nwait 6\ntap Claim\nuntil log \"Panel closed: Rewards\"\n"},
};
const std::map<std::string, std::vector<std::string>> kRoadSettings{
    {"Interstitials", {"remote.BRX_interstitial_interval={}", "remote.PLIX_fail_ad=0"}},
    {"InterstitialOnFailure", {"remote.BRX_interstitial_interval={}", "remote.PLIX_fail_ad=1"}},
    {"Banner", {"remote.BRX_inter_min_level=99"}},
    {"Rewarded", {}},
};

/// What the level after the second gives, claimed without its ad.
constexpr int kHintsInTheChest = 2;

class AdsGoingWrong : public AdsInTheGame, public testing::WithParamInterface<SdkFault> {
protected:
    int JournalCount(const std::string& call) const {
        std::ifstream journal(Data() / "phone" / "journal.jsonl");
        const std::string entry = Format(R"("service":"mediation","call":"{}")", call);
        int count = 0;
        for (std::string line; std::getline(journal, line);) count += line.find(entry) != std::string::npos ? 1 : 0;
        return count;
    }
};

TEST_P(AdsGoingWrong, LeaveEveryScreenToOpenAndTakeTapsAndPayNothing) {
    const auto& [call, mode, road, moments] = GetParam();
    std::vector<std::string> settings = kRoadSettings.at(road);
    settings.push_back(Format("fault.mediation.{}={}", call, mode));
    const bool isRewarded = std::string(road) == "Rewarded";
    const std::string output = PlayAfter(isRewarded ? 2 : 11, kRoads.at(road), settings);

    EXPECT_GE(JournalCount(call), moments);
    EXPECT_THAT(output, Not(HasSubstr("callback: Success")));
    EXPECT_EQ(Saved("PLIX_RegularRewardedCount"), 0);
    if (isRewarded) EXPECT_EQ(Saved("PLIX_Hint"), kHintsInTheChest);
}

// Showing and hiding a banner cannot fail or hang in the stand-in; they can only throw.
const SdkFault kFaults[] = {
    {"showInterstitial", "throw", "Interstitials", 5},
    {"showInterstitial", "fail", "Interstitials", 5},
    {"showInterstitial", "hang", "Interstitials", 5},
    {"showInterstitial", "throw", "InterstitialOnFailure", 3},
    {"showInterstitial", "fail", "InterstitialOnFailure", 3},
    {"showInterstitial", "hang", "InterstitialOnFailure", 3},
    {"showBanner", "throw", "Banner", 3},
    {"hideBanner", "throw", "Banner", 2},
    {"createBanner", "throw", "Banner", 1},
    {"showRewarded", "throw", "Rewarded", 3},
    {"showRewarded", "fail", "Rewarded", 3},
    {"showRewarded", "hang", "Rewarded", 3},
};

INSTANTIATE_TEST_SUITE_P(Mediation, AdsGoingWrong, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<SdkFault>& info) {
                             return Format("{}_{}_{}", info.param.road, info.param.call, info.param.mode);
                         });

}  // namespace
