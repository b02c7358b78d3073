/*
 * Pins down the rules that the rest of the engine relies on in its core: references and events
 * whose targets may die, work handed to other threads, settings, text and dates. Most cases change
 * something while it is in use, such as an event during its own raise, and then compare what was
 * heard or returned. The tests on the engine fixture run frames to let results from workers
 * arrive.
 */
#include <algorithm>
#include <chrono>
#include <thread>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/core/format.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/core/workers.h"
#include "engine/time/sequence.h"
#include "engine/time/time.h"
#include "support/running_engine.h"

namespace Engine {
namespace {

using Core = Testing::RunningEngine;

// Being tracked is what lets a reference or an event notice that the listener has been destroyed.
// The list keeps the order of the calls as well as their values.
struct Listener : Tracked {
    void Hear(int value) { heard.push_back(value); }
    std::vector<int> heard;
};

TEST_F(Core, AReferenceReadsAsNullAndThrowsOnceItsTargetIsGone) {
    auto target = std::make_unique<Listener>();
    const Ref<Listener> reference = target.get();
    EXPECT_EQ(reference.Get(), target.get());
    target.reset();
    EXPECT_FALSE(reference);
    EXPECT_THROW(reference->Hear(1), std::logic_error);
}

TEST_F(Core, AListenerAddedTwiceIsCalledTwiceAndRemovedOneAtATime) {
    Listener listener;
    Listener other;
    Event<int> event;
    event += {&listener, &Listener::Hear};
    event += {&listener, &Listener::Hear};
    event(1);
    // This listener was never added, so nothing is removed. The next line takes away one of the
    // two equal entries, which leaves one call for the 2.
    event -= {&other, &Listener::Hear};
    event -= {&listener, &Listener::Hear};
    event(2);
    EXPECT_EQ(listener.heard, (std::vector{1, 1, 2}));
}

TEST_F(Core, RaisingSkipsAnOwnerDestroyedMeanwhileAndListenersAddedMeanwhile) {
    auto doomed = std::make_unique<Listener>();
    Listener late;
    Event<int> event;
    // Runs first, and destroys the owner of the entry that comes after it in the same raise.
    // Calling that entry would use freed memory, so the event has to check each owner just before
    // its call.
    event += [&](int) {
        doomed.reset();
        event += {&late, &Listener::Hear};
    };
    event += {doomed.get(), &Listener::Hear};
    event(1);
    EXPECT_TRUE(late.heard.empty());
}

TEST_F(Core, ARaiseCallsTheListenersOfItsStartAndChangesMadeMeanwhileCountFromTheNext) {
    Listener kept;
    Listener dropped;
    Listener late;
    Event<int> event;
    event += [&](int value) {
        event -= {&dropped, &Listener::Hear};
        if (value == 1) event += {&late, &Listener::Hear};
    };
    event += {&dropped, &Listener::Hear};
    event += {&kept, &Listener::Hear};
    // The copy has a list of its own, which later changes to the event leave alone. Raise 1 still
    // reaches the dropped listener but not the late one, raise 2 the reverse, and the copy's raise
    // 3 reaches the dropped and the kept one.
    const Event<int> copy = event;
    event(1);
    event(2);
    copy(3);
    EXPECT_EQ(kept.heard, (std::vector{1, 2, 3}));
    EXPECT_EQ(dropped.heard, (std::vector{1, 3}));
    EXPECT_EQ(late.heard, (std::vector{2}));
}

TEST_F(Core, AWorkersResultAndErrorArriveOnTheMainThread) {
    // The job answers 42 only when it runs off the main thread, so the value also proves where it
    // ran.
    const auto answer = RunOnWorker([] { return IsMainThread() ? 0 : 42; });
    const auto failure = RunOnWorker([] { throw std::runtime_error("no"); });
    bool onMainThread = false;
    answer.Then([&](const auto&) { onMainThread = IsMainThread(); });
    // Holds even if the worker has finished already, since the result is handed over only as
    // frames run.
    EXPECT_FALSE(answer.IsDone());
    RunFrames();
    EXPECT_EQ(answer.Get(), 42);
    EXPECT_TRUE(onMainThread);
    EXPECT_THROW(failure.Get(), std::runtime_error);
}

TEST_F(Core, EveryJobOfABurstRunsWhileWorkersComeAndGo) {
    // Bursts larger and smaller than the pool, some jobs slow, so that workers are waiting, woken or busy as jobs come.
    std::vector<Future<int>> results;
    // Bursts of 0 to 6 jobs, 57 in all over the 20 rounds. Jobs 0 and 3 of a burst are the slow
    // ones.
    for (int burst = 0; burst < 20; ++burst) {
        for (int i = 0; i < burst % 7; ++i)
            results.push_back(RunOnWorker([i] {
                if (i % 3 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
                return i;
            }));
        RunFrames(1);
    }
    // In real time: the virtual clock stands still while a job is out.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const auto done = [&] { return std::ranges::all_of(results, &Future<int>::IsDone); };
    while (!done() && std::chrono::steady_clock::now() < end) RunFrames(1);
    EXPECT_TRUE(done());
}

TEST_F(Core, AwaitingAFutureMovesItsValueOutOnlyWhenNoOtherCopyCanReadIt) {
    // A moved vector keeps its memory.
    const auto work = [](const int** made) {
        return [made] {
            // The address of the buffer is noted on the worker, so that the test can tell a move,
            // which keeps the address, from a copy, which cannot have it while the first buffer
            // lives.
            std::vector<int> value(1000, 7);
            *made = value.data();
            return value;
        };
    };
    const int* aloneMade = nullptr;
    const int* sharedMade = nullptr;
    std::vector<int> alone;
    std::vector<int> shared;
    // This copy of the future outlives the await below, so the value has to stay readable through
    // it. The future awaited for the other vector is a temporary that nobody else holds.
    const auto kept = RunOnWorker(work(&sharedMade));
    StartSequence(nullptr, [&]() -> Sequence {
        alone = co_await RunOnWorker(work(&aloneMade));
        shared = co_await kept;
    });
    ASSERT_TRUE(RunUntil([&] { return !shared.empty(); }));
    EXPECT_EQ(alone.data(), aloneMade);
    EXPECT_NE(shared.data(), sharedMade);
    EXPECT_EQ(kept.Get(), shared);
}

TEST_F(Core, SettingsRefuseUnknownKeysAndBadValues) {
    // A name that ends in a dot admits any key that begins with it. A refused assignment leaves
    // the value as it was, here the default of 3.
    Settings::Declare({{"lives", "3", "a number", Settings::Number(0, 9)}, {"remote.", "", "anything"}});
    EXPECT_THROW(Settings::Assign("live=1"), SettingError);
    EXPECT_THROW(Settings::Assign("lives=10"), SettingError);
    EXPECT_EQ(Settings::GetNumber("lives"), 3);
    // Only the first equals sign divides key from value, so a value may contain more of them.
    Settings::Assign("remote.KEY=a=b");
    EXPECT_EQ(Settings::Get("remote.KEY"), "a=b");
}

TEST(Strings, ReplaceAllReplacesEachOccurrenceOnceFromTheLeft) {
    // The search goes on behind each replacement and never looks into it: "aaaaa" gives two pairs
    // and a single "a" left over, and "aXa" does not grow without end. An empty pattern changes
    // nothing.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"a.b..c.", ".", "--", "a--b----c--"},
        {"aaaaa", "aa", "b", "bba"},
        {"abc", "", "x", "abc"},
        {"", "a", "b", ""},
        {"aXa", "a", "aa", "aaXaa"},
        {"abab", "ab", "", ""},
        {"ab", "abc", "x", "ab"},
        {"line\n\nend\n", "\n", " ", "line  end "},
    };
    for (const auto& [text, from, to, expected] : cases) EXPECT_EQ(ReplaceAll(text, from, to), expected) << text;
}

TEST(Format, NumbersHaveOneInvariantForm) {
    EXPECT_EQ(Format("{} {} {} {} {x}", 0.1f, 1e-5f, 1e20, true), "0.1 1E-05 1E+20 True {x}");
    EXPECT_EQ(ToSignificantText(1.0 / 3, 7), "0.3333333");
    EXPECT_EQ(ParseInt(" +12 "), 12);
    for (const char* text : {"", "1.5", "12abc", "+-1", "99999999999"}) EXPECT_FALSE(ParseInt(text)) << text;
    // Halves go to the even neighbour, so 0.5 gives 0 while 1.5 and 2.5 both give 2. Not a number
    // becomes 0.
    EXPECT_EQ((std::vector{RoundToInt(0.5), RoundToInt(1.5), RoundToInt(2.5), ToInt(NAN)}), (std::vector{0, 2, 2, 0}));
}

TEST_F(Core, DatesConvertBetweenZonesAndText) {
    Clock::SetTimeZone("Europe/Berlin");
    // A text without a zone keeps its hour, and one with a zone is turned into local time. Berlin
    // is two hours ahead in July and one in January, so 23:30 GMT falls on the next day. Days and
    // hours that do not exist are refused, not carried over.
    const std::pair<const char*, const char*> cases[] = {{"2024-2-29 07:05:09", "2024-02-29 07:05:09"},
                                                         {"12/31/2025", "2025-12-31 00:00:00"},
                                                         {"2026-07-01T10:00:00Z", "2026-07-01 12:00:00"},
                                                         {"Thu, 01 Jan 2026 23:30:00 GMT", "2026-01-02 00:30:00"},
                                                         {"2025-02-29", "none"},
                                                         {"2026-01-01 25:00", "none"},
                                                         {"soon", "none"}};
    for (const auto& [text, expected] : cases) {
        const auto parsed = DateTime::Parse(text);
        EXPECT_EQ(parsed ? parsed->ToText("yyyy-MM-dd HH:mm:ss") : "none", expected);
    }
    EXPECT_EQ(DateTime(2026, 7, 1, 12).ToUniversalTime().Hour(), 10);
    // The same second in another zone.
    const DateTime noon(2026, 7, 1, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(noon.ToLocalTime().Hour(), 14);
    Clock::SetTimeZone("America/New_York");
    EXPECT_EQ(noon.ToLocalTime().Hour(), 8);
    EXPECT_EQ(DateTime::ParseExact("20261226", "yyyyMMdd")->Weekday(), DayOfWeek::Saturday);
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621'355'968'000'000'000);
    // A sum out of range stops at the last date instead of overflowing.
    EXPECT_EQ(DateTime(2026, 1, 1).AddDays(1e30), DateTime::MaxValue());
    EXPECT_EQ(TimeSpan::Parse("-1.02:03:04.5")->ToText(), "-1.02:03:04.5000000");
}

}  // namespace
}  // namespace Engine
