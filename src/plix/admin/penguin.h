#pragma once

#include "engine/scene/component.h"
#include "plix/plix.h"

namespace Plix {

class UIButton;

/// The bot's figure, which rocks while the bot works.
class PenguinAnimator : public Component {
public:
    Ref<SceneObject> figure;

    void Work();
    void Idle();
};

/// A bot that plays the game unattended, through the same buttons and taps as a player, until it is stopped. Ads are
/// off meanwhile. It sits inside the InGameBar, beside a PenguinAnimator.
class Penguin : public Component {
public:
    /// Starts the bot, or stops it. Ignored while the bot is starting.
    void AutoSkipOnClick();
    bool IsAutoSkipping() const { return _isAutoSkipping; }

protected:
    void OnCreate() override { _animator = GetComponent<PenguinAnimator>(); }
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { Stop(); }

private:
    Sequence Start();
    void Stop();
    Sequence Work();
    /// Does what the status asks for, and gives the button to press, if any.
    UIButton* Decide();
    void Find();
    void Press(UIButton* button);
    void ShowTap(Vec2 worldPoint);

    Ref<PenguinAnimator> _animator;
    bool _isStarting = false;
    bool _isAutoSkipping = false;
    bool _oldTurnOffAds = false;
};

}  // namespace Plix
