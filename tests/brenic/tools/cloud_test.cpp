/*
 * Tests how the game's preferences are kept in a cloud copy and taken over by other phones of the
 * same account. A test plays by writing preferences and sending the game to the background, which
 * is what makes it send, and then reads the simulated server's item file. Restarts keep the
 * preferences, while switching phones empties them and leaves the cloud alone. Most outcomes rest
 * on three sets of values: the phone's, the cloud's, and the confirmed record, which tells what
 * has changed since the two last agreed. The last tests call the merging rules directly.
 */
#include <sqlite3.h>

#include "brenic/admin/panels/home_admin_panel.h"
#include "brenic/core/config/developer_data.h"
#include "brenic/core/json/brenic_json.h"
#include "brenic/core/user_data.h"
#include "brenic/startup/initializer.h"
#include "brenic/tools/cloud/user_data_synchronizer.h"
#include "brenic/tools/cloud/user_identification.h"
#include "brenic/tools/tools_fixture.h"
#include "engine/runtime/application.h"
#include "engine/storage/files.h"
#include "engine/storage/preference_file.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::Tools {
namespace {

using namespace Cloud;

constexpr const char* kLevel = "PLIX_RegularLevel";
constexpr const char* kHints = "PLIX_Hint";
// Holds, as one JSON object, the values this phone last knew the cloud to have; a key that differs
// from it counts as changed here.
constexpr const char* kConfirmed = "BRX.ConfirmedUserData";
/// A key whose value may be large.
constexpr const char* kLargeKey = "PLIX_InfiniteHealthEndTime";

class CloudSave : public ToolsTest {
protected:
    // The extra second is enough for signing in and the first read when the server has no latency.
    // Tests that must act before that read call Install and Application::Start themselves.
    void Start(const SettingValues& settings = {}) {
        Launch(settings);
        RunSeconds(1);
    }

    /// Started, with the game loaded as it is once the loader no longer waits.
    void StartAndLoad() {
        Start();
        ASSERT_TRUE(RunUntil([] { return !Core::Internal::Initializer::LoaderHoldRequired(); }, 2));
    }

    /// The same account on a phone that has never run the game.
    void SwitchPhones() {
        // Ends the running game first, so that nothing it still holds is written after the
        // preferences are emptied. The device id file goes too, which makes the next start a
        // different device; the server's files stay.
        Install();
        Prefs::DeleteAll();
        Files::Delete(Paths::Get().data + "/phone/device_id.txt");
    }

    // Both keys are written on every call, so a test leaves one unchanged by passing its old
    // number. The pause starts the send, and the second afterwards lets it finish when the server
    // answers promptly.
    static void Play(int level, int hints) {
        Prefs::SetInt(kLevel, level);
        Prefs::SetInt(kHints, hints);
        Background(1);
        RunSeconds(1);
    }

    /// Ends the game, and keeps what this phone has saved, so that another phone of the account can take its place.
    Engine::PreferenceFile::Values PutAway() {
        // The game has to end before the file is read, because the file may lag behind the values
        // in memory while it runs.
        Install();
        return Engine::PreferenceFile(dataFolder.Path() / "prefs.db").ReadAll();
    }
    void TakeOut(const Engine::PreferenceFile::Values& phone) {
        SwitchPhones();
        // Each value goes back with the type it was stored under; the variant holds one type at a
        // time, so at most one of the three branches writes.
        for (const auto& [key, value] : phone) {
            if (const int* number = std::get_if<int>(&value)) Prefs::SetInt(key, *number);
            if (const float* real = std::get_if<float>(&value)) Prefs::SetFloat(key, *real);
            if (const std::string* text = std::get_if<std::string>(&value)) Prefs::SetString(key, *text);
        }
    }

