#pragma once

#include <gmock/gmock.h>

#include "support/running_phone.h"

namespace Testing {

/// A fixture for the framework on the simulated phone, without the game. Its scenes, "Game" and "Menu", are empty.
class RunningFramework : public RunningPhone {
protected:
    /// Ends the application, lets that much time pass, and starts it again on the same data folder. Settings stay in
    /// force for later launches.
    void Launch(const SettingValues& settings = {}, double secondsAway = 0);
    /// The same in two steps, for a test that has something to do before the first start-up step or the first frame.
    void Install(const SettingValues& settings = {}, double secondsAway = 0);
};

}  // namespace Testing
