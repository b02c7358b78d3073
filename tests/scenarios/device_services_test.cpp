/*
 * Plays scripted runs and then reads what they left in the data folder. For the takeover, two data
 * folders in turn stand for two phones, joined by a cloud folder and an account file beside them.
 * For the forced update, the phone's journal shows which store page was opened.
 */
#include "engine/storage/files.h"
#include "engine/storage/preference_file.h"
#include "support/scenario.h"

namespace {

using Engine::PreferenceFile;
using testing::HasSubstr;

class DeviceServices : public Testing::Scenario {
protected:
    PreferenceFile Preferences() const { return PreferenceFile(Data() / "prefs.db"); }
};

TEST_F(DeviceServices, ASecondPhoneTakesOverTheGameDuringTheSplash) {
    const std::vector<std::string> account = {"server.folder=" + (Scratch() / "cloud").string(),
                                              "game_services.store=" + (Scratch() / "account.json").string(),
                                              "permission.notifications=granted"};
    Play("wait 5\n", account);
    Preferences().Commit({{"PLIX_RegularLevel", 3},
                          {"PLIX_Hint", 17},
                          {"BRX.ChangedUserData", R"({"PLIX_RegularLevel":null,"PLIX_Hint":null})"}});
    Play("until object RegularPlay\nbackground 1\nwait 1\n", account);
    const PreferenceFile::Values first = Preferences().ReadAll();

    // With the folder moved away, the next run starts without preferences of its own, so the 3 and
    // 17 have to come through the account settings.
    std::filesystem::rename(Data(), Scratch() / "first phone");
    Play("until object RegularPlay\n", account);
    const PreferenceFile::Values second = Preferences().ReadAll();
    EXPECT_EQ(second.at("BRX.KlebID"), first.at("BRX.KlebID"));
    EXPECT_EQ(second.at("PLIX_RegularLevel"), PreferenceFile::Value(3));
    EXPECT_EQ(second.at("PLIX_Hint"), PreferenceFile::Value(17));
}

TEST_F(DeviceServices, AForcedUpdateStaysAboveTheGameAndOpensTheStore) {
    // Back is pressed after the store button, and the update object must still be found a second
    // later.
    Play("wait 8\ntap UpdateButton\nback\nwait 1\nuntil object ForceUpdateImmediate\n",
         {"remote.BRX_force_update=2", "permission.notifications=granted"});
    EXPECT_THAT(Engine::Files::ReadText(Data() / "phone/journal.jsonl"),
                HasSubstr("store/apps/details?id=com.kleb.vondrel"));
}

}  // namespace