    // Throws when the server holds no item yet, so a test has to have sent something before it
    // calls Item or SentElsewhere.
    std::filesystem::path ItemFile() const {
        return Files::List(dataFolder.Path() / "server/cloud_save/com.kleb.vondrel/items").at(0);
    }
    json Item() const { return json::parse(Files::ReadText(ItemFile())); }
    /// What another phone of the player sends meanwhile.
    void SentElsewhere(int level, int hints) const {
        // Changes two keys and leaves the rest of the item as it was. Writing the file directly
        // makes no request, so Sends still counts only what the game sent.
        json item = Item();
        item[kLevel] = level;
        item[kHints] = hints;
        Files::WriteText(ItemFile().string(), item.dump());
    }
    /// The cloud holds level 7 and a large text under kLargeKey, which another phone of the player, switched to, is
    /// about to read. The text.
    std::string LeaveALargeTextForAnotherPhone() {
        std::string large(1'000'000, 'v');
        Start();
        Play(7, 2);
        json item = Item();
        item[kLargeKey] = large;
        Files::WriteText(ItemFile().string(), item.dump());
        SwitchPhones();
        return large;
    }
    // Counts over the whole test, restarts and other phones included, which is why tests compare
    // it with an earlier count.
    std::size_t Sends() const {
        return std::ranges::count(Requests("cloud_save"), "PUT", [](const json& line) { return line["method"]; });
    }
    std::size_t SignIns() const { return Journal("game_services", "authenticate").size(); }
};

TEST_F(CloudSave, SigningInRestoresTheIdOnAnotherPhone) {
    Start();
    const std::string id = UserIdentification::GetID();
    EXPECT_TRUE(UserIdentification::IsVerified());
    EXPECT_EQ(json(Events("user_id_attempt")),
              json::parse(R"([{"result":1,"type":"retrieve"},{"result":1,"type":"save"}])"));
    Start();
    EXPECT_EQ(SignIns(), 1u);

    SwitchPhones();
    // The fault takes away the other source of an id, so the old one can come back only through
    // the account.
    Start({{"fault.app_set", "fail"}});
    EXPECT_EQ(UserIdentification::GetID(), id);
    const auto events = Events("user_id_set");
    // The three events are the first phone's id, the new phone's own id, which differs, and then
    // the first id again, taken from the cloud.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_NE(events[1]["id"], id);
    EXPECT_EQ(events[2], (json{{"id", id}, {"source", "cloud"}}));
}

TEST_F(CloudSave, AfterTwoRefusalsOnlyTheApplicationAsksForASignIn) {
    Start({{"network", "off"}});
    // The offline start and the three starts without an account ask for a sign-in only twice
    // between them.
    for (int i = 0; i < 3; ++i) Start({{"network", "on"}, {"game_services.account", "off"}});
    EXPECT_EQ(SignIns(), 2u);
    EXPECT_TRUE(UserIdentification::IsRequesting());

    std::vector<bool> answers;
    for (const char* account : {"off", "on", "on"}) {
        Settings::Set("game_services.account", account);
        // A request by the application is made even though the two tries are used up, and it does
        // not raise the stored count, which is still 2 below. The answers are a refusal, a
        // sign-in, and a repeat once verified.
        UserIdentification::Authenticate([&](bool verified) { answers.push_back(verified); });
        RunSeconds(1);
    }
    EXPECT_THAT(answers, ElementsAre(false, true, true));
    EXPECT_EQ(Prefs::GetInt("BRX.AndroidSignInTryCount"), 2);
    EXPECT_FALSE(UserIdentification::IsRequesting()) << "the other listeners were dropped";
    EXPECT_EQ(Sends(), 1u);
}

TEST_F(CloudSave, ManualIdentificationNeverSignsIn) {
    Install();
    // Set between Install and the start, because the start itself would otherwise sign in.
    Core::DeveloperData::Instance().UserIdentificationManual.Android = true;
    Application::Start();
    RunSeconds(1);
    EXPECT_EQ(SignIns(), 0u);
    EXPECT_FALSE(UserIdentification::IsRequesting());
    EXPECT_EQ(UserIdentification::GetAuthStatus(), AuthStatus::NotAuthenticated);
}

TEST_F(CloudSave, TheHigherLevelTakesTheWholeSetWhileTheLoaderWaits) {
    Start();
    Play(7, 2);
    SwitchPhones();
    Install();
    // This phone is behind in level but ahead in hints. Since the level decides for the whole set,
    // it ends with the cloud's 7 and 2, not with a mixture of 7 and 50.
    Prefs::SetInt(kLevel, 3);
    Prefs::SetInt(kHints, 50);
    Application::Start();
    EXPECT_TRUE(RunUntil([] { return !Core::Internal::Initializer::LoaderHoldRequired(); }, 2));
    EXPECT_EQ(Prefs::GetInt(kLevel), 7);
    EXPECT_EQ(Prefs::GetInt(kHints), 2);

    SwitchPhones();
    // The opposite case: level 9 beats the cloud's 7, so the phone's set is sent, including its
    // lower hint count.
    Prefs::SetInt(kLevel, 9);
    Prefs::SetInt(kHints, 1);
    Start();
    EXPECT_EQ(Item()[kLevel], 9);
    EXPECT_EQ(Item()[kHints], 1);
}

TEST_F(CloudSave, AReadThatFailsOrComesTooLateLosesNothingOnEitherSide) {
    Start();
    Play(7, 2);
    // Each fault is paired with a latency. The last pair has no fault at all: the answer is good
    // but comes after the loader has stopped waiting.
    const std::pair<const char*, const char*> troubles[] = {{"500", "0"},       {"garbage", "0"}, {"empty", "0"},
                                                            {"truncated", "0"}, {"stall", "0"},   {"none", "4.95"}};
    for (const auto& [fault, latency] : troubles) {
        SwitchPhones();
        const std::size_t sends = Sends();
        Install({{"server.cloud_save.fault", fault}, {"server.cloud_save.latency", latency}});
        Prefs::SetInt(kLevel, 1);
        Application::Start();
        // Starts the clock that limits how long the loader waits, so that the late answer in the
        // last case really is too late.
        Core::Internal::Initializer::StartLoadTimer();
        RunSeconds(7);
        EXPECT_FALSE(UserDataSynchronizer::IsRequesting()) << fault;
        EXPECT_EQ(Prefs::GetInt(kLevel), 1) << fault;
        Play(2, 1);
        // After a failed read the phone does not know what the cloud holds, so even a new level is
        // not sent; a send here would put level 2 over the cloud's 7.
        EXPECT_EQ(Sends(), sends) << fault;

        Start({{"server.cloud_save.fault", "none"}, {"server.cloud_save.latency", "0"}});
        EXPECT_EQ(Prefs::GetInt(kLevel), 7) << fault;
    }
}

TEST_F(CloudSave, AnOfflineSessionReachesTheCloudAtTheNextStart) {
    Start();
    Play(4, 6);
    Start({{"network", "off"}});
    Play(5, 5);
    Play(6, 5);
    // Two offline games leave the cloud at 4. At the next start only the final values count: level
    // 6 and 5 hints, with no trace of level 5.
    EXPECT_EQ(Item()[kLevel], 4);

    Start({{"network", "on"}});
    EXPECT_EQ(Item()[kLevel], 6) << "sent at the start, before any pause";
    EXPECT_EQ(Item()[kHints], 5);
    SwitchPhones();
    Start();
    EXPECT_EQ(Prefs::GetInt(kLevel), 6);
}

TEST_F(CloudSave, ASendThatIsNotAnsweredBeforeTheGameEndsIsMadeAgain) {
    Start();
    Play(1, 6);
    // The service keeps the 7 at once, but its answer is late, and the game ends first.
    Settings::Set("server.cloud_save.latency", "3");
    Play(1, 7);
    RunSeconds(2);
    EXPECT_EQ(Item()[kHints], 7);
    // Only the earlier send of 6 hints was confirmed; the 7 is in the cloud, but the phone never
    // heard so.
    EXPECT_EQ(Logged("User data synced successfully"), 1);
    Start({{"network", "off"}});
    // Puts the hints back to the 6 that was last confirmed. Compared with that value alone,
    // nothing has changed and the cloud would keep its 7, so the unanswered send has to leave a
    // mark that makes the key go again.
    Play(1, 6);
    Start({{"network", "on"}, {"server.cloud_save.latency", "0"}});
    EXPECT_EQ(Item()[kHints], 6) << "the cloud was not taken to hold the value from before the send";

    // A send whose read of the copy never ends.
    Settings::Set("server.cloud_save.fault", "stall");
    Play(2, 8);
    Start({{"server.cloud_save.fault", "none"}});
    EXPECT_EQ(Item()[kLevel], 2);
    EXPECT_EQ(Item()[kHints], 8);
    SwitchPhones();
    Start();
    EXPECT_EQ(Prefs::GetInt(kHints), 8);
}

TEST_F(CloudSave, AChangeMadeWhileASendIsUnderWayFollowsIt) {
    Start();
    Settings::Set("server.cloud_save.latency", "3");
    Play(1, 5);
    // Made while the first send is open: Play lets about two seconds pass, and the server takes
    // three. The eight seconds that follow leave time for the second send, with no further pause
    // to start it.
    Play(2, 4);
    RunSeconds(8);
    EXPECT_EQ(Item()[kLevel], 2);
    EXPECT_EQ(Item()[kHints], 4);
}

TEST_F(CloudSave, APhoneThatFellBehindTakesTheCloudOverInsteadOfTakingItBack) {
    Start();
    Play(5, 4);
    SentElsewhere(8, 11);

    // Level 6 is new here but behind the cloud's 8, so the pause reads the cloud and sends
    // nothing. The copy then waits, since the running game has not allowed a takeover.
    Play(6, 3);
    EXPECT_EQ(Item()[kLevel], 8);
    EXPECT_EQ(Item()[kHints], 11);
    EXPECT_EQ(Prefs::GetInt(kLevel), 6) << "the running game is left alone until it can take the cloud in";
    Play(6, 2);
    EXPECT_EQ(Item()[kHints], 11) << "nor is a hint spent after the read sent over the cloud's";

    std::vector<JsonMap> heard;
    // Ends the game so that the listener is in place before the start that takes the copy over;
    // added later, it would miss that change.
    Install();
    UserDataSynchronizer::AddPersistentChangeListener([&](const auto& changed) { heard.push_back(*changed); });
    Application::Start();
    EXPECT_TRUE(RunUntil([] { return !Core::Internal::Initializer::LoaderHoldRequired(); }, 2));
    EXPECT_EQ(Prefs::GetInt(kLevel), 8) << "taken over while the loader waits";
    EXPECT_EQ(Prefs::GetInt(kHints), 11);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].at(kLevel).IntValue(), 8);
    RunSeconds(1);
    EXPECT_EQ(Item()[kLevel], 8);

    // Running, once the game can take it in.
    SentElsewhere(10, 4);
    Play(8, 12);
    EXPECT_EQ(Item()[kLevel], 10);
    EXPECT_EQ(Item()[kHints], 4);
    // Applies the waiting copy within the call: the checks follow with no frame run in between.
    UserDataSynchronizer::AllowTakeover(true);
    EXPECT_EQ(Prefs::GetInt(kLevel), 10);
    EXPECT_EQ(Prefs::GetInt(kHints), 4);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].at(kHints).IntValue(), 4);
    Play(11, 4);
    EXPECT_EQ(Item()[kLevel], 11);

    // And while it can, at once.
    SentElsewhere(12, 9);
    // The takeover is still allowed from before, so this pause finds 12 and 9 in the cloud and the
    // phone has them at once, without another call.
    Play(11, 3);
    EXPECT_EQ(Prefs::GetInt(kLevel), 12);
    EXPECT_EQ(Prefs::GetInt(kHints), 9);
    EXPECT_EQ(Item()[kHints], 9);
}

