/*
 * Checks from the log which lines a debug run adds and how sessions are counted over several
 * starts, where a later start builds on what the earlier ones saved.
 */
#include "support/scenario.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using Sessions = Testing::Scenario;

TEST_F(Sessions, OnlyADebugBuildShowsTheFrameworksLog) {
    const std::string release = Play("wait 3\n");
    EXPECT_THAT(release, Not(HasSubstr("BRENIC/")));
    const std::string debug = Play("wait 3\n", {"debug=on"});
    EXPECT_THAT(debug, HasSubstr("BRENIC/PRV: Load Timer started"));
    EXPECT_THAT(debug, Not(HasSubstr("method is broken")));
    for (const std::string service : {"NativeData", "NativeConsent", "GdprManager", "NotificationManager"}) {
        for (const std::string& output : {release, debug}) {
            EXPECT_THAT(output, HasSubstr("Instance created: " + service + "Android"));
        }
    }
}

// Ten minutes after the first start the session goes on; 31 minutes after that a second one
// begins, still on the same day and so without retention. The same time on the next day logs
// retention_1.
TEST_F(Sessions, GoOnAcrossProcesses) {
    const auto startAt = [&](const std::string& time) { return Play("wait 1\n", {"debug=on", "time=" + time}); };
    EXPECT_THAT(startAt("2030-01-01T12:00:00Z"), HasSubstr("Setting user property sessionCount: 1"));
    EXPECT_THAT(startAt("2030-01-01T12:10:00Z"), HasSubstr("Starting a new subsession in the same session"));
    const std::string second = startAt("2030-01-01T12:41:00Z");
    EXPECT_THAT(second, HasSubstr("Setting user property sessionCount: 2"));
    EXPECT_THAT(second, Not(HasSubstr("retention_")));
    EXPECT_THAT(startAt("2030-01-02T12:41:00Z"), HasSubstr("Event is logged: retention_1"));
}

}  // namespace
