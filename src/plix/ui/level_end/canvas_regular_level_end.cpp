/*
 * Runs the screen after a win as two sequences that start together. Celebrate moves the picture,
 * drops the tag, fills the bar and ends with the follow-up, while MoveFinalButtons waits for
 * actionCompleted. AnimateProgressBar sets that flag itself when no follow-up is due; otherwise
 * whoever ends the follow-up must set it, or the final buttons never come.
 * DuplicateLastCompletedLevel has to supply the picture before the sequences work on it, and the
 * picture is destroyed only when the closing is complete.
 */
#include "plix/ui/level_end/canvas_regular_level_end.h"

#include "brenic/core/tracking/session_tracker.h"
#include "engine/core/format.h"
#include "engine/render/drawables/sprite_renderer.h"
#include "engine/render/sprite_mask.h"
#include "engine/tween/tweens.h"
#include "plix/gameplay/effects/gameplay_effect_controller.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/gameplay/missions/button_side_mission.h"
#include "plix/gameplay/missions/mission_manager.h"
#include "plix/gameplay/rewards/chest_rules.h"
#include "plix/gameplay/widgets.h"
#include "plix/services/game_data.h"
#include "plix/services/screen_resolver.h"
#include "plix/services/sdk/sdk_manager.h"
#include "plix/ui/buttons/button_regular_play.h"
#include "plix/ui/level_numbers.h"
#include "plix/ui/tutorial/pointers.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

using SDKManager::Localization::GetText;

// With missions on, the picture shrinks further to leave room for the side buttons.
constexpr float kPictureScale = 0.71f;
constexpr float kPictureScaleWithMissions = 0.614f;
constexpr Vec2 kBarPositionWithMissions{0, 785};
constexpr float kPictureRaiseWithoutNotch = 55;

constexpr float kPictureMoveTime = 1;
constexpr float kTagSlideTime = 0.4f;
constexpr float kBarEntryMultiplier = 1.5f;
constexpr float kBarFillTime = 0.3f;
constexpr float kPulseScale = 1.15f;
constexpr float kPulseTime = 0.2f;
constexpr float kHardLevelPause = 0.2f;
constexpr float kFinalButtonsDelay = 0.4f;
constexpr float kCheckmarkTime = 0.4f;

constexpr float kGradientScale = 2.5f;
constexpr Vec2 kGradientPosition{0, -10};
constexpr int kGradientOrder = 200;
constexpr float kGradientFadeTime = 0.4f;

// Tells whether the feature is switched on, not whether there is a mission now; EnterSideButtons
// asks MissionManager for that.
bool AreMissionsOn() { return GameData::Values().PLIX_mission_active >= 1; }

ComplexityTagOnButton WonLevelTag() { return ButtonRegularPlay::GetDifficultyTagOnButton(CompletedInCurrentList()); }

// The position already includes the win being shown. At 3 of 5, Reset puts the bar at 2 and
// AnimateProgressBar fills it to 3.
ChestRules::Progression ChestProgression() { return ChestRules::GetRegularRewardProgression(UserData::RegularLevel()); }

void EnterButton(ButtonName name, Action callback = {}) {
    UIManager::Instance()->EnterButton(CanvasName::RegularLevelEnd, name, 1, UIManager::kNoSortingOrder, callback);
}

}  // namespace

CanvasRegularLevelEnd& CanvasRegularLevelEnd::OnScreen() {
    return UIManager::CanvasAs<CanvasRegularLevelEnd>(CanvasName::RegularLevelEnd);
}

bool CanvasRegularLevelEnd::WillChestOpen(int level) {
    return ChestRules::GetRegularRewardProgression(level).OpensChest();
}

bool CanvasRegularLevelEnd::CanShowRateUs() {
    const RemoteValues& values = GameData::Values();
    // In the first session, a level above 0 set for it replaces the usual one. With 5 for the
    // first session and 20 otherwise, a player on level 6 is asked in session 1, but in session 2
    // not before level 20. A threshold of 0 turns the request off.
    const bool useFirstSessionLevel =
        values.PLIX_first_session_rate_us_level > 0 && Kleb::Brenic::Core::SessionTracker::GetSessionCount() == 1;
    const int threshold = useFirstSessionLevel ? values.PLIX_first_session_rate_us_level : values.PLIX_rate_us_level;
    return threshold > 0 && UserData::RegularLevel() >= threshold && !UserData::RateUsShown();
}

