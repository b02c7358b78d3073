#pragma once

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "plix/services/hub_event.h"
#include "plix/ui/base/ui_transition.h"
#include "plix/ui/widgets/button_info.h"
#include "plix/ui/widgets/notif_circle.h"

namespace Plix {

class EffectShine;
class Rewarded;

/// The child of `buttonTop` that shows; OnlyText shows none.
enum class ButtonTopState { BigSizeText = 0, SmallSizeText = 1, SmallSizeTextAndAdIcon = 2, OnlyText = 3 };
enum class SwitchState { Off = 0, On = 1 };
enum class ComplexityState { None = 0, Hard = 1, VeryHard = 2 };
enum class HintState { Unlimited = 0, Limited = 1, WithRewarded = 2, DummyBlank = 3 };

/// The base of every button of the game. A press becomes a click only while the input gate is open and the button has
/// entered; other clicks are dropped without a trace. How a button looks while pressed depends on its name.
class UIButton : public HubListener, public PointerHandler {
public:
    // The face: the outline sinks while pressed, and the centre takes its resolver's second colour.
    Ref<Image> outline;
    Ref<Image> center;
    Ref<EffectShine> effectShine;
    /// One child for each text variant; the first child of each has the label.
    Ref<SceneObject> buttonTop;
    /// The normal look and the pressed look; the first child of each has the label.
    Ref<SceneObject> complexityTag;
    // What sinks on a button without a face.
    Ref<SceneObject> onlyText;
    Ref<SceneObject> iconOfText;
    Ref<NotifCircle> notifCircle;
    Ref<ButtonInfo> buttonInfo;
    Ref<Image> icon;
    Sprite onIcon;
    Sprite offIcon;
    ComplexityState complexityState = ComplexityState::None;
    /// A synthetic click is between its press and its release.
    bool isWorkingOn = false;

    /// The input gate: shut while popups open or close, between two game statuses, during a hint or a rewarded ad,
    /// while a button is held, and while the global switch is off.
    static bool IsAnyButtonClickable();
    static void SetGlobalInput(bool isOn);
    static bool GetGlobalInput();
    static void SetRewardedInAction(bool isInAction);

    /// Called once by the owning canvas or popup.
    void Init();
    ButtonName GetButtonName() const { return _buttonName; }
    void SetButtonIdentity(ButtonName name) { _buttonName = name; }
    /// Null for a button that has none.
    UITransition* GetUITransition() const { return _uiTransition; }

    /// A silent click from code, which only asks the input gate.
    void ExternalOnlyOnClick();
    /// Presses now, and releases and clicks at the end of the frame, as a finger would.
    void BotClick(const PointerEvent& event);
    void SetTempSortingOrder(int sortingOrder);
    void RevertSortingOrder();

    void OnPointerDown(const PointerEvent&) final;
    void OnPointerUp(const PointerEvent&) final;
    void OnPointerClick(const PointerEvent&) final;

    virtual void OnClick() = 0;
    /// Must call SetButtonIdentity.
    virtual void EarlyInit() = 0;
    /// Brings it up to date: when its popup opens, and when its transition starts and finishes entering.
    virtual void Reset() = 0;

protected:
    virtual bool AdditionalClickableConditions() { return true; }
    void OnDisable() override;

    void SetButtonTopState(ButtonTopState state, const std::string& buttonText);
    void UpdateButtonTopText(const std::string& buttonText);
    void SetButtonInfo(std::vector<ButtonInfo::BroadcastItem> items);
    void SetSwitchStateView(SwitchState state);
    /// Tags the button with the difficulty of the level to play next.
    void SetComplexityState();
    void SetComplexityStateNone();
    void SetHintState(HintState state);

    Ref<Rewarded> _rewarded;
    Ref<CanvasGroup> _canvasGroupAll;
    HintState _hintState = HintState::Unlimited;

private:
    bool IsThisButtonClickable();
    void SetClickState(ClickState state);
    void ShowPressed(bool pressed);
    void ShowFacePressed(bool pressed);
    void ShowSwitchPressed(bool pressed);
    void LogClick() const;
    Sequence RunBotClick(PointerEvent event);

    ButtonName _buttonName = ButtonName::None;
    Ref<UITransition> _uiTransition;
    ClickState _clickState = ClickState::ClickUp;
    ButtonTopState _buttonTopState = ButtonTopState::BigSizeText;
    SwitchState _switchState = SwitchState::Off;
    SequenceHandle _botClick;
};

/// A button that needs no set-up besides its name, and nothing brought up to date unless it says so.
template <ButtonName kName>
class NamedButton : public UIButton {
public:
    static constexpr ButtonName kButtonName = kName;

    void EarlyInit() override { SetButtonIdentity(kName); }
    void Reset() override {}
};

}  // namespace Plix
