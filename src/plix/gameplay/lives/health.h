#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "plix/ui/base/ui_element.h"

namespace Plix {

/// The lives at the top of the screen: a heart with the number left, or with the countdown of infinite lives. It only
/// shows them; the GameplayManager does the counting.
class Health : public UIElement {
public:
    /// Where it was built; the top area moves it from there on tall screens.
    Vec2 defaultPosition{0};
    Ref<SceneObject> bgRect;
    Ref<Image> hearthIcon;
    // These three each have a canvas group.
    Ref<Image> infiniteIcon;
    Ref<Label> countText;
    Ref<Label> timerText;
    /// The width of the background around the heart alone, with the count, and with the countdown.
    float defaultSizeX = 127;
    float defaultSizeForCount = 180;
    float defaultSizeForTimer = 260;

    /// The one in the top area.
    static Health& OnScreen();
    static std::string CountdownText(int seconds);

    void Init() override { defaultPosition = Object()->anchoredPosition; }
    void Reset() override;

    void LoseHealthAnimation();
    /// Flies a heart for each life from the fail popup. It turns button input off, and the popup's closing back on.
    void RefreshHealthWithAnimation(Action callback);
    /// Takes the look from which LandInfiniteHealth goes on.
    void PrepareForAdd();
    // Minutes of infinite lives that are saved already and fly to the element, which leaves them out until they land,
    // and then starts or extends the period that it shows.
    void AwaitInfiniteHealth(int minutes) { _unshownMinutes += minutes; }
    void LandInfiniteHealth(int minutes);
    /// The seconds of infinite lives that it shows.
    int ShownSeconds() const;

protected:
    void Update() override;

private:
    void ShowAtOnce(float width, bool count, bool countdown);
    void ShowLives(int lives);
    Tween Resize(float width);
    Sequence StartPeriod(int minutes);
    Sequence EndPeriod();
    Sequence Refill(Action callback);
    Sequence FlyHeart(Vec2 start);
    CanvasGroup* TimerGroup();

    int _shownLives = 0;
    int _unshownMinutes = 0;
    bool _isGiveHealthAnimationPlaying = false;
    bool _isNoInfiniteHealthAnimationPlaying = false;
    std::optional<float> _lastPlayedTime;
    /// Found once, since the countdown's fade is looked at every frame.
    Ref<CanvasGroup> _timerGroup;
};

}  // namespace Plix
