#pragma once

#include <functional>

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "plix/gameplay/game_status.h"

namespace Plix {

/// Boots the game behind the splash, and closes that into the main menu or straight into play.
class PreloadManager : public Component, public SingleInstance<PreloadManager> {
public:
    Ref<SceneObject> splashObject;
    /// Its object also has a CanvasGroup.
    Ref<Slider> loadingBar;
    /// All of the splash but the logo.
    Ref<CanvasGroup> mainCanvasGroup;
    /// Has an Image.
    Ref<SceneObject> logo;

    /// The boot has finished.
    bool isInitialized = false;
    bool isLowPerformanceDevice = false;
    bool isMainSceneInitialized = false;

    // What the boot waits for in any case, in seconds: a start cannot reach the main menu faster than their sum.
    static constexpr int kFrameRate = 60;
    /// How often a wait tests its condition. A main scene that has loaded is first seen this long after its start.
    static constexpr float kPollInterval = 0.1f;
    /// The splash's logo moving to the main menu's, when the splash closes into the menu.
    static constexpr float kLogoMove = 0.4f;

    /// `isInitialized`, and false where there is no boot at all.
    static bool IsBootFinished() { return Instance() && Instance()->isInitialized; }

protected:
    void OnCreate() override;
    void OnStart() override { StartSequence(InitializeApp()); }

private:
    Sequence InitializeApp();
    Sequence StartUp();
    Sequence PrepareContent();
    Sequence LoadFirstLevels();
    GameStatus ChooseFirstStatus();
    void Finish();

    /// Polls every 0.1 s of game time, and counts the polls instead of reading a clock.
    static Sequence WaitUntilOrTimeout(std::function<bool()> condition, float timeout);
    void MoveSlider(float target, float time);
    Sequence LoadMainScene();
    static void CheckNotificationReturn(GameStatus& currentStatus);
    void PreloadCloseAnimation(bool gameplay, Action callback);

    Tween _sliderTween;
    bool _isPreloadCloseAnimationFinished = false;
};

}  // namespace Plix
