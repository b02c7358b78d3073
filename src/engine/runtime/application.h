#pragma once

#include <cstdint>
#include <string>

#include "engine/core/event.h"

namespace Engine {

/// The moments of start-up at which code outside any scene can run.
enum class LoadPoint { BeforeSplash, BeforeFirstScene, AfterFirstScene };

/// Folders, without a trailing slash.
struct Paths {
    static Paths& Get();

    /// The root of all that this installation stores.
    std::string data;
    /// The game's own files: "files" below `data`.
    std::string persistentData;
    /// Files that may vanish: "cache" below `data`.
    std::string temporaryCache;
    /// What the build put beside the executable. Read-only.
    std::string assets;
    /// Files shipped inside the application as they are: "shipped" below `assets`.
    std::string shippedData;
};

/// The frame loop and the life of the application.
///
/// A frame: pause and focus events, results of workers, a pending scene load, input, Update, tweens, sequences,
/// LateUpdate, layout, drawing, end-of-frame sequences, destruction, and last the FrameEnded listeners.
namespace Application {

/// Listeners run in the order in which they were added.
Event<>& At(LoadPoint point);
/// For engine services with work to do once a frame, paused or not.
Event<>& FrameEnded();
/// After the scene is destroyed and before static state is: the moment to save, and to end own threads.
Event<>& ShuttingDown();

/// Something covers the application, or no longer does. While anything does, the application is paused: only system
/// objects run. Takes effect with the next frame, as a loss of focus followed by the pause.
void Cover();
void Uncover();
/// The player leaves the application, as with the home button or by minimising its window, or comes back to it. Away,
/// it is paused as when covered, and a host that keeps real time draws nothing and rests between frames. Drawing stops
/// and starts again at once; the pause takes effect with the next frame.
void Leave();
void ComeBack();
bool IsAway();
/// A system dialog takes the focus, or gives it back, without pausing.
void TakeFocus();
void ReturnFocus();
bool IsPaused();
bool IsFocused();

/// Asks the loop to end after this frame.
void Quit();
bool IsQuitRequested();

/// The bytes that the application has taken from the heap and not given back.
std::int64_t AllocatedMemory();

int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

// The rest is for the host.

/// Creates the folders, and has the heap map each block of a megabyte or more on its own, so that a freed picture goes
/// back to the system at once. Throws std::runtime_error when `dataFolder` cannot be written or another process uses
/// it.
void Open(const std::string& dataFolder);
/// Runs the load points around the first scene; "" is scene 0, if there is one.
void Start(const std::string& firstScene = "");
/// Runs one frame, and `draw` at its proper place. On a virtual clock a frame lasts 1/60 s.
void RunFrame(const Action& draw = {});
/// Sends pause and quit, destroys the scene, and ends the workers. Static state stays until ResetStatics.
void Shutdown();

}  // namespace Application
}  // namespace Engine
