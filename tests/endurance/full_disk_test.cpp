/*
 * Plays on while no file can grow, then checks that the saved game can still be read and
 * continued.
 */
#include <csignal>

#include <sys/resource.h>

#include "player.h"

namespace Testing {
namespace {

/// While it lives, no file can take another byte.
class FullDisk {
public:
    FullDisk() {
        // By default this signal ends the process; ignored, it lets the write fail with the error
        // expected below.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &_before);
        // Only the soft limit drops, so the destructor may raise it again.
        const rlimit nothing{0, _before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &nothing);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &_before); }

private:
    rlimit _before{};
};

TEST_F(Player, AFullDiskIsLoggedPlayGoesOnAndTheSavedGameStaysReadable) {
    SaveReturningPlayer(2);
    Boot();
    ASSERT_TRUE(WinOneLevel());
    RunSeconds(1);
    {
        const FullDisk full;
        expectedException = "File too large";
        EXPECT_TRUE(WinOneLevel());
        EXPECT_GT(Logged("Preferences could not be saved"), 0);
        Boot();
    }
    Boot();
    EXPECT_GE(LevelsWon(), 3);
    EXPECT_TRUE(WinOneLevel());
}

}  // namespace
}  // namespace Testing
