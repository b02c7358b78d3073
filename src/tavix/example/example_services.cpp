/*
 * Runs the example services: handlers that answer one event with the next, and components that
 * turn key releases into events, spawns and despawns. Fields listed in a Describe method need no
 * code here, while further dependencies are resolved by hand in Initialize(). Update() uses the
 * described fields without a check, so they have to be filled before it first handles a key.
 */
#include "tavix/example/example_services.h"

#include <limits>

#include "engine/input/input.h"
#include "tavix/tools/array_extensions.h"

namespace Kleb::Tavix::Example {

using namespace ServiceLocator::ContextExtensions;
using Tools::ArrayExtensions::PopRandom;

ExampleClass::ExampleClass() { Console::Log("new class initialized"); }

void ExampleClass::Initialize() {
    // The first and second events each have two handlers, one that sends on and one that only
    // logs; the third has just the latter, so the chain ends there.
    FollowEvent<ExampleFirstEventClass>(this, {this, &ExampleClass::EventFiredFirst});
    FollowEvent<ExampleFirstEventClass>(this, {this, &ExampleClass::EventFiredFirstDeadEnd});
    FollowEvent<ExampleSecondEventClass>(this, {this, &ExampleClass::EventFiredSecond});
    FollowEvent<ExampleSecondEventClass>(this, {this, &ExampleClass::EventFiredSecondDeadEnd});
    FollowEvent<ExampleThirdEventClass>(this, {this, &ExampleClass::EventFiredThirdDeadEnd});
}

// The log line follows the send, so its place in the console shows how SendEvent delivers: first
// ahead of second means that delivery waited for this handler to end.
void ExampleClass::EventFiredFirst() {
    SendEvent(this, ExampleSecondEventClass());
    Console::Log("event received first");
}

void ExampleClass::EventFiredSecond() {
    SendEvent(this, ExampleThirdEventClass());
    Console::Log("event received second");
}

void ExampleClass::EventFiredFirstDeadEnd() { Console::Log("event received first dead end"); }
void ExampleClass::EventFiredSecondDeadEnd() { Console::Log("event received second dead end"); }
void ExampleClass::EventFiredThirdDeadEnd() { Console::Log("event received third dead end"); }

ExampleInitializableClass::ExampleInitializableClass(const std::string& a, int b) {
    Console::Log(Format("new class initialized with arguments: {} {}", a, b));
}

void ExampleInitializableClass::Initialize() {
    // Resolved here and not through the constructor, since ExampleMonoClass asks for this class in
    // turn, as IExampleInterface. The float is copied: Log() prints 0 until this has run, and the
    // installer's 1.2323 afterwards.
    _monoClass = &Resolve<ExampleMonoClass>(this);
    _value = Resolve<float>(this);
}

void ExampleInitializableClass::Log(const std::string& additional) {
    Console::Log(Format("example log: {}  {}", _value, additional));
}

void ExampleMonoInitializableClass::Initialize() {
    // The result is dropped, as only the outcome counts. A failure is logged and does not leave
    // Initialize().
    try {
        Resolve<ExampleInitializableClass>(this);
    } catch (const std::exception& error) {
        Console::Log(Format("Failed to resolve: {}", error.what()));
    }
}

void ExampleMonoInitializableClass::Update() {
    if (Input::WasKeyReleased("Return")) {
        SendEvent(this, ExampleFirstEventClass());
        _interface->Log("by mono initializable");
    }
    if (Input::WasKeyReleased("X")) {
        // Keeps what it spawns, so that the C key gives back only objects taken here.
        _poolInstances.push_back(_poolableClassPool->Spawn(Random::Shared().Range(0, std::numeric_limits<int>::max())));
    }
    // The test for empty comes before the draw, so PopRandom is not called without an element to
    // take.
    if (Input::WasKeyReleased("C") && !_poolInstances.empty()) _poolableClassPool->Despawn(PopRandom(_poolInstances));
}

// Unlike the lookup in ExampleMonoInitializableClass, an exception here is not caught and leaves
// Initialize().
void ExampleMonoClass::Initialize() { Resolve<IExampleInterface>(this); }

void ExampleMonoClass::Update() {
    if (Input::WasKeyReleased(Input::kBackKey)) SendEvent(this, ExampleFirstEventClass());
    if (Input::WasKeyReleased("S")) {
        _poolInstances.push_back(_monoPoolableClassPool->Spawn(Object()));
        _lazyInitializableClass->Log("lazy");
    }
    if (Input::WasKeyReleased("D") && !_poolInstances.empty())
        _monoPoolableClassPool->Despawn(PopRandom(_poolInstances));
}

}  // namespace Kleb::Tavix::Example
