#pragma once

#include "engine/scene/component.h"
#include "plix/plix.h"

namespace Plix {

/// Freezes game time and sound while something covers the game, and tells the hub.
class ApplicationPauseController : public Component, public SingleInstance<ApplicationPauseController> {
public:
    /// The reaction once the boot has finished.
    static void PauseAndResume(bool paused);
    static void PauseAndResumeNoRestriction(bool paused);
    static void PauseGame();
    static void ResumeGame();

protected:
    void OnCreate() override { SetInstance(this); }
    void OnApplicationPause(bool paused) override;
};

}  // namespace Plix
