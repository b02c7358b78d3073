/*
 * Checks in which order and at what moment a context hands events, streams and timers to their
 * listeners. The fixture registers the types in a root context, while the tests follow and send
 * through its child, so the types are found by way of the parent. Listeners append to the shared
 * string notes, and comparing it whole settles both who was called and in what order. B events and
 * Countdown timers are noted by the fixture itself, ahead of any listener a test adds.
 */
#include "contexts.h"
#include "engine/runtime/device.h"
#include "engine/time/time.h"

namespace {

using namespace Kleb::Tavix::ServiceLocator;
using Engine::Action;
using Engine::DateTime;
using Engine::ToText;

struct ISound : virtual IEvent {};
struct A : Event, ISound {
    static void Describe(Descriptor<A>& type) { type.Base<ISound>(); }
};
struct B : Event {
    std::string text;
};
struct Parade : Stream {};
struct Alarm : Timer {};
struct Countdown : UpdatingTimer {};

class Buses : public Testing::Contexts {
protected:
    static B Say(std::string text) {
        B event;
        event.text = std::move(text);
        return event;
    }

    Buses() {
        context.FollowEvent<B>([this](B& event) { notes += event.text; });
        context.FollowTimer<Countdown>(
            [this](Countdown& timer) { notes += ToText(timer.TimeLeftRounded().TotalSeconds()) + " "; });
    }

