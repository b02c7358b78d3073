/*
 * Startup, logging, the load timer and the ways of running work later are exercised here against a
 * complete running application. A case brings the application up with Launch, or with Install and
 * Application::Start when something must be set in between, then moves it on with RunSeconds or
 * RunFrames. Results are read back from the console lines, from the journal of calls made to the
 * services, or from local variables that the queued callbacks change. Those callbacks capture
 * locals by reference, so the frames that run them have to pass before the test body ends.
 */
#include <thread>

#include "brenic/core/base_assembly_locator.h"
#include "brenic/core/coroutine_manager.h"
#include "brenic/core/listener_control_extensions.h"
#include "brenic/core/log.h"
#include "brenic/core/main_thread_dispatcher.h"
#include "brenic/core/periodic_updater.h"
#include "brenic/core/reflection_helper.h"
#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/core/tracking/base_auto_rotation_detector.h"
#include "brenic/startup/initializer.h"
#include "engine/runtime/application.h"
#include "engine/runtime/device.h"
#include "engine/scene/scenes.h"
#include "engine/time/time.h"
#include "support/running_framework.h"

namespace Kleb::Brenic {

// Two tests look for this function's name, exception type or message in the log, so a change to
// any of these changes their expectations.
void BrokenListener() { throw std::runtime_error("out of order"); }

namespace {

using testing::ElementsAre;
using Kernel = Testing::RunningFramework;

TEST_F(Kernel, TheLevelFiltersAllButAnyAndCriticalLines) {
    Launch();
    EXPECT_EQ(Logged("BRENIC/"), 0);
    Log::Error(Tag::DATA, "hidden");
    Log::Any(Tag::PRIVACY, 5);
    // The line written by Any must be the last one on the console, with the tag, the value and a
    // time of the form hh:mm:ss.mmm on a second line.
    EXPECT_THAT(consoleLines.back(), testing::MatchesRegex("BRENIC/PRV: 5\n..:..:..\\...."));
    Log::SetLogRate(LogLevel::Warning);
    Log::InfoSilent(Tag::DATA, "hidden");
    Log::WarningSilent(Tag::DATA, "shown");
    EXPECT_EQ(std::pair(Logged("hidden"), Logged("shown")), std::pair(0, 1));

    // Even at Suppress a critical line gets through, and it is repeated: one second must give 9 to
    // 11 copies, about one every 0.1 s.
    Log::SetLogRate(LogLevel::Suppress);
    Log::CriticalError(Tag::ADS, "fatal");
    RunSeconds(1);
    EXPECT_NEAR(Logged("BRENIC/ADS: fatal"), 10, 1);
}

TEST_F(Kernel, ABrokenStepIsLoggedAndReportedOnceAndTheRestRun) {
    Install({{"debug", "on"}});
    const StartupStep steps[] = {{"Some.Service.Init", &BrokenListener},
                                 {"Next.Init", [] { Console::Log("next ran"); }}};
    // The handler has to be added before Start, because Start is what reaches the load point. The
    // first step throws, so "next ran" proves that the phase goes on to the second.
    Application::At(LoadPoint::BeforeSplash) += [&] { Initializer::RunPhase(steps); };
    Application::Start();
    RunSeconds(1);
    EXPECT_EQ(Logged("DATA: Some.Service.Init method is broken:\nstd::runtime_error: out of order"), 1);
    EXPECT_EQ(Logged("method is broken"), 1);
    EXPECT_EQ(Logged("next ran"), 1);
    EXPECT_EQ(Journal("crash_reports", "logException").size(), 1u);
}

TEST_F(Kernel, EachPlatformGetsItsLocatorAndOnlyPhonesWaitForConsent) {
    // The lookup is made anew on each call, so the same lambda shows the choice for whichever
    // application is current.
    const auto detector = [] {
        return ShortTypeName(*ReflectionHelper::GetServiceType(typeid(BaseAutoRotationDetector)).type);
    };
    Launch();
    EXPECT_EQ(detector(), "AutoRotationDetectorAndroid");
    EXPECT_EQ(Logged("Instance created: LogPlaceholder"), 1);
    EXPECT_THROW(ReflectionHelper::GetServiceType(typeid(int)), std::out_of_range);
    EXPECT_TRUE(Journal("attribution", "start").empty());

    Install();
    // The platform is changed after Install and before Start, so that startup already sees Desktop
    // when it picks the service.
    Device::Get().platform = RuntimePlatform::Desktop;
    Application::Start();
    EXPECT_EQ(detector(), "AutoRotationDetectorPlaceholder");
    Initializer::PostPrivacyInitializeSystems();
    // One start in total is expected once the consent step has run, so that step must not add a
    // second one to whatever startup did.
    EXPECT_EQ(Journal("attribution", "start").size(), 1u);
}

TEST_F(Kernel, TheLoadTimerCountsAPauseButCannotEndDuringIt) {
    Launch({{"debug", "on"}});
    Initializer::StartLoadTimer();
    // The second start is ignored: the log must hold a single "Load Timer started".
    Initializer::StartLoadTimer();
    AppPauseTracker::NotifyPause(PauseReason::NativeConsent);
    RunSeconds(7);
    // Seven seconds have gone by, yet the timer may not run out under a pause. The same seconds do
    // count after the resume, when the answer turns to false within a few frames.
    EXPECT_TRUE(Initializer::HasTimeToLoad());
    AppPauseTracker::NotifyResume(PauseReason::NativeConsent);
    RunFrames();
    EXPECT_FALSE(Initializer::HasTimeToLoad());
    EXPECT_FALSE(Initializer::LoaderHoldRequired());
    EXPECT_FALSE(Initializer::LoaderHoldRequired());
    EXPECT_EQ(Logged("BRENIC/PRV: Load Timer started"), 1);
    EXPECT_EQ(Logged("Load Timer timed out"), 1);
    EXPECT_EQ(Logged("Load Timer stopped"), 2);
}

TEST_F(Kernel, TheDispatcherDrainsInOrderPastAFailure) {
    Launch({{"debug", "on"}});
    std::string order;
    // Joining the thread before going on fixes the queue order: the first callback, the failing
    // one, then 'b', all ahead of the work queued below.
    std::thread([&] {
        MainThreadDispatcher::Enqueue([&] {
            order += 'a';
            // Work queued while the queue is being drained goes to its end, which puts 'c' behind
            // 'b' and gives "abc".
            MainThreadDispatcher::Enqueue([&] { order += 'c'; });
        });
        MainThreadDispatcher::Enqueue(&BrokenListener);
        MainThreadDispatcher::Enqueue([&] { order += 'b'; });
    }).join();
    // The inner future is queued in its turn, so the outer one must take over the failure of the
    // inner.
    const Future<> failure = MainThreadDispatcher::EnqueueAsync(MainThreadDispatcher::EnqueueAsync(&BrokenListener));
    RunFrames();
    EXPECT_EQ(order, "abc");
    EXPECT_TRUE(failure.HasFailed());
    // BrokenListener is queued twice, but this line is expected once; the other failure is
    // reported through the future.
    EXPECT_EQ(Logged("DATA: BrokenListener method is broken: std::runtime_error: out of order"), 1);
}

TEST_F(Kernel, PeriodicListenersGatherTimeOnlyForTheirPauseReasons) {
    Launch();
    int never = 0, always = 0, userOnly = 0;
    const Delegate<float> counter = [&](float) { ++never; };
    PeriodicUpdater::AddPeriodicUpdateListener(counter, 0);
    // Adding the same delegate again replaces its interval. Had the interval of 0 stayed, the
    // count after one second would be one per frame and not 1. The 0.99 lies just below a second
    // so that RunSeconds(1) is sure to reach it.
    PeriodicUpdater::AddPeriodicUpdateListener(counter, 0.99f);
    PeriodicUpdater::AddPeriodicUpdateListener([&](float) { ++always; }, 0.99f, true);
    PeriodicUpdater::AddPeriodicUpdateListener([&](float) { ++userOnly; }, 0.99f, true, PauseReason::User);
    RunSeconds(1);
    AppPauseTracker::NotifyPause(PauseReason::Interstitial);
    RunSeconds(2);
    // Over three seconds, two of them paused for an Interstitial, the second listener fires 3
    // times. The other two stop at 1, since one takes no paused time and the other only that of
    // PauseReason::User.
    EXPECT_EQ(std::tuple(never, always, userOnly), std::tuple(1, 3, 1));

    // A listener that is removed during a pass still gets that pass.
    AppPauseTracker::NotifyResume(PauseReason::Interstitial);
    PeriodicUpdater::RemovePeriodicUpdateListener(counter);
    PeriodicUpdater::AddPeriodicUpdateListener(
        [counter](float) { PeriodicUpdater::RemovePeriodicUpdateListener(counter); }, 0);
    // The counter is added behind the listener that removes it, so its removal comes before its
    // own turn. It is still called in that pass, going from 1 to 2, and not in the frames after
    // it.
    PeriodicUpdater::AddPeriodicUpdateListener(counter, 0);
    RunFrames(3);
    EXPECT_EQ(never, 2);

    // One that is removed and added again within a pass stays.
    int calls = 0;
    // Declared before it is assigned, so that the lambda can capture the delegate and pass it to
    // Remove and Add.
    Delegate<float> rearming;
    rearming = [&](float) {
        PeriodicUpdater::RemovePeriodicUpdateListener(rearming);
        // The first call adds the delegate again and the second does not, so four frames give two
        // calls.
        if (++calls < 2) PeriodicUpdater::AddPeriodicUpdateListener(rearming, 0);
    };
    PeriodicUpdater::AddPeriodicUpdateListener(rearming, 0);
    RunFrames(4);
    EXPECT_EQ(calls, 2);
}

TEST_F(Kernel, DelayedWorkOutlivesScenesAndIgnoresTheTimeScale) {
    Launch();
    std::vector<std::string> calls;
    const auto note = [&](const std::string& text) { calls.push_back(text); };
    // With a scale of 0 scaled time stands still, so "late" can only arrive if its delay is
    // measured in real time.
    Time::SetTimeScale(0);
    CoroutineManager::InvokeAfterFrames([&] { note("at once"); }, 0);
    CoroutineManager::InvokeAfterSecondsRealtime<std::string>(note, "late", 3);
    CoroutineManager::Stop(CoroutineManager::InvokeAfterFrames([&] { note("stopped"); }, 2));
    // Nothing is expected to answer this request. Its callback must run all the same, with an
    // empty string, before the three seconds of "late" are over.
    CoroutineManager::SendWebRequest("http://127.0.0.1:1/", note, 1);
    // The scene is changed while work is still pending, and none of that work may be lost with the
    // old scene.
    Scenes::Load("Menu");
    RunSeconds(3.1);
    EXPECT_THAT(calls, ElementsAre("at once", "", "late"));
}

}  // namespace
}  // namespace Kleb::Brenic
