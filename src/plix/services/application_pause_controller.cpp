/*
 * Turns the application's pause callback into frozen time and sound and into hub events, on two
 * paths: one that opens only once the boot has finished, and one that is always taken and merely
 * raises its own events.
 */
#include "plix/services/application_pause_controller.h"

#include "engine/audio/audio.h"
#include "engine/time/time.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/services/actions.h"
#include "plix/services/media/audio_handler.h"
#include "plix/services/platform_detect.h"
#include "plix/services/preload_manager.h"

namespace Plix {
namespace {

void Freeze(bool frozen) {
    // Until both instances exist, neither the time scale nor the sound is touched.
    if (!GameplayManager::Instance() || !AudioHandler::Instance()) return;
    // Resuming reads the scale from UserData instead of assuming 1.
    Time::SetTimeScale(frozen ? 0 : UserData::CurrentTimeScale());
    Audio::SetPaused(frozen);
}

}  // namespace

void ApplicationPauseController::OnApplicationPause(bool paused) {
    if (PreloadManager::IsBootFinished()) PauseAndResume(paused);
    PauseAndResumeNoRestriction(paused);
}

void ApplicationPauseController::PauseAndResume(bool paused) {
    // On other platforms the game runs on, yet the hold events below still go out.
    if (PlatformDetect::IsAndroid() || PlatformDetect::IsIOS()) paused ? PauseGame() : ResumeGame();
    paused ? Actions::OnAppHoldStart() : Actions::OnAppHoldEnd();
}

void ApplicationPauseController::PauseAndResumeNoRestriction(bool paused) {
    paused ? Actions::OnAppHoldStartNoRestriction() : Actions::OnAppHoldEndNoRestriction();
}

void ApplicationPauseController::PauseGame() { Freeze(true); }

void ApplicationPauseController::ResumeGame() { Freeze(false); }

}  // namespace Plix