    // Declared before context, since members are initialised in that order and context takes this
    // one as its parent. Both are started before the constructor's body follows anything.
    Context& root = Started([](Context& c) {
        // ISound is not registered by itself; it can be followed because A names it as a base in
        // Describe.
        c.RegisterEvent<A>(true);
        c.RegisterEvent<B>();
        c.RegisterStream<Parade>();
        c.RegisterTimer<Alarm>();
        c.RegisterTimer<Countdown>();
    });
    Context& context = Started([](Context&) {}, &root);
};

TEST_F(Buses, ListenersRunByOrderAndTakeFreedPlaces) {
    // Kept in a variable because the refused second following and the leaving must both name the
    // same action.
    const Action leaving = Note("x");
    context.FollowEvent<A>(Note("5"), 5);
    context.FollowEvent<ISound>(Note("a"));
    context.FollowEvent<A>(leaving);
    context.FollowEvent<A>(Note("c"));
    context.FollowEvent<A>(Note("-"), -3);
    EXPECT_THROW(context.FollowEvent<A>(leaving), std::invalid_argument);
    context.UnfollowEvent<A>(leaving);
    // Fills the place that leaving gave up, between "a" and "c", and not the end of the listeners
    // without an order. Those with -3 and 5 stay first and last.
    context.FollowEvent<A>(Note("d"));
    context.SendEvent(A());
    // The two sends together leave one note for each listener, not two.
    context.SendEvent<ISound>(std::make_shared<A>());
    EXPECT_EQ(notes, "-adc5");
    EXPECT_THROW(context.SendEvent(Event()), EventNotFoundException);
}

TEST_F(Buses, EventsSentDuringADeliveryRunDepthFirstAndPausedOnesInOrder) {
    context.FollowEvent<A>([&] { context.SendEvent(Say("b")), context.SendEvent(Say("d")); });
    // Runs after the fixture's own B listener, so "b" is noted first. The "c" sent here is
    // delivered before the outer listener goes on to "d", hence "bcd" and not "bdc".
    context.FollowEvent<B>([&](B& event) {
        if (event.text == "b") context.SendEvent(Say("c"));
    });
    context.SendEvent(A());
    EXPECT_EQ(std::exchange(notes, ""), "bcd");

    EventBus::PauseSending();
    context.SendEvent(Say("1"));
    // Starting a context during the pause must neither lose the waiting "1" nor let "2" overtake
    // it.
    Started([](Context&) {});
    context.SendEvent(Say("2"));
    EventBus::UnpauseSending();
    EXPECT_EQ(notes, "12");
}

TEST_F(Buses, AListenersErrorIsDroppedInReleaseAndThrownInDebugWithoutJammingTheBus) {
    context.FollowEvent<A>([] { throw std::runtime_error("broken"); });
    context.FollowEvent<A>(Note("after "));
    context.SendEvent(A());
    Engine::Device::Get().isDebugBuild = true;
    // The error now leaves SendEvent before the second listener is reached, so "after " stays in
    // notes once, from the send before.
    EXPECT_THROW(context.SendEvent(A()), std::runtime_error);
    EXPECT_ANY_THROW(Started([](Context& c) { c.Register<int>().NonLazy(); }));
    context.SendEvent(Say("still"));
    EXPECT_EQ(notes, "after still");
}

TEST_F(Buses, AStreamVisitsItsListenersOneByOneAndPausesBetweenThem) {
    const auto parade = std::make_shared<Parade>();
    parade->End();
    context.FollowStream<Parade>(Note("10 "), 10);
    context.FollowStream<Parade>(Note("20 "), 20);
    context.PlayStream(parade);
    // Joins while the listener at 10 is being visited. Its lower order does not make it too late:
    // it is visited next, before 20.
    context.FollowStream<Parade>(Note("0 "));
    context.PauseStream<Parade>();
    // Ends the visit of 10, but the pause holds the next one back until the stream is unpaused.
    parade->End();
    EXPECT_EQ(parade->State, StreamState::Paused);
    context.UnpauseStream<Parade>();
    EXPECT_EQ(notes, "10 0 ");
    parade->End();
    parade->End();
    // A finished stream played again visits nobody.
    context.PlayStream(parade);
    EXPECT_EQ(notes, "10 0 20 ");
    EXPECT_EQ(parade->State, StreamState::Finished);
}

TEST_F(Buses, APauseMovesATimersEndAndItsListenerMayStartTheNext) {
    const auto start = [&](double seconds) {
        const auto alarm = std::make_shared<Alarm>();
        alarm->Setup(DateTime::Now().AddSeconds(seconds));
        context.StartTimer(alarm);
    };
    // The alarm of 3 seconds is paused from 1 to 5, so it ends at 3 + 4 = 7. The next, started
    // here for 2 seconds, ends at 9, and the one after that would end at 11, past the 10 seconds
    // run.
    context.FollowTimer<Alarm>([&] {
        notes += ToText(Engine::RoundToInt(Engine::Time::RealtimeSinceStartup())) + " ";
        context.StopTimer<Alarm>();
        start(2);
    });
    start(3);
    EXPECT_THAT(ErrorOf([&] { start(1); }), testing::EndsWith("Alarm has already started."));
    RunSeconds(1);
    // Unpausing a timer that is not paused must leave its end alone.
    context.UnpauseTimer<Alarm>();
    context.PauseTimer<Alarm>();
    RunSeconds(4);
    context.UnpauseTimer<Alarm>();
    RunSeconds(5);
    EXPECT_EQ(notes, "7 9 ");
}

TEST_F(Buses, UpdatingTimersReportEveryStepOrOnlyTheLatest) {
    // The stall moves the clock in one leap before any frame runs, so several reports may fall due
    // at once; skip decides whether the missed ones are dropped. Taking notes out by exchange
    // gives each run an empty string.
    const auto run = [&](double seconds, auto type, bool skip, double stall) {
        const auto timer = std::make_shared<Countdown>();
        timer->Setup(DateTime::Now().AddSeconds(seconds), type, skip);
        context.StartTimer(timer);
        Engine::Clock::Skip(stall);
        RunSeconds(4);
        context.StopTimer<Countdown>();
        return std::exchange(notes, "");
    };
    EXPECT_EQ(run(3.5, UpdateType::Secondly, true, 0), "3 2 1 0 0 ");
    // After the stall 2.5 seconds are left, and the reports for 5, 4 and 3 are dropped.
    EXPECT_EQ(run(5.5, UpdateType::Secondly, true, 3), "2 1 0 0 ");
    // With skip off, the reports missed in the 3.5 seconds are made up, so the count is complete
    // from 5 to 0.
    EXPECT_EQ(run(5, std::int64_t{1000}, false, 3.5), "5 4 3 2 1 0 ");
    // Nothing is reported for 3601; from 3600 down a report comes every second.
    EXPECT_EQ(run(3602, UpdateType::TwoMostSignificant, true, 0.5), "3600 3599 3598 3597 ");
    EXPECT_THROW(Countdown().Setup(DateTime::Now(), std::int64_t{0}), std::invalid_argument);
}

}  // namespace
