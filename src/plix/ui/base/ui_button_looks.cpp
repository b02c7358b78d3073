/*
 * Changes how a button looks when it is pressed, switched, tagged or given a hint state.
 * SetClickState calls ShowPressed, which chooses by button name between sinking, shrinking and
 * recolouring, and does nothing for some names. Colours come from the palette, through keys on
 * each image's UIResolverButton. The setters store state that later calls read: _switchState
 * decides which colours a released switch returns to, and _buttonTopState which label gets new
 * text.
 */
#include "plix/services/sdk/sdk_manager.h"
#include "plix/ui/base/ui_button.h"
#include "plix/ui/buttons/button_regular_play.h"
#include "plix/ui/level_numbers.h"
#include "plix/ui/theme/ui_resolver.h"

namespace Plix {
namespace {

// How far things sink while pressed, in canvas units.
constexpr float kFaceDepth = 6;
constexpr float kSmallFaceDepth = 4;
constexpr float kRowDepth = 3;
constexpr float kPressedScale = 0.9f;

enum class ColorPair { Normal, Pressed, SwitchedOff };

void Recolor(Image& image, ColorPair pair) {
    const auto& keys = *image.Object()->RequireComponent<UIResolverButton>();
    const UIResources& palette = *UIResources::Instance();
    switch (pair) {
        case ColorPair::Normal:
            image.color = palette.ByMode(keys.lightModeColor, keys.darkModeColor);
            break;
        case ColorPair::Pressed:
            image.color = palette.ByMode(keys.lightModeColor2, keys.darkModeColor2);
            break;
        case ColorPair::SwitchedOff:
            image.color = palette.ByMode(keys.lightModeColor3, keys.darkModeColor3);
            break;
    }
}

ColorPair PairOf(SwitchState state) { return state == SwitchState::On ? ColorPair::Normal : ColorPair::SwitchedOff; }

// Sets the height outright, so repeated presses do not add up, and an object has to rest at y = 0.
// A null object is skipped.
void Sink(SceneObject* object, bool pressed, float depth) {
    if (object) object->SetLocalPosition({object->LocalPosition().x, pressed ? -depth : 0});
}

void ShowOnlyChild(const SceneObject& parent, int index) {
    // An index that no child has, such as -1, hides them all.
    for (int i = 0; i < parent.ChildCount(); ++i) parent.Child(i)->SetActive(i == index);
}

Label& LabelOf(const SceneObject* variant) { return *variant->Child(0)->RequireComponent<Label>(); }

}  // namespace

void UIButton::ShowPressed(bool pressed) {
    // When the scene ends under a finger, the palette may go before the button that is let go.
    if (!UIResources::Instance()) return;
    using enum ButtonName;
    switch (_buttonName) {
        case None:
        case PopupClose:
        case ClosableBackground:
        case LanguageOption:
        case LevelCounter:
        case AutoHint:
            return;
        case Claim:
        case Restart:
        case HomeOnlyText:
            return Sink(onlyText, pressed, kFaceDepth);
        case SettingsSound:
        case SettingsMusic:
        case SettingsHaptic:
            return ShowSwitchPressed(pressed);
        case OpenSettings:
            return Sink(outline->Object(), pressed, kSmallFaceDepth);
        case SettingsDarkMode:
        case SettingsColorBlind:
        case HelpAndSupport:
        case Home:
        case PrivacyPolicy:
            // The text and its icon sink by the same depth, so they stay level with each other.
            Sink(onlyText, pressed, kRowDepth);
            return Sink(iconOfText, pressed, kRowDepth);
        case Share:
        case Like:
        case Dislike:
            return outline->Object()->SetScale(pressed ? kPressedScale : 1);
        // A name not listed above needs both an outline and a centre, as ShowFacePressed uses
        // them.
        default:
            return ShowFacePressed(pressed);
    }
}

void UIButton::ShowFacePressed(bool pressed) {
    if (complexityTag) ShowOnlyChild(*complexityTag, pressed ? 1 : 0);
    Sink(outline->Object(), pressed, kFaceDepth);
    Recolor(*center, pressed ? ColorPair::Pressed : ColorPair::Normal);
}

void UIButton::ShowSwitchPressed(bool pressed) {
    Sink(outline->Object(), pressed, kFaceDepth);
    // The icon keeps the colour of the switch state while the centre takes the pressed one, so a
    // release has only the centre to restore.
    if (pressed) Recolor(*icon, PairOf(_switchState));
    Recolor(*center, pressed ? ColorPair::Pressed : PairOf(_switchState));
}

void UIButton::SetSwitchStateView(SwitchState state) {
    _switchState = state;
    icon->sprite = state == SwitchState::On ? onIcon : offIcon;
    Recolor(*center, PairOf(state));
    Recolor(*icon, PairOf(state));
}

void UIButton::SetButtonTopState(ButtonTopState state, const std::string& buttonText) {
    // Set before UpdateButtonTopText, which picks the label by it.
    _buttonTopState = state;
    // The enum values double as child indices of `buttonTop`, so reordering either breaks the
    // match. OnlyText passes -1 to hide every child.
    ShowOnlyChild(*buttonTop, state == ButtonTopState::OnlyText ? -1 : static_cast<int>(state));
    UpdateButtonTopText(buttonText);
}

void UIButton::UpdateButtonTopText(const std::string& buttonText) {
    if (_buttonTopState == ButtonTopState::OnlyText) return;
    LabelOf(buttonTop->Child(static_cast<int>(_buttonTopState))).text = buttonText;
}

void UIButton::SetButtonInfo(std::vector<ButtonInfo::BroadcastItem> items) {
    if (buttonInfo) buttonInfo->StartBroadcast(std::move(items));
}

void UIButton::SetComplexityState() {
    // With 12 levels completed, this asks for the tag of level 13.
    const ComplexityTagOnButton tag = ButtonRegularPlay::GetDifficultyTagOnButton(CompletedInCurrentList() + 1);
    if (tag == ComplexityTagOnButton::None) return SetComplexityStateNone();
    // A tag other than None and Hard counts as VeryHard.
    complexityState = tag == ComplexityTagOnButton::Hard ? ComplexityState::Hard : ComplexityState::VeryHard;
    complexityTag->SetActive(true);
    ShowOnlyChild(*complexityTag, 0);
    for (const SceneObject* look : complexityTag->Children()) {
        // Both looks get the text now, since a press only swaps which of them shows.
        LabelOf(look).text = SDKManager::Localization::GetText(EnumName(tag));
    }
}

void UIButton::SetComplexityStateNone() {
    complexityState = ComplexityState::None;
    complexityTag->SetActive(false);
}

void UIButton::SetHintState(HintState state) {
    _hintState = state;
    // Unlimited and DummyBlank both end up as Off.
    notifCircle->SetNotifState(state == HintState::Limited        ? NotifState::Count
                               : state == HintState::WithRewarded ? NotifState::Ad
                                                                  : NotifState::Off);
}

}  // namespace Plix
