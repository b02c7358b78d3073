#pragma once

#include "engine/time/date_time.h"

/// The frame loop's clocks, in seconds. Game time follows the time scale and stands still while the application is
/// paused; real time does neither.
namespace Engine::Time {

/// Game time at the start of this frame.
float Now();
/// Game time since the previous frame. One long hitch counts for a third of a second at most.
float DeltaTime();
/// Real time at the start of this frame.
float UnscaledNow();
/// Real time since the game's previous frame; after a pause that includes the pause.
float UnscaledDeltaTime();
/// Real time since the application started, at this very moment. Any thread may ask.
double RealtimeSinceStartup();
int FrameCount();

float TimeScale();
/// Limited to 0 to 100; takes effect with the next frame.
void SetTimeScale(float scale);

}  // namespace Engine::Time

/// Where the clocks come from. This is for the application, the simulated phone and tests, not for the game.
namespace Engine::Clock {

/// From now on real time passes only through Skip.
void MakeVirtual();
bool IsVirtual();
/// Lets real time and the wall clock jump ahead.
void Skip(double seconds);
/// Sets the wall clock, which runs on from there.
void SetUtcNow(DateTime now);
/// Takes a name such as "Europe/Berlin"; "" is the machine's own zone.
void SetTimeZone(const std::string& name);

void BeginFrame(bool paused);
double GameSeconds();
/// Real time since the previous frame, paused or not, with hitches limited like DeltaTime.
float FrameSeconds();

}  // namespace Engine::Clock
