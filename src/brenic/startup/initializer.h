#pragma once

#include <span>
#include <string>

#include "brenic/brenic.h"

namespace Kleb::Brenic::Core::Internal {

/// One start-up operation, with its full name for the log.
struct StartupStep {
    std::string name;
    void (*run)();
};

/// Starts the framework in four phases, whose steps are listed in startup_steps.cpp, and watches that consent, user
/// identification and cloud save do not hold up the game's boot for more than a few seconds.
class Initializer {
public:
    static constexpr float MAX_INITIAL_WAIT_TIME = 5.0f;

    static void SplashInitializeSystems();
    static void EarlyInitializeSystems();
    static void LateInitializeSystems();
    /// Runs once, however often it is called. On a phone the consent flow calls it.
    static void PostPrivacyInitializeSystems();
    /// Runs every step; one that fails is logged and reported to analytics.
    static void RunPhase(std::span<const StartupStep> steps);

    static bool IsDebug();
    static bool PostPrivacySystemsInitialized();

    /// Only the first call counts.
    static void StartLoadTimer();
    /// Whether the game's boot must still wait. Answering no stops the timer.
    static bool LoaderHoldRequired();
    static bool HasTimeToLoad();
    static float PassedLoadTime();

private:
    static void Try(const StartupStep& step);
};

}  // namespace Kleb::Brenic::Core::Internal