TEST_F(CloudSave, WhatThisPhoneSendsWhileACopyWaitsOutlivesTheTakeover) {
    Start();
    Play(8, 11);
    // The other phone has started since, so the cloud counts more sessions, and its copy waits for a break.
    json item = Item();
    // The level is the same on both sides and the session count is higher in the cloud, so the
    // copy is worth taking although no played value differs.
    item["BRX.SessionCount"] = 50;
    Files::WriteText(ItemFile().string(), item.dump());

    Play(8, 14);
    EXPECT_EQ(Item()[kHints], 14);
    EXPECT_EQ(Item()["BRX.SessionCount"], 50);
    UserDataSynchronizer::AllowTakeover(true);
    EXPECT_EQ(Prefs::GetInt("BRX.SessionCount"), 50);
    // The waiting copy was read with 11 hints, and 14 were sent after that. Applying the copy as
    // it was read would take the player back to 11.
    EXPECT_EQ(Prefs::GetInt(kHints), 14) << "the hints sent after the read are kept";
    EXPECT_EQ(Prefs::GetInt(kLevel), 8);
    Play(9, 14);
    EXPECT_EQ(Item()[kLevel], 9);
    EXPECT_EQ(Item()[kHints], 14) << "and the cloud is not taken back";
    EXPECT_EQ(Item()["BRX.SessionCount"], 50);
}

TEST_F(CloudSave, KeysThatTheCloudHoldsFurtherOnReachAPhoneThatSendsWhileRunning) {
    Start();
    Play(5, 11);
    SentElsewhere(6, 20);

    // The phone changed the level and the cloud both keys. Level 7 beats 6 and is sent; the hints
    // are unchanged here since the last agreement, so the cloud's 20 stays.
    Play(7, 11);
    EXPECT_EQ(Item()[kLevel], 7);
    EXPECT_EQ(Item()[kHints], 20);
    EXPECT_EQ(Prefs::GetInt(kHints), 11) << "the running game is left alone";
    Play(7, 10);
    EXPECT_EQ(Item()[kHints], 20) << "a hint spent after the read is not sent over the cloud's";

    Start();
    EXPECT_EQ(Prefs::GetInt(kLevel), 7);
    EXPECT_EQ(Prefs::GetInt(kHints), 20) << "taken over at the next start";
    // Now that the phone has taken over the 20, spending one is a change against a known value,
    // and 19 is sent.
    Play(8, 19);
    EXPECT_EQ(Item()[kLevel], 8);
    EXPECT_EQ(Item()[kHints], 19);
    Start();
    EXPECT_EQ(Prefs::GetInt(kHints), 19);
}

TEST_F(CloudSave, ALevelThatThisPhoneLowersIsSent) {
    Start();
    Play(9, 3);
    // The cloud still holds the confirmed 9, so only this phone has moved the level. That makes it
    // a change to send, not a sign that the phone has fallen behind.
    Play(4, 3);
    EXPECT_EQ(Item()[kLevel], 4);
    EXPECT_EQ(Prefs::GetInt(kLevel), 4);
}

TEST_F(CloudSave, ASendThatIsNeverAnsweredHoldsNoLaterOne) {
    Start();
    Play(1, 5);
    Prefs::SetInt(kHints, 6);
    Background(1);
    // The second such line belongs to this send, the first to the Play above. Waiting for it makes
    // sure that the fault set next meets the write and not the read before it.
    ASSERT_TRUE(RunUntil([&] { return Logged("Sending user data") == 2; }, 2));
    // The service takes the write, and never answers it.
    Settings::Set("server.cloud_save.fault", "stall");
    RunSeconds(25);
    EXPECT_EQ(Logged("Failed to sync user data: "), 1);
    Settings::Set("server.cloud_save.fault", "none");
    // Repeats the 6 hints and changes only the level, so the hints go again only because their
    // send was never confirmed.
    Play(2, 6);
    EXPECT_EQ(Item()[kLevel], 2);
    EXPECT_EQ(Item()[kHints], 6) << "the unanswered key went again";
}

TEST_F(CloudSave, APlatformSaveThatNeverAnswersIsGivenUp) {
    Start(
        {{"remote.BRX_user_data_config", R"({"db_active":true,"secondary_cooldown":0,"days_before_initial_sync":0})"}});
    Settings::Set("fault.game_services.saveStringToCloud", "hang");
    Play(4, 6);
    std::vector<CloudFetchStatus> answers;
    // The first fetch comes at once, while the save hangs, and fails; the second comes 30 seconds
    // later, when the save no longer blocks it.
    for (const double wait : {0, 30}) {
        RunSeconds(wait);
        UserDataSynchronizer::FetchUserData([&](CloudFetchStatus status) { answers.push_back(status); });
        RunSeconds(1);
    }
    EXPECT_THAT(answers, ElementsAre(CloudFetchStatus::Fail, testing::Ne(CloudFetchStatus::Fail)))
        << "refused while the send waits, and not after it was given up";
}

