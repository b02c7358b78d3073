/*
 * Puts two numbered listeners on one stream, plays it, and on key presses adds more or toggles the
 * pause. Follow ties a number to a callback that starts Run, and Run waits before it calls End on
 * the shared stream.
 */
#include "tavix/example/example_streamer_class.h"

#include "engine/input/input.h"
#include "engine/time/sequence.h"
#include "tavix/servicelocator/context_extensions.h"

namespace Kleb::Tavix::Example {
namespace {

using namespace ServiceLocator::ContextExtensions;

constexpr float kRunSeconds = 3;

}  // namespace

void ExampleStreamerClass::Initialize() {
    Follow(0);
    Follow(1);
    // Leaves the counter at 1, the last number used, so the first Space adds listener 2.
    ++_addedCounter;
    PlayStream(this, _stream);
}

void ExampleStreamerClass::Follow(int number) {
    FollowStream<ExampleStream>(this, {this, [this, number] { StartSequence(Run(number)); }});
}

Sequence ExampleStreamerClass::Run(int number) {
    Console::Log(Format("Stream started: {}", number));
    co_await NextFrame();
    co_await WaitForSeconds(kRunSeconds);
    Console::Log(Format("Stream finished: {}", number));
    _stream->End();
}

void ExampleStreamerClass::Update() {
    if (Input::WasKeyPressed("Space")) {
        Console::Log(Format("Added stream: {}", ++_addedCounter));
        Follow(_addedCounter);
    }
    if (Input::WasKeyPressed("P")) {
        Console::Log(_paused ? "Unpaused stream" : "Paused stream");
        _paused ? UnpauseStream<ExampleStream>(this) : PauseStream<ExampleStream>(this);
        _paused = !_paused;
    }
}

}  // namespace Kleb::Tavix::Example
