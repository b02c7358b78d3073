#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/console.h"
#include "engine/core/strings.h"
#include "engine/math/math.h"
#include "support/folders.h"

namespace Testing {

/// A fixture with the engine running on a virtual clock and a fresh data folder, but no phone and no game.
class RunningEngine : public testing::Test {
protected:
    RunningEngine();
    ~RunningEngine() override;

    /// Shuts down, forgets all static state, and opens the same data folder again. The wall clock goes on.
    void RestartEngine();

    static void RunFrames(int count = 1);
    static void RunSeconds(double seconds);
    /// Runs frames until the condition holds, and says whether it did in time.
    static bool RunUntil(const std::function<bool()>& condition, double seconds = 30);
    /// Presses and lifts a finger at a screen point, over two frames.
    static void Tap(Engine::Vec2 screenPoint);

    /// How many console lines so far contain the text.
    int Logged(std::string_view text) const;

    TemporaryFolder dataFolder;
    std::vector<std::string> consoleLines;

private:
    void Open();
    void Close();
};

}  // namespace Testing
