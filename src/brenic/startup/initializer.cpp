#include "brenic/startup/initializer.h"

#include "brenic/core/coroutine_manager.h"
#include "brenic/core/log.h"
#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/privacy/privacy_manager.h"
#include "brenic/startup/startup_steps.h"
#include "brenic/tools/cloud/user_data_synchronizer.h"
#include "brenic/tools/cloud/user_identification.h"
#include "engine/runtime/device.h"
#include "engine/time/time.h"

namespace Kleb::Brenic::Core::Internal {
namespace {

struct StartupState {
    bool isDebug = false;
    bool postPrivacySystemsInitialized = false;
    float passedLoadTime = 0;
    bool hasTimeToLoad = true;
    /// Never cleared, so that the timer runs once at most.
    std::optional<SequenceHandle> loadTimer;
};

StartupState& State() { return Static<StartupState>(); }

void LoadTimedOut() {
    Log::Info(Tag::PRIVACY, "Load Timer timed out");
    // First, so that not even a failure of the lock can hold the boot.
    State().hasTimeToLoad = false;
    Tools::UserDataSynchronizer::LockUserData();
}

Sequence RunLoadTimer() {
    Log::Info(Tag::PRIVACY, "Load Timer started");
    const double startLoadTime = Time::RealtimeSinceStartup();
    while (State().passedLoadTime <= Initializer::MAX_INITIAL_WAIT_TIME) {
        co_await NextFrame();
        if (!AppPauseTracker::IsPaused())
            State().passedLoadTime = static_cast<float>(Time::RealtimeSinceStartup() - startLoadTime);
    }
    LoadTimedOut();
}

void StopLoadTimer() {
    if (!State().loadTimer) return;
    CoroutineManager::Stop(*State().loadTimer);
    Log::Info(Tag::PRIVACY, "Load Timer stopped");
}

}  // namespace

void Initializer::SplashInitializeSystems() {
    State().isDebug = Device::Get().isDebugBuild;
    RunPhase(StartupSteps::Splash());
}

void Initializer::EarlyInitializeSystems() { RunPhase(StartupSteps::Early()); }

void Initializer::LateInitializeSystems() {
    RunPhase(StartupSteps::Late());
    const RuntimePlatform platform = Device::Get().platform;
    if (platform != RuntimePlatform::Android && platform != RuntimePlatform::IOS) PostPrivacyInitializeSystems();
}

void Initializer::PostPrivacyInitializeSystems() {
    if (!std::exchange(State().postPrivacySystemsInitialized, true)) RunPhase(StartupSteps::PostPrivacy());
}

void Initializer::RunPhase(std::span<const StartupStep> steps) {
    for (const StartupStep& step : steps) Try(step);
}

void Initializer::Try(const StartupStep& step) {
    try {
        step.run();
    } catch (const std::exception& error) {
        Guarded([&] { Log::Error(Tag::DATA, Format("{} method is broken:\n{}", step.name, Describe(error))); });
        Guarded([&] { GameData::Analytics::LogException(error); });
    }
}

void Initializer::StartLoadTimer() {
    if (!State().loadTimer) State().loadTimer = CoroutineManager::Invoke(RunLoadTimer());
}

bool Initializer::LoaderHoldRequired() {
    const bool hold =
        HasTimeToLoad() && (Privacy::PrivacyManager::LoaderHoldRequired() ||
                            Tools::UserIdentification::IsRequesting() || Tools::UserDataSynchronizer::IsRequesting());
    if (!hold) StopLoadTimer();
    return hold;
}

bool Initializer::IsDebug() { return State().isDebug; }
bool Initializer::PostPrivacySystemsInitialized() { return State().postPrivacySystemsInitialized; }
bool Initializer::HasTimeToLoad() { return State().hasTimeToLoad; }
float Initializer::PassedLoadTime() { return State().passedLoadTime; }

}  // namespace Kleb::Brenic::Core::Internal