TEST_F(CloudSave, AReadThatFailedIsMadeAgainLaterInTheRun) {
    Start();
    Play(7, 2);
    SwitchPhones();
    Install({{"server.cloud_save.fault", "500"}});
    Prefs::SetInt(kLevel, 1);
    Application::Start();
    RunSeconds(2);
    // Counts the failed read at the start as well, so the checks below measure only the retries
    // made at pauses.
    const std::size_t reads = Requests("cloud_save").size();
    Play(2, 1);
    EXPECT_EQ(Requests("cloud_save").size(), reads + 1) << "read again at the next pause";
    Settings::Set("server.cloud_save.fault", "none");
    Play(3, 1);
    EXPECT_EQ(Requests("cloud_save").size(), reads + 1) << "and again only a minute later";
    // Time spent in the background counts towards the minute, so the next pause may read again.
    Background(60);
    RunSeconds(1);
    Play(4, 1);
    // The phone is at level 4 and the cloud at 7, so this pause only reads; the copy then waits
    // for AllowTakeover.
    EXPECT_EQ(Item()[kLevel], 7) << "read again, and nothing taken back";
    EXPECT_EQ(Item()[kHints], 2);
    UserDataSynchronizer::AllowTakeover(true);
    EXPECT_EQ(Prefs::GetInt(kLevel), 7);
    Play(8, 2);
    EXPECT_EQ(Item()[kLevel], 8);
}

TEST_F(CloudSave, AfterAReadTheWaitsForTheNextFailedOneStartAgainFromAMinute) {
    StartAndLoad();
    Play(3, 2);
    const auto failRead = [] {
        Settings::Set("server.cloud_save.fault", "500");
        // Drops what is known about the cloud, so that the next pause has to read, and with the
        // fault set that read fails.
        UserDataSynchronizer::ForgetCloudCopy();
    };
    failRead();
    Play(4, 2);
    RunSeconds(60);
    // The second failure in a row. The wait now allowed is 120 seconds instead of 60, and the read
    // after it succeeds.
    Play(5, 2);
    Settings::Set("server.cloud_save.fault", "none");
    RunSeconds(120);
    Play(6, 2);
    ASSERT_EQ(Item()[kLevel], 6);

    failRead();
    Play(7, 2);
    Settings::Set("server.cloud_save.fault", "none");
    // Only one minute this time. If the successful read had not reset the wait, this pause would
    // come too early and level 8 would stay unsent.
    RunSeconds(60);
    Play(8, 2);
    EXPECT_EQ(Item()[kLevel], 8) << "read again a minute later";
}

TEST_F(CloudSave, AReadInTheRunThatNeverAnswersIsGivenUp) {
    StartAndLoad();
    Play(3, 2);
    UserDataSynchronizer::ForgetCloudCopy();
    Settings::Set("fault.game_services.loadStringFromCloud", "hang");
    Play(4, 2);
    // Play has already run one second after the pause, so the read is still open after about 27
    // seconds and has been given up by about 29.
    RunSeconds(26);
    EXPECT_TRUE(UserDataSynchronizer::IsRequesting());
    RunSeconds(2);
    EXPECT_FALSE(UserDataSynchronizer::IsRequesting());
    EXPECT_EQ(Logged("Failed to fetch user data"), 1);
    EXPECT_EQ(Item()[kLevel], 3) << "nothing is sent without a picture of the copy";
}

TEST_F(CloudSave, ARetryWhileTheReadThatTheLoaderGaveUpOnIsUnderWayStartsNoSecond) {
    Start();
    Play(7, 2);
    SwitchPhones();
    const auto reads = [this] {
        return std::ranges::count(Requests("cloud_save"), "GET", [](const json& line) { return line["method"]; });
    };
    const std::size_t before = reads();
    // Late enough for the loader to give up, yet the answer does come, so the request outlives the
    // waiting for it.
    Install({{"server.cloud_save.latency", "4.95"}});
    Prefs::SetInt(kLevel, 1);
    Application::Start();
    Core::Internal::Initializer::StartLoadTimer();
    ASSERT_TRUE(RunUntil([] { return !Core::Internal::Initializer::LoaderHoldRequired(); }, 6));
    ASSERT_FALSE(UserDataSynchronizer::IsRequesting()) << "the loader stopped waiting for the read";
    // Pauses while the abandoned read is still unanswered. A second read now would run beside the
    // first, so the count rises by one only, and the late answer must not replace level 2.
    Play(2, 1);
    RunSeconds(5);
    EXPECT_EQ(reads(), before + 1) << "the first read is answered meanwhile, so none goes out beside it";
    EXPECT_EQ(Prefs::GetInt(kLevel), 2) << "its late answer is ignored";
    Background(60);
    RunSeconds(1);
    Play(3, 1);
    RunSeconds(5);
    EXPECT_EQ(reads(), before + 2) << "and the read is made again later";
    UserDataSynchronizer::AllowTakeover(true);
    EXPECT_EQ(Prefs::GetInt(kLevel), 7);
}

TEST_F(CloudSave, ALargeTextTakenFromTheCloudIsHeldOnce) {
    const std::string large = LeaveALargeTextForAnotherPhone();
    SharedText heard;
    UserDataSynchronizer::AddPersistentChangeListener([&](const auto& changed) {
        // The change may be null or lack this key, so both are checked before the shared text is
        // kept.
        if (const JsonObject* value = changed ? changed->Find(kLargeKey) : nullptr) heard = *value->SharedStringValue();
    });
    Application::Start();
    ASSERT_TRUE(RunUntil([] { return !Core::Internal::Initializer::LoaderHoldRequired(); }, 2));
    EXPECT_EQ(Prefs::GetString(kLargeKey), large);
    // Compares addresses, not contents: the listener's text and the preference have to be one
    // buffer, since a second copy of a million bytes would pass a comparison by value.
    EXPECT_EQ(heard.Get().data(), Prefs::GetSharedString(kLargeKey).Get().data())
        << "the change heard is the preference";
    const json confirmed = json::parse(Prefs::GetString(kConfirmed));
    EXPECT_EQ(confirmed.at(kLargeKey), large) << "the record is written as before";
    EXPECT_EQ(confirmed.at(kLevel), 7);
}

TEST_F(CloudSave, ALaterStartHoldsTheRecordAsItsValuesBeforeTheCopyComesWithoutWritingItAgain) {
    const std::string large = LeaveALargeTextForAnotherPhone();
    Start();
    ASSERT_EQ(Prefs::GetString(kLargeKey), large);
    // Reads the database file itself, whereas Prefs answers from the running game, so the test can
    // tell a record that is merely held from one that was written.
    const auto stored = [&] {
        return std::get<std::string>(Engine::PreferenceFile(dataFolder.Path() / "prefs.db").ReadAll().at(kConfirmed));
    };
    const std::string record = stored();

    // A level played offline makes the next start read the copy, which comes late; another phone has gone further.
    SentElsewhere(9, 2);
    // One second after the start the copy is still on its way, so the checks that follow see the
    // record as the start left it.
    Install({{"server.cloud_save.latency", "2"}});
    Prefs::SetInt(kLevel, 8);
    Application::Start();
    RunSeconds(1);
    // A maker in place of a text means that the record is held as values and turned into text when
    // asked for. The file must still have the old text, as nothing in the record has changed yet.
    EXPECT_NE(Prefs::GetMaker(kConfirmed), nullptr) << "the record's text has gone";
    EXPECT_EQ(stored(), record);
    EXPECT_EQ(json::parse(Prefs::GetString(kConfirmed)), json::parse(record));
    EXPECT_EQ(Prefs::GetInt(kLevel), 8);

    RunSeconds(3);
    EXPECT_EQ(Prefs::GetInt(kLevel), 9);
    EXPECT_EQ(Prefs::GetString(kLargeKey), large);
    const json confirmed = json::parse(stored());
    EXPECT_EQ(confirmed.at(kLevel), 9);
    EXPECT_EQ(confirmed.at(kLargeKey), large);
}