void CanvasRegularLevelEnd::DuplicateLastCompletedLevel() {
    // The manager's reference is emptied here, so each won level can be taken over just once, and
    // lastCompletedLevel must be set when this is called.
    const Ref<SceneObject> won = std::exchange(GameplayManager::Instance()->lastCompletedLevel, nullptr);
    duplicatedLevel = won->Clone(won->Parent());
    duplicatedLevel->name = "Duplicated Level";
    // Without a parent, the copy does not disappear when the original's parent is hidden or
    // destroyed. OnCloseComplete has to destroy it instead.
    duplicatedLevel->SetParent(nullptr);
    won->SetActive(false);
    GameplayEffectController::Instance()->RevertOriginalLevel();
}

void CanvasRegularLevelEnd::OnRegularRewardsReturn() {
    // Waits 0.4 seconds and then fills for another 0.4, starting from whatever amount is showing.
    Tweens::Field(hintCheckmark, hintCheckmark->fillAmount, 1.0f, kCheckmarkTime).SetDelay(kCheckmarkTime);
    rewardAmount->Object()->SetActive(false);
}

void CanvasRegularLevelEnd::OnOpenStart(MenuName) {
    if (AreMissionsOn()) TransitionOf(UIElementName::ProgressBar)->StartConditions(kBarPositionWithMissions);
    // The bar and the like-and-share row are held back here because Celebrate and MoveFinalButtons
    // bring them in later. Of the buttons, only Share enters with the canvas.
    AddOpenException(TransitionOf(UIElementName::ProgressBar));
    AddOpenException(TransitionOf(UIElementName::LikeAndShareHolder));
    ExceptAllButtons();
    RemoveOpenException(TransitionOf(ButtonName::Share));
    // Must come before the sequences start: an actionCompleted left true by the last win would let
    // the final buttons in at once.
    Reset();
    _celebration = StartSequence(Celebrate());
    _moveFinalButtonsSequence = StartSequence(MoveFinalButtons());
}

void CanvasRegularLevelEnd::OnCloseStart() {
    // Entry callbacks of the buttons can still arrive after the sequences are stopped. They check
    // this flag before they animate or point at anything.
    _isClosingStarted = true;
    HideParticles();
    GameplayManager::Instance()->HideActiveLevel();
    // A follow-up that has not begun must not open over the next screen; its hints stay owed.
    _celebration.Stop();
    _moveFinalButtonsSequence.Stop();
}

void CanvasRegularLevelEnd::OnCloseComplete() {
    if (duplicatedLevel) duplicatedLevel->Destroy();
}

void CanvasRegularLevelEnd::HideParticles() {
    playButtonParticle->SetActive(false);
    playButtonParticleOrange->SetActive(false);
}

void CanvasRegularLevelEnd::Reset() {
    actionCompleted = false;
    _isClosingStarted = false;
    HideParticles();
    ShowTexts();
    rewardAmount->Object()->SetActive(true);
    // A fill still running from the last chest would otherwise overwrite the zero set next.
    Tweens::Kill(hintCheckmark);
    hintCheckmark->fillAmount = 0;

    complexityTag->SetActive(false);
    complexityTag->anchoredPosition = Vec2(0);

    const auto [position, length] = ChestProgression();
    progressionSlider->maxValue = static_cast<float>(length);
    progressionSlider->SetValue(static_cast<float>(position - 1));
}

void CanvasRegularLevelEnd::ShowTexts() {
    rewardAmount->text = Format("x{}", ChestRules::GetCurrentRegularRewardAmount());
    if (const ComplexityTagOnButton tag = WonLevelTag(); tag != ComplexityTagOnButton::None) {
        complexityTag->GetComponentInChildren<Label>(true)->text = GetText(EnumName(tag));
    }
    levelCompletedText->text = ReplaceAll(GetText("LevelCompleted"), "XX", ToText(UserData::RegularLevel()));
    const auto [position, length] = ChestProgression();
    ShowProgress(position - 1, length);
}

