#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "engine/storage/files.h"
#include "engine/storage/preference_file.h"
#include "support/scenario.h"

namespace {

using Engine::PreferenceFile;
using nlohmann::json;
using Testing::Process;

constexpr const char* kLevel = "PLIX_RegularLevel";
constexpr const char* kHints = "PLIX_Hint";

const std::string kMenu = "until log \"changed: MainMenu\"\nwait 1\n";
/// The menu's first frame, before a bot that plays on can start the next level and spend a hint in it.
const std::string kAtMenu = "until log \"changed: MainMenu\"\n";
const std::string kPause = "background 1\nwait 1\n";
/// The next level from the menu, played by the test build's bot to its end.
const std::string kBotLevel =
    "tap RegularPlay\nuntil log \"changed: Gameplay\"\ntap Penguin\n"
    "until log \"changed: LevelSuccess\" 90\n";

/// Two phones of one player, "A" and "B": two data folders on one account and one cloud-save service. The one in use
/// is the fixture's data folder; the other waits beside it.
class CloudSave : public Testing::Scenario {
protected:
    CloudSave() {
        for (const char* phone : {"A", "B"}) std::filesystem::create_directories(Scratch() / phone);
    }

    /// A player past the tutorials, on a phone that has not run the game yet.
    void Seed(const std::string& phone, int level, int hints) const {
        PreferenceFile(Scratch() / phone / "prefs.db")
            .Commit({{"PLIX_AllVersions", "1.0"},
                     {kLevel, level},
                     {kHints, hints},
                     {"PLIX_IsOweTutorialShown", 1},
                     {"PLIX_IsMissionTutorialShown", 1}});
    }

    std::vector<std::string> Settings() const {
        return {"server.folder=" + (Scratch() / "cloud").string(),
                "game_services.store=" + (Scratch() / "account.json").string(), "permission.notifications=granted",
                "version=1.0.1"};
    }

    void On(const std::string& phone, const std::string& script) {
        std::filesystem::rename(Scratch() / phone, Data());
        Play(script, Settings());
        std::filesystem::rename(Data(), Scratch() / phone);
    }

    /// The phone as another program, which reads its script from a pipe. Waiting for its next line, it stands still,
    /// and its clock with it.
    std::unique_ptr<Process> Start(const std::string& phone, const std::filesystem::path& script,
                                   const std::vector<std::string>& settings = {}) const {
        mkfifo(script.c_str(), S_IRUSR | S_IWUSR);
        std::vector<std::string> command{Testing::BuildFolder() / "vondrel",
                                         "--data",
                                         Scratch() / phone,
                                         "--headless",
                                         "--fast",
                                         "--script",
                                         script};
        for (const std::string& setting : Settings()) command.insert(command.end(), {"--set", setting});
        for (const std::string& setting : settings) command.insert(command.end(), {"--set", setting});
        return std::make_unique<Process>(command, Scratch() / (phone + ".out"));
    }

    int Saved(const std::string& phone, const std::string& key) const {
        return std::get<int>(PreferenceFile(Scratch() / phone / "prefs.db").ReadAll().at(key));
    }

