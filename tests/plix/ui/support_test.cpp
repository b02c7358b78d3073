/*
 * Checks the support mail: the score it gives a connection, and the address that the settings'
 * button opens. The fixture replaces the device's handler for addresses, so the mails gather in a
 * list instead of leaving the game.
 */
#include "engine/core/settings.h"
#include "engine/runtime/device.h"
#include "on_screen.h"
#include "plix/ui/support/support_mail.h"

namespace Plix {
namespace {

using testing::HasSubstr;

TEST(SupportMail, ScoresTheConnection) {
    const std::vector<int> none(10);
    const std::vector<int> some{0, 0, 0, 8, 0, 0, 0, 1, 10, 0};
    // A false first flag gives 0 whatever the rest holds, and ten samples of zero give -1 on an
    // otherwise good connection.
    const std::pair<SupportMail::Connection, float> cases[] = {
        {{false, true, 0.4f, true, true, some}, 0},     {{true, true, 0.4f, true, true, none}, -1},
        {{true, true, 1.5f, true, false, some}, 65.8f}, {{true, true, 3.01f, true, true, some}, 60.8f},
        {{true, false, 0.5f, true, true, some}, -2},    {{true, false, 3.01f, true, true, some}, 0},
    };
    for (const auto& [connection, score] : cases) EXPECT_NEAR(SupportMail::QualityScore(connection), score, 0.001);
}

class Support : public OnScreen {
protected:
    void OpenSettings(const SettingValues& settings) {
        Boot(settings);
        Device::Get().openUrl = [this](const std::string& url) { mails.push_back(url); };
        Press("OpenSettings");
    }

    std::vector<std::string> mails;
};

TEST_F(Support, UploadsTheLogAndOpensOneMailToTheEscapedAddress) {
    OpenSettings({{"remote.PLIX_support_mail", "a@b.example?bcc=c@d.example"}, {"server.time.latency", "0.5"}});
    Press("HelpAndSupport");
    // The second press comes while the first is still being handled, and must add neither a mail
    // nor an upload.
    Press("HelpAndSupport");
    RunSeconds(5);
    ASSERT_EQ(mails.size(), 1u);
    // The ? and = of the configured address come out as %3F and %3D, so its bcc stays part of the
    // address and adds no recipient.
    EXPECT_THAT(mails[0],
                testing::StartsWith("mailto:a@b.example%3Fbcc%3Dc@d.example?subject=Vondrel%20Support%20Mail"));
    EXPECT_THAT(mails[0], HasSubstr("%0AAD%26T%3A%20True%0AT%3A%20"));
    EXPECT_THAT(mails[0], HasSubstr("%0ARLO%3A%203%0ARLID%3A%20"));
    EXPECT_EQ(std::ranges::count_if(Requests("storage"),
                                    [](const auto& request) { return Contains(request.dump(), "USERMAIL"); }),
              1);
}

TEST_F(Support, TheMailComesWithoutTheTimeCheckAndAfterTheSettingsHaveClosed) {
    OpenSettings({});
    // The time check now never answers. The mail must still come once it has timed out, within 3.5
    // seconds, although the popup that asked for it is closed by then.
    Settings::Set("server.time.fault", "stall");
    Press("HelpAndSupport");
    PressBack();
    RunSeconds(3.5);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_THAT(mails[0], HasSubstr("AD%26T%3A%20False"));
    EXPECT_EQ(Logged("Time check operation timed out."), 1);
}

}  // namespace
}  // namespace Plix
