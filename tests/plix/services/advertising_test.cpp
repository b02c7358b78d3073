#include <gmock/gmock.h>

#include "engine/core/format.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/playing_game.h"
#include "plix/services/game_data.h"
#include "plix/services/sdk/ad_controller.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

class Advertising : public PlayingGame {
protected:
    Advertising() {
        Settings::Set("permission.notifications", "denied");
        UserData::TurnOffAds.Set(false);
    }

    static AdController& Ads() { return *AdController::Instance(); }
};

TEST_F(Advertising, TheBannerRuleDependsOnTheAreaTheRemoteValueAndTheLevel) {
    Boot({{"remote.BRX_banner_min_level", "3"}});
    // A letter for each area: shown, hidden, or left alone.
    const auto apply = [&](int rule) {
        GameData::Values().PLIX_banner_show = rule;
        std::string outcome;
        for (int area = 0; area < 4; ++area) {
            consoleLines.clear();
            Ads().ControlBanner(static_cast<BannerActionAreas>(area));
            outcome += Logged("Banner show requested") ? 's' : Logged("Banner hide requested") ? 'h' : '-';
        }
        return outcome;
    };
    EXPECT_EQ(apply(0), "hshh");
    EXPECT_EQ(apply(1), "hs--");
    EXPECT_EQ(apply(2), "ss--");
    EXPECT_EQ(apply(-1), "-s--");
    EXPECT_THROW(Ads().ControlBanner(static_cast<BannerActionAreas>(4)), std::out_of_range);
    UserData::RegularLevel.Set(2);
    EXPECT_EQ(apply(0), "----");
}

TEST_F(Advertising, TheTagSaysWhereThePlayerWas) {
    Play();
    EXPECT_EQ(AdController::AdTag(ButtonName::None, AdReason::None), "NoReason");
    EXPECT_EQ(AdController::AdTag(ButtonName::None, AdReason::RegularLevelFail), "RegularLevelFail");
    EXPECT_EQ(AdController::AdTag(ButtonName::Hint, AdReason::None), "RegularGameplayMenu_HintButton");
    Press("OpenSettings");
    RunSeconds(1);
    EXPECT_EQ(AdController::AdTag(ButtonName::Home, AdReason::None), "RegularGameplayMenu_SettingsPopup_HomeButton");
}

}  // namespace
}  // namespace Plix