TEST_F(CloudSave, AStartAfterAnotherPhoneSentHoldsTheRecordAsItsValuesBeforeTheCopyComes) {
    const std::string large = LeaveALargeTextForAnotherPhone();
    Start();
    ASSERT_EQ(Prefs::GetString(kLargeKey), large);
    // Keeps the first phone's state while another one plays; TakeOut puts it back later with its
    // record as it was at this point.
    const auto phone = PutAway();
    const std::string record = std::get<std::string>(phone.at(kConfirmed));

    // Another phone of the player sends, so that the cloud's stamp is not this phone's; the copy comes late.
    SwitchPhones();
    Start();
    Play(9, 2);
    TakeOut(phone);
    Install({{"server.cloud_save.latency", "2"}});
    Application::Start();
    RunSeconds(1);
    EXPECT_NE(Prefs::GetMaker(kConfirmed), nullptr) << "the record's text has gone";
    EXPECT_EQ(json::parse(Prefs::GetString(kConfirmed)), json::parse(record));

    RunSeconds(3);
    EXPECT_EQ(Prefs::GetInt(kLevel), 9);
    EXPECT_EQ(Prefs::GetString(kLargeKey), large);
    EXPECT_EQ(json::parse(Prefs::GetString(kConfirmed)).at(kLevel), 9);
}