    json Item() const {
        const auto items = Engine::Files::List(Scratch() / "cloud/cloud_save/com.kleb.vondrel/items");
        return json::parse(Engine::Files::ReadText(items.at(0)));
    }
};

TEST_F(CloudSave, AHintSpentJustBeforeAKillReachesTheCloudAndTheOtherPhone) {
    Seed("A", 3, 5);
    On("A", kMenu + kPause);
    On("A", kMenu + "tap RegularPlay\nuntil log \"changed: Gameplay\"\nwait 1\ntap Hint\nwait 1\nkill\n");
    ASSERT_EQ(Saved("A", kHints), 4);
    EXPECT_EQ(Item()[kHints], 5) << "the kill came before any send";

    On("A", kMenu);
    EXPECT_EQ(Item()[kHints], 4);
    On("B", kMenu);
    EXPECT_EQ(Saved("B", kHints), 4);
}

TEST_F(CloudSave, APhoneLeftRunningWhileTheOtherWentFurtherTakesItsProgressOverBetweenLevels) {
    Seed("A", 5, 4);
    On("A", kMenu + kPause);
    const auto late = Start("B", Scratch() / "B.fifo");
    std::ofstream script(Scratch() / "B.fifo");
    const std::filesystem::path ready = Scratch() / "ready";
    script << kMenu << "dump " << ready.string() << "\n" << std::flush;
    while (!std::filesystem::exists(ready)) std::this_thread::sleep_for(std::chrono::milliseconds(5));

    Seed("A", 7, 11);
    On("A", kMenu + kBotLevel + kPause);
    const int level = Saved("A", kLevel);
    ASSERT_EQ(Item()[kLevel], level);
    const int hints = Item()[kHints];
    // B wins its level, takes A's progress over at the level's end, and its bot plays on from there.
    const std::filesystem::path taken = Scratch() / "taken.json";
    script << kBotLevel << kAtMenu << "dump " << taken.string() << "\n" << std::flush;
    while (!std::filesystem::exists(taken)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(Item()[kLevel], level) << "nothing was sent back";
    EXPECT_EQ(Item()[kHints], hints);
    EXPECT_EQ(Saved("B", kLevel), level) << "taken over while the game runs";
    EXPECT_EQ(Saved("B", kHints), hints);
    script << "until log \"changed: LevelSuccess\" 90\n" << kPause;
    script.close();
    ASSERT_EQ(late->Wait(), 0) << late->Output();

    const int further = Saved("B", kLevel);
    EXPECT_GT(further, level);
    EXPECT_EQ(Item()[kLevel], further);
    EXPECT_EQ(Item()[kHints], Saved("B", kHints));

    On("A", kMenu + kPause);
    EXPECT_EQ(Saved("A", kLevel), further);
    EXPECT_EQ(Item()[kLevel], further);
}

TEST_F(CloudSave, ALevelTakenOverBetweenLevelsBeyondThisPhonesReleasesGoesOnInTheExplorerList) {
    Seed("B", 2, 4);
    const auto late = Start("B", Scratch() / "B.fifo",
                            {R"(remote.PLIX_regular_level_timeline={"regularLevelTimeline":[)"
                             R"({"activationDate":"2024-01-01T00:00:00","levelCount":5}]})"});
    std::ofstream script(Scratch() / "B.fifo");
    const std::filesystem::path ready = Scratch() / "ready";
    script << kMenu << "dump " << ready.string() << "\n" << std::flush;
    while (!std::filesystem::exists(ready)) std::this_thread::sleep_for(std::chrono::milliseconds(5));

    Seed("A", 8, 11);
    On("A", kMenu + kPause);
    ASSERT_EQ(Item()[kLevel], 8);
    // B wins its level and takes A's progress over, beyond the five levels released to it; its bot plays on.
    const std::filesystem::path taken = Scratch() / "taken.json";
    script << kBotLevel << kAtMenu << "dump " << taken.string() << "\n" << std::flush;
    while (!std::filesystem::exists(taken)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(Saved("B", kLevel), 5) << "held to this phone's list, as at a start";
    EXPECT_EQ(Saved("B", "PLIX_ExplorerLevel"), 3) << "and the rest goes on in the explorer list";
    EXPECT_EQ(Saved("B", kHints), 11);
    // Play goes on, with the explorer list's level.
    script << "tap RegularPlay\nuntil log \"changed: Gameplay\"\nwait 1\n" << kPause;
    script.close();
    ASSERT_EQ(late->Wait(), 0) << late->Output();
    EXPECT_NE(late->Output().find(R"({"key":"mode","value":"Explorer"})"), std::string::npos);
}

}  // namespace