void CanvasRegularLevelEnd::ShowProgress(int position, int length) {
    progressionText->text = progressionTextWithMask->text = Format("{}/{}", position, length);
}

Sequence CanvasRegularLevelEnd::Celebrate() {
    co_await MoveDuplicatedLevel();
    if (WonLevelTag() != ComplexityTagOnButton::None) co_await DropComplexityTag();
    // The sequence goes on only when the bar's entry calls done, so the fill does not start on a
    // bar that is still coming in.
    co_await WaitForCallback([this](Action done) {
        UIManager::Instance()->EnterUIElement(canvasName, UIElementName::ProgressBar, kBarEntryMultiplier, done);
    });
    co_await AnimateProgressBar();
}

Sequence CanvasRegularLevelEnd::MoveDuplicatedLevel() {
    GameplayEffectController::Instance()->CloseFadeEffect(duplicatedLevel);
    const float raise = ScreenResolver::Instance()->hasNotch ? 0 : kPictureRaiseWithoutNotch;
    // The raise is added in the marker's own units and converted to world units together with its
    // position.
    const float targetY = duplicatedLevelFinalTransform->ToWorld({0, raise}).y;
    const float factor = AreMissionsOn() ? kPictureScaleWithMissions : kPictureScale;
    // Not awaited, so it runs alongside the move below, which takes the same time and so covers
    // both. The factor multiplies the scale the copy already has: 2 becomes 1.228 with missions
    // on, and a mirrored picture's negative horizontal scale stays negative.
    Tweens::Scale(duplicatedLevel, duplicatedLevel->localScale * factor, kPictureMoveTime).SetEase(Ease::InCubic);
    co_await Tweens::MoveY(duplicatedLevel, targetY, kPictureMoveTime).SetEase(Ease::InCubic);
}

Sequence CanvasRegularLevelEnd::DropComplexityTag() {
    // The bounds are unscaled, so the vertical scale is applied on the next line: a height of 10
    // at scale 0.5 puts the edge 2.5 below the centre. This needs the final scale, so the picture
    // must have stopped moving.
    const float halfHeight = duplicatedLevel->Child(0)->RequireComponent<SpriteMask>()->LocalBounds().Height() / 2;
    const Vec2 bottomEdge = duplicatedLevel->Position() - Vec2(0, halfHeight * duplicatedLevel->localScale.y);
    const float height = complexityTag->Size().y;
    // It starts behind the picture, and slides out from under it.
    complexityTag->anchoredPosition = Widgets::AnchoredPositionAt(complexityTag, bottomEdge) + Vec2(0, height / 2);
    complexityTag->SetActive(true);
    // With a height of 40, the tag goes from 20 above the picture's bottom edge to 20 below it.
    co_await Tweens::AnchoredMoveY(complexityTag, complexityTag->anchoredPosition.y - height, kTagSlideTime)
        .SetEase(Ease::InOutSine);
}

Sequence CanvasRegularLevelEnd::AnimateProgressBar() {
    const ChestRules::Progression progression = ChestProgression();
    // Has to be set before DecideAction, which reads it, as does PulseProgress.
    willChestOpen = progression.OpensChest();
    const Action followUp = DecideAction();
    // With nothing to wait for, the final buttons are released now and come in while the bar is
    // still being filled and pulsed.
    if (!followUp) actionCompleted = true;

    co_await Tweens::Value(this, progressionSlider->Value(), static_cast<float>(progression.position), kBarFillTime,
                           [this](float value) { progressionSlider->SetValue(value); });
    ShowProgress(progression.position, progression.length);
    co_await PulseProgress();
    if (WonLevelTag() != ComplexityTagOnButton::None) co_await WaitForSeconds(kHardLevelPause);

    // Opened over the settings, the request for a rating would be their child, and would never report back.
    co_await WaitUntil([] { return UIManager::Instance()->GetActivePopup() == PopupName::None; });
    followUp();
}