TEST_F(CloudSave, NothingIsSentUntilTheConfirmedValuesAreSavedAndAGameEndedMeanwhileFindsTheRecordWhole) {
    Start();
    Play(5, 6);
    const std::filesystem::path file = dataFolder.Path() / "prefs.db";
    const auto stored = [&] { return Engine::PreferenceFile(file).ReadAll(); };
    const json before = json::parse(std::get<std::string>(stored().at(kConfirmed)));
    ASSERT_EQ(before.at(kLevel), 5);
    const std::size_t sends = Sends();

    // Someone holds the file, so that no commit goes through.
    sqlite3* intruder = nullptr;
    sqlite3_open(file.c_str(), &intruder);
    // Takes SQLite's write lock. The game can still read the file, but its commits fail for as
    // long as this connection keeps the transaction open.
    sqlite3_exec(intruder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    Play(6, 7);
    // The record has to be on disk before the cloud changes. Otherwise a game killed after the
    // send would not know at its next start that the key was on its way.
    EXPECT_EQ(Sends(), sends) << "the keys' marks were not saved";
    EXPECT_EQ(Item()[kLevel], 5);
    EXPECT_EQ(json::parse(std::get<std::string>(stored().at(kConfirmed))), before);

    // The game ends here, killed: the next start has what the file holds.
    const Engine::PreferenceFile::Values phone = stored();
    // Ends the game while the lock is still held, so its unsaved values cannot slip into the file.
    // Closing the connection afterwards rolls the open transaction back and frees the file.
    Install();
    sqlite3_close(intruder);
    Prefs::DeleteAll();
    for (const auto& [key, value] : phone) {
        if (const int* number = std::get_if<int>(&value)) Prefs::SetInt(key, *number);
        if (const std::string* text = std::get_if<std::string>(&value)) Prefs::SetString(key, *text);
    }
    // The level that the killed game had reached is set again on top of the file's older state, so
    // the start finds 6 against a confirmed 5 and sends it.
    Prefs::SetInt(kLevel, 6);
    Start();
    EXPECT_EQ(Item()[kLevel], 6);
    EXPECT_EQ(json::parse(Prefs::GetString(kConfirmed)).at(kLevel), 6);
    EXPECT_EQ(json::parse(std::get<std::string>(stored().at(kConfirmed))).at(kLevel), 6);
}

TEST_F(CloudSave, ASendWaitsForTheRecordToBeSavedAndOneGivenUpMeanwhileLeavesTheStampAsItWas) {
    Start({{"remote.BRX_user_data_config", R"({"db_active":true,"server_save":true})"}});
    // Two active days open the gate, which under this configuration keeps the first start from
    // sending.
    Prefs::SetInt("BRX.ActiveDayCount", 2);
    Play(1, 0);
    ASSERT_EQ(Sends(), 1u);
    const auto stamp = [] { return Prefs::GetString("BRX.LastDataChange"); };
    const std::string first = stamp();
    const std::filesystem::path file = dataFolder.Path() / "prefs.db";
    sqlite3* intruder = nullptr;
    sqlite3_open(file.c_str(), &intruder);
    const auto hold = [&] { sqlite3_exec(intruder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); };
    const auto letGo = [&] { sqlite3_exec(intruder, "ROLLBACK", nullptr, nullptr, nullptr); };
    // Past the cool-down, while the file is held.
    const auto playHeld = [&](int level) {
        // 300 minutes is the whole cool-down, so only the held file can stop the send. The lock is
        // taken after the return from the background and before the level is written.
        Background(300 * 60);
        RunSeconds(1);
        hold();
        Play(level, 0);
    };

    // Held past the exchange's time: the send is given up, and the next one is not held back by the cool-down.
    playHeld(2);
    RunSeconds(30);
    EXPECT_EQ(Sends(), 1u);
    // The stamp starts the cool-down, so it must not move for a send that never went.
    EXPECT_EQ(stamp(), first);
    // Level 3 follows at once, with no 300 minutes in between. It can go only because the
    // abandoned send left the stamp alone.
    letGo();
    // The store tries the file again a few seconds after it last found it held.
    Play(3, 0);
    RunSeconds(5);
    EXPECT_EQ(Sends(), 2u);
    EXPECT_EQ(Item()[kLevel], 3);
    const std::string second = stamp();
    EXPECT_NE(second, first);

    // Let go within the exchange's time: the send goes then, once, with its stamp.
    playHeld(4);
    // Five seconds are less than the exchange allows, so the send is still waiting for its record
    // and neither the count nor the stamp has moved.
    RunSeconds(5);
    EXPECT_EQ(Sends(), 2u);
    EXPECT_EQ(stamp(), second);
    letGo();
    RunSeconds(25);
    EXPECT_EQ(Sends(), 3u);
    EXPECT_EQ(Item()[kLevel], 4);
    EXPECT_NE(stamp(), second);
    sqlite3_close(intruder);
}

TEST_F(CloudSave, ARecordThatHoldsWhatItHeldIsNotSavedAgain) {
    constexpr const char* kKey = "PLIX_InfiniteHealthStartTime";
    Start();
    Play(5, 6);
    // A value of the wrong shape, as another version might send, which each read parses afresh.
    json item = Item();
    item[kKey] = json::parse(R"([{"at":[1,2]}])");
    Files::WriteText(ItemFile().string(), item.dump());
    const auto fetch = [] {
        // An old stamp makes the cloud look newer than the phone, so each fetch really reads the
        // copy instead of answering that there is nothing new.
        Prefs::SetString("BRX.LastDataChange", "0");
        UserDataSynchronizer::FetchUserData({});
        RunSeconds(1);
        return Prefs::GetMaker(kConfirmed);
    };
    const auto held = fetch();
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(json::parse(Prefs::GetString(kConfirmed)).at(kKey), item[kKey]);
    ASSERT_TRUE(Prefs::IsCommitted(kConfirmed));
    // Counts the record's writes from here on.
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open((dataFolder.Path() / "prefs.db").c_str(), &file), SQLITE_OK);
    // Triggers belong to the database and not to a connection, so these also record the writes
    // that the game makes through its own.
    const std::string counting =
        "CREATE TABLE writes(key);"
        "CREATE TRIGGER inserted AFTER INSERT ON prefs BEGIN INSERT INTO writes VALUES(new.key); END;"
        "CREATE TRIGGER updated AFTER UPDATE ON prefs BEGIN INSERT INTO writes VALUES(new.key); END";
    ASSERT_EQ(sqlite3_exec(file, counting.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(file);
    // The same maker as before means that the record was not replaced, although the odd value was
    // parsed into new objects.
    EXPECT_EQ(fetch(), held);
    EXPECT_TRUE(Prefs::IsCommitted(kConfirmed));
    // Starts at -1, so that a query that fails or returns no row cannot pass for zero writes.
    int writes = -1;
    sqlite3_exec(
        file, ("SELECT count(*) FROM writes WHERE key = '" + std::string(kConfirmed) + "'").c_str(),
        [](void* count, int, char** row, char**) {
            *static_cast<int*>(count) = std::stoi(row[0]);
            return 0;
        },
        &writes, nullptr);
    sqlite3_close(file);
    EXPECT_EQ(writes, 0);
}

TEST_F(CloudSave, KeysChangedOnOnePhoneEachAreKeptFromBoth) {
    Start();
    Play(5, 6);
    const auto first = PutAway();
    SwitchPhones();
    Start();
    const auto second = PutAway();

    // Both phones have agreed on 5 and 6. The first now spends a hint, and the second, started
    // later, takes that over and changes two other keys; its send has to leave the hint count at
    // 5.
    TakeOut(first);
    Start();
    Play(5, 5);
    TakeOut(second);
    Start();
    EXPECT_EQ(Prefs::GetInt(kHints), 5) << "the hint spent on the other phone";
    Prefs::SetInt("PLIX_AutoHintCount", 3);
    Prefs::SetString("BRX.UserProperties", "changed here");
    Background(1);
    RunSeconds(1);
    EXPECT_EQ(Item()[kHints], 5);
    EXPECT_EQ(Item()["PLIX_AutoHintCount"], 3);
    EXPECT_EQ(Item()["BRX.UserProperties"], "changed here");
}

TEST_F(CloudSave, ErasingTheGameBringsItsProgressBackFromTheCloud) {
    Start();
    Play(4, 6);
    const std::string id = UserIdentification::GetID();
    // Removes the record and the stamps together with the progress but keeps the player's id, so
    // the next start looks like a new phone of the same player.
    Admin::HomeAdminPanel::ClearPlayerPrefsExclBrenic();
    for (const char* key : {kConfirmed, "BRX.LastDataChange", "BRX.LastDeviceChange"}) EXPECT_FALSE(Prefs::HasKey(key));
    EXPECT_EQ(Prefs::GetString("BRX.KlebID"), id);

    Start();
    EXPECT_EQ(Prefs::GetInt(kLevel), 4);
    EXPECT_EQ(Prefs::GetInt(kHints), 6);
    Play(5, 6);
    EXPECT_EQ(Item()[kLevel], 5);

    // Erased while the game runs, and a level played before the next start.
    Admin::HomeAdminPanel::ClearPlayerPrefsExclBrenic();
    // After the erasure the phone has no record to compare with, so level 1 must not be sent as if
    // the player had lowered it; the cloud stays at 5.
    Play(1, 3);
    EXPECT_EQ(Item()[kLevel], 5);
    Start();
    EXPECT_EQ(Prefs::GetInt(kLevel), 5);
    EXPECT_EQ(Prefs::GetInt(kHints), 6);

    // Erased while a send waits for its answer: the answer that lands afterwards records nothing.
    Settings::Set("server.cloud_save.latency", "3");
    // The service stores 6 and 7 at once but answers after three seconds, so the erasure below
    // falls between the write and its answer.
    Play(6, 7);
    RunSeconds(2);
    EXPECT_EQ(Item()[kLevel], 6);
    Admin::HomeAdminPanel::ClearPlayerPrefsExclBrenic();
    RunSeconds(5);
    // If the late answer were recorded, the next start would find a record for values that the
    // phone no longer has, and would send level 1 as a change.
    for (const char* key : {kConfirmed, "BRX.LastDataChange"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
    Play(1, 3);
    Start({{"server.cloud_save.latency", "0"}});
    EXPECT_EQ(Prefs::GetInt(kLevel), 6);
    EXPECT_EQ(Prefs::GetInt(kHints), 7);
}

TEST_F(CloudSave, AStampInTheCloudThatIsNoNumberIsNotKeptThoughTheCopyIsRead) {
    Start();
    Play(7, 2);
    const std::string lastChange = Prefs::GetString("BRX.LastDataChange");
    const std::string changeElsewhere = Prefs::GetString("BRX.LastDeviceChange", "none");
    const std::filesystem::path cloud = dataFolder.Path() / "phone/game_services.json";
    const auto stampInTheCloud = [&](const std::string& stamp) {
        json texts = json::parse(Files::ReadText(cloud));
        // The stamps are JSON text inside a JSON value, so they are parsed and written back twice,
        // once for each layer.
        json stamps = json::parse(texts.at("BRX.LastDeviceTimestamps").get<std::string>());
        stamps["com.kleb.vondrel"] = stamp;
        texts["BRX.LastDeviceTimestamps"] = stamps.dump();
        Files::WriteText(cloud.string(), texts.dump());
    };
    int level = 7;
    int refused = 0;
    // Covers trailing letters, an empty text, a leading space, a plus sign, a lone minus, a
    // fraction, a number one above the largest signed 64-bit value, and a very long text.
    for (const std::string& stamp :
         {std::string("12ab"), std::string(), std::string(" 5"), std::string("+5"), std::string("-"),
          std::string("1.5"), std::string("9223372036854775808"), std::string(1'000'000, '7') + "x"}) {
        Install();
        stampInTheCloud(stamp);
        // The level rises each round, so taking it shows that the copy was read even though its
        // stamp was refused.
        SentElsewhere(++level, 2);
        // A debug build, whose log is on from the start.
        Start({{"debug", "on"}});
        EXPECT_EQ(Prefs::GetInt(kLevel), level) << stamp.size();
        EXPECT_EQ(Prefs::GetString("BRX.LastDataChange"), lastChange) << stamp.size();
        EXPECT_EQ(Prefs::GetString("BRX.LastDeviceChange", "none"), changeElsewhere) << stamp.size();
        EXPECT_EQ(Logged("that are no stamp; the last one stays"), ++refused) << stamp.size();
    }
    // The least stamp there is, which is taken.
    Install();
    // The smallest signed 64-bit number is still valid, so it is stored and the count of refusals
    // stays where it was.
    stampInTheCloud("-9223372036854775808");
    SentElsewhere(++level, 2);
    Start({{"debug", "on"}});
    EXPECT_EQ(Prefs::GetInt(kLevel), level);
    EXPECT_EQ(Prefs::GetString("BRX.LastDeviceChange"), "-9223372036854775808");
    EXPECT_EQ(Logged("that are no stamp"), refused);
}

TEST_F(CloudSave, AnOlderVersionsRecordOfChangesLosesNothing) {
    Start();
    Play(5, 6);
    Install();
    // As an older version left it: its record of the changes, and no confirmed values.
    Prefs::DeleteKey(kConfirmed);
    // The old record names only the hints, yet the level has changed as well since. Both have to
    // reach the cloud, and the old key is removed once it has been used.
    Prefs::SetString("BRX.ChangedUserData", R"({"PLIX_Hint":6})");
    Prefs::SetInt(kLevel, 6);
    Prefs::SetInt(kHints, 7);
    Start();
    EXPECT_EQ(Item()[kLevel], 6);
    EXPECT_EQ(Item()[kHints], 7);
    EXPECT_FALSE(Prefs::HasKey("BRX.ChangedUserData"));
}

TEST_F(CloudSave, AnOlderVersionsPlainMarkTakesWhatTheCloudHoldsFurtherOn) {
    constexpr const char* kAutoHints = "PLIX_AutoHintCount";
    Start();
    Prefs::SetInt(kAutoHints, 2);
    Play(5, 6);
    SentElsewhere(5, 20);
    Install();
    // An older version found the hints ahead in the cloud, marked the read as owed without naming them, and a hint
    // was spent here afterwards; an auto-hint was earned here alone.
    Prefs::SetInt("BRX.CloudReadOwed", 1);
    Prefs::SetInt(kHints, 5);
    Prefs::SetInt(kAutoHints, 3);
    Start();
    // Confirmed 6, here 5 and 20 in the cloud is a change on both sides, where the phone's value
    // would normally stay. The mark says that the cloud was found ahead, so its 20 wins, while the
    // auto-hints, unchanged in the cloud, keep the phone's 3.
    EXPECT_EQ(Prefs::GetInt(kHints), 20);
    EXPECT_EQ(Prefs::GetInt(kAutoHints), 3) << "what changed here alone is kept";
    EXPECT_FALSE(Prefs::HasKey("BRX.CloudReadOwed"));
    Play(6, 20);
    EXPECT_EQ(Item()[kHints], 20);
    EXPECT_EQ(Item()[kAutoHints], 3);
    EXPECT_EQ(Item()[kLevel], 6);
}

TEST_F(CloudSave, TheGateHoldsChangesBackForDaysAndCoolDowns) {
    const SettingValues cautious = {{"remote.BRX_user_data_config", R"({"db_active":true,"server_save":true})"}};
    Start(cautious);
    EXPECT_EQ(Sends(), 0u);
    Prefs::SetInt("BRX.ActiveDayCount", 2);
    Play(1, 0);
    EXPECT_EQ(Sends(), 1u);

    // Waits, plays one more level and returns how many sends followed. Calls that send nothing add
    // up: 299 minutes and then 1 more reach the 300 of the cool-down.
    const auto sendsAfter = [&](int minutes) {
        const std::size_t before = Sends();
        Background(minutes * 60);
        RunSeconds(1);
        Play(Prefs::GetInt(kLevel) + 1, 0);
        return Sends() - before;
    };
    EXPECT_EQ(sendsAfter(299), 0u);
    EXPECT_EQ(sendsAfter(1), 1u);
    // Equal stamps tell the game that the last change came from another device, which shortens the
    // wait to ten minutes: nothing after 9, one send after 1 more.
    Prefs::SetString("BRX.LastDeviceChange", Prefs::GetString("BRX.LastDataChange"));
    EXPECT_EQ(sendsAfter(9), 0u);
    EXPECT_EQ(sendsAfter(1), 1u) << "a second device makes Primary changes go sooner";
}

TEST_F(CloudSave, ARequestedFetchAnswersOnceAndAddsNoListeners) {
    Start();
    std::vector<CloudFetchStatus> answers;
    const auto fetch = [&] {
        UserDataSynchronizer::FetchUserData([&](CloudFetchStatus status) { answers.push_back(status); });
    };
    fetch();
    // Refused at once because the first fetch is still running, so its Fail is the first answer in
    // the list and the first fetch's Empty the second.
    fetch();
    RunSeconds(1);
    Prefs::SetString("BRX.LastDataChange", "0");
    // Removing a key gives the third fetch something to take from the cloud, which turns its
    // answer from Empty into Success.
    Prefs::DeleteKey("BRX.SessionCount");
    fetch();
    RunSeconds(1);
    EXPECT_THAT(answers, ElementsAre(CloudFetchStatus::Fail, CloudFetchStatus::Empty, CloudFetchStatus::Success));

    const std::size_t before = Sends();
    Play(1, 1);
    // One send for one game: the three fetches have not added further listeners that would each
    // send.
    EXPECT_EQ(Sends() - before, 1u);

    std::optional<bool> deleted;
    UserDataSynchronizer::DeleteUserData([&](bool result) { deleted = result; });
    EXPECT_EQ(deleted, false);
}

TEST_F(CloudSave, AFetchDuringASendIsRefusedAndDoesNotBlockTheNext) {
    Start();
    std::vector<CloudFetchStatus> answers;
    // The change starts a send of its own, so the fetch made right after it is refused; a second
    // later the same call goes through.
    Core::UserData::SetProgress(5);
    for (int i = 0; i < 2; ++i) {
        UserDataSynchronizer::FetchUserData([&](CloudFetchStatus status) { answers.push_back(status); });
        RunSeconds(1);
    }
    EXPECT_THAT(answers, ElementsAre(CloudFetchStatus::Fail, CloudFetchStatus::Empty));
    EXPECT_FALSE(UserDataSynchronizer::IsRequesting());
}

TEST_F(CloudSave, AnIdThatIsVerifiedAfterTheLockLeavesNoReadPending) {
    Start();
    Play(7, 2);
    SwitchPhones();
    Application::Start();
    // Locks the data before the sign-in has finished, so the id is verified when it is too late to
    // take anything over, and no level is written.
    UserDataSynchronizer::LockUserData();
    RunSeconds(1);
    EXPECT_TRUE(UserIdentification::IsVerified());
    EXPECT_FALSE(UserDataSynchronizer::IsRequesting());
    EXPECT_FALSE(Prefs::HasKey(kLevel));
}

TEST_F(CloudSave, ThePlatformsCloudCanHoldTheDataInstead) {
    // Without server_save the data goes to the platform's own cloud, so the server sees no request
    // at all; the wait and the cool-down are set to zero to let the first game send.
    Start(
        {{"remote.BRX_user_data_config", R"({"db_active":true,"secondary_cooldown":0,"days_before_initial_sync":0})"}});
    Play(4, 6);
    SwitchPhones();
    Start();
    EXPECT_EQ(Prefs::GetInt(kHints), 6);
    EXPECT_TRUE(Requests("cloud_save").empty());

    std::string outcome;
    UserDataSynchronizer::DeleteUserData([&](bool result) { outcome += ToText(result); });
    RunSeconds(1);
    UserDataSynchronizer::FetchSpecificCloudData("com.kleb.vondrel.cloudData",
                                                 [&](const std::string& text) { outcome += text; }, {}, {});
    RunSeconds(1);
    // Deletion answers True, and the text read back afterwards is an empty object.
    EXPECT_EQ(outcome, "True{}");
}

TEST_F(CloudSave, ALargeValueInThePlatformsCloudIsLoggedShortened) {
    constexpr const char* kKey = "PLIX_InfiniteHealthEndTime";
    const std::string large(1'000'000, 'v');
    Start(
        {{"remote.BRX_user_data_config", R"({"db_active":true,"secondary_cooldown":0,"days_before_initial_sync":0})"}});
    Prefs::SetString(kKey, large);
    Play(4, 6);
    SwitchPhones();
    Start();
    EXPECT_EQ(Prefs::GetString(kKey), large);
    EXPECT_EQ(Logged(large), 0) << "no line holds the whole value";
    EXPECT_GE(Logged(" bytes, beginning {"), 2) << "its length and its beginning, written and read";
}

TEST_F(CloudSave, SingleKeysMergeByTheirRules) {
    const struct {
        const char* server;
        int local;
        int merged;
    } cases[] = {{"9", 12, 12},         {"12", 9, 12},   {"2147483647", -5, 2147483647},
                 {"-2147483648", 5, 5}, {"12.5", 9, 12}, {"\"14\"", 9, 14},
                 {"\"many\"", 9, 9},    {"1e12", 9, 9},  {"[20]", 9, 9}};
    for (const auto& [server, local, merged] : cases) {
        Prefs::SetInt("BRX.Progress", local);
        const JsonMap changed =
            KeyTable().Merge(BrenicJson::Deserialize(Format("{\"BRX.Progress\":{}}", server)).DictValue());
        EXPECT_EQ(Prefs::GetInt("BRX.Progress"), merged) << server;
        // The result names only the keys whose local value moved, so it is empty where the phone's
        // number stays.
        EXPECT_EQ(changed.size(), merged != local ? 1u : 0u) << server;
    }
}

TEST_F(CloudSave, OnlyRealChangesAreSent) {
    Prefs::SetString("BRX.FirstOpen", "here");
    // As a float, 0.1 is not exactly the double in the server's JSON, so an exact comparison would
    // report a change here that nobody made.
    Prefs::SetFloat("BRX.AdRevenue.0", 0.1f);
    Prefs::SetString("BRX.UserProperties", "7");
    const JsonMap server =
        BrenicJson::Deserialize(R"({"BRX.FirstOpen":"there","BRX.AdRevenue.0":0.1,"BRX.UserProperties":7})")
            .DictValue();
    // Only the properties go, because the text 7 is not the number 7. With the flag set to true
    // one more key counts as a change.
    EXPECT_EQ(BrenicJson::Serialize(KeyTable().ChangesAgainst(server, false).values), R"({"BRX.UserProperties":"7"})");
    EXPECT_EQ(KeyTable().ChangesAgainst(server, true).values.size(), 2u);
}

TEST_F(CloudSave, WithoutTheWholeSetAKeyTakesTheCloudsValueOnlyWhereItChangedThereAlone) {
    KeyTable table;
    const KeyConfig number{DataType::Int};
    table.PrepareDataEntryRules(
        {.TrackedKeys = {{kLevel, number}, {kHints, number}}, .SelectionRules = {{kLevel, ComparisonType::Higher}}});
    const struct {
        // Each pair is level and hints. In the fifth case the level is 5 everywhere and the hints
        // are 7 here, 6 confirmed and 4 in the cloud: both sides moved, so the phone's 7 stays.
        std::pair<int, int> local, confirmed, server, merged;
        const char* what;
    } cases[] = {{{5, 9}, {5, 6}, {6, 2}, {6, 2}, "a higher level takes the whole set"},
                 {{4, 6}, {9, 6}, {10, 6}, {10, 6}, "even over a level that this phone lowered"},
                 {{4, 6}, {9, 6}, {9, 6}, {4, 6}, "but not with a level that only this phone moved"},
                 {{5, 6}, {5, 6}, {5, 4}, {5, 4}, "a key changed in the cloud alone"},
                 {{5, 7}, {5, 6}, {5, 4}, {5, 7}, "a key changed on both sides"},
                 {{5, 6}, {5, 6}, {3, 6}, {5, 6}, "a level is never taken lower"}};
    const auto values = [](std::pair<int, int> pair) { return JsonMap{{kLevel, pair.first}, {kHints, pair.second}}; };
    for (const auto& [local, confirmed, server, merged, what] : cases) {
        Prefs::SetInt(kLevel, local.first);
        Prefs::SetInt(kHints, local.second);
        table.Merge(values(server), values(confirmed));
        EXPECT_EQ(std::pair(Prefs::GetInt(kLevel), Prefs::GetInt(kHints)), merged) << what;
    }
}

TEST_F(CloudSave, TheFirstSelectionKeyThatDiffersDecides) {
    KeyTable table;
    const KeyConfig number{DataType::Int};
    table.PrepareDataEntryRules({.TrackedKeys = {{"A", number}, {"B", number}, {"C", number}},
                                 .SelectionRules = {{"untracked"}, {"A"}, {"B"}}});
    // The phone has 1 for every key, and C shows whether the whole set was taken. The untracked
    // rule is passed over; then A decides if it differs, and B only if A is equal. A missing A
    // loses, and so does a tie.
    const struct {
        JsonMap server;
        bool wins;
    } cases[] = {{{{"A", 1}, {"B", 2}, {"C", 9}}, true},
                 {{{"A", 0}, {"B", 2}, {"C", 9}}, false},
                 {{{"B", 2}, {"C", 9}}, false},
                 {{{"A", 1}, {"B", 1}, {"C", 9}}, false}};
    for (const auto& [server, wins] : cases) {
        // Reset for each case, because a merge that wins overwrites all three.
        for (const char* key : {"A", "B", "C"}) Prefs::SetInt(key, 1);
        table.Merge(server);
        EXPECT_EQ(Prefs::GetInt("C") == 9, wins) << BrenicJson::Serialize(server);
    }
}

}  // namespace
}  // namespace Kleb::Brenic::Tools