Sequence CanvasRegularLevelEnd::PulseProgress() {
    const auto pulse = [](SceneObject* object) {
        return Tweens::Scale(object, kPulseScale, kPulseTime).OnComplete([object] {
            Tweens::Scale(object, 1, kPulseTime);
        });
    };
    if (willChestOpen) pulse(hintIcon);
    pulse(progressionText->Object());
    pulse(progressionTextWithMask->Object());
    // The pulses are not awaited themselves. Each grows for 0.2 seconds and shrinks for 0.2, so
    // this wait of 0.4 covers both halves.
    co_await WaitForSeconds(2 * kPulseTime);
}

// The order sets the priority: a chest goes before the welcome gift, and the gift before the
// request for a rating. One that is passed over keeps its saved flag unset.
Action CanvasRegularLevelEnd::DecideAction() {
    if (willChestOpen) return [] { UIManager::Instance()->OpenPanel(PanelName::Rewards); };
    if (GameManager::Instance()->WonWelcomeGift() && !UserData::WelcomeGiftGiven()) {
        // The flag is saved inside the action, not when it is chosen, because closing the screen
        // early stops the sequence and the action then never runs. The request for a rating below
        // does the same.
        return [] {
            UIManager::Instance()->OpenPanel(PanelName::Rewards);
            UserData::WelcomeGiftGiven.Set(true);
        };
    }
    if (!CanShowRateUs()) return {};
    return [] {
        UIManager::Instance()->OpenPopup(PopupName::RateUs);
        UserData::RateUsShown.Set(true);
    };
}

Sequence CanvasRegularLevelEnd::MoveFinalButtons() {
    co_await WaitUntil([this] { return actionCompleted; });
    co_await WaitForSeconds(kFinalButtonsDelay);
    // Reading the flag also clears it, so one change of list leads to the main menu once. No final
    // button enters in that case.
    if (std::exchange(LevelListMechanism::Instance()->isChanged, false)) {
        // The released levels are used up, and the main menu explains what comes now.
        GameManager::Instance()->SetGameStatus(GameStatus::MainMenu);
        co_return;
    }
    EnterSideButtons();
    EnterButton(ButtonName::RegularPlay,
                {this, [this] {
                     auto& play = dynamic_cast<ButtonRegularPlay&>(*buttons.at(ButtonName::RegularPlay));
                     if (!_isClosingStarted && play.regularPlayState == RegularPlayState::LevelX) play.PlayAnimation();
                 }});
    ShowBottomGradient();
    UIManager::Instance()->EnterUIElement(canvasName, UIElementName::LikeAndShareHolder);
}

void CanvasRegularLevelEnd::EnterSideButtons() {
    const auto showProgress = [this] {
        if (_isClosingStarted) return;
        auto& button = dynamic_cast<ButtonSideMission&>(*buttons.at(ButtonName::SideMission));
        button.UpdateProgress();
        if (!UserData::IsMissionTutorialShown()) Pointers::ShowOnMission(&button);
    };
    // The mission button depends on there being a mission, the list buttons below on missions
    // being switched on. The main menu shows the list buttons without that second condition.
    if (MissionManager::Instance()->CurrentMission()) EnterButton(ButtonName::SideMission, {this, showProgress});
    if (!AreMissionsOn()) return;
    if (IsExplorerMode()) {
        EnterButton(ButtonName::SideRegularLevel);
    } else if (UserData::ExplorerLevel() > 0) {
        EnterButton(ButtonName::SideExplorerLevel);
    }
}

void CanvasRegularLevelEnd::ShowBottomGradient() {
    // As a child of the picture's first child, the gradient follows the picture and is destroyed
    // with it. That child also carries the SpriteMask, and InsideMask cuts the gradient to it.
    SceneObject* object = SceneObject::Create("LevelBottomDarkGradient", duplicatedLevel->Child(0));
    object->SetScale(kGradientScale);
    object->SetLocalPosition(kGradientPosition);
    auto* gradient = object->AddComponent<SpriteRenderer>();
    gradient->sprite = levelBottomDarkGradient;
    gradient->sortingOrder = kGradientOrder;
    gradient->masking = WorldDrawable::Masking::InsideMask;
    gradient->color = Color::White().WithAlpha(0);
    Tweens::Fade(gradient, 1, kGradientFadeTime);
}

}  // namespace Plix
