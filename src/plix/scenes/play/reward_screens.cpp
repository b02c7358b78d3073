#include "engine/render/drawables/particle_system.h"
#include "engine/tween/tweens.h"
#include "plix/gameplay/hints/rewarded.h"
#include "plix/gameplay/missions/mission_rewards.h"
#include "plix/gameplay/missions/popup_mission.h"
#include "plix/gameplay/rewards/canvas_rewards.h"
#include "plix/gameplay/rewards/reward_buttons.h"
#include "plix/scenes/kit/kit.h"
#include "plix/scenes/play/play_interface.h"
#include "plix/ui/buttons/popup_buttons.h"

namespace Plix {
namespace {

constexpr float kRewardSize = 400;
constexpr float kRaysTurnSeconds = 24;

/// Slowly turning light with rising sparkles, for behind a reward.
Node BuildRadiance(Node node) {
    Node rays = Kit::Opacity(Kit::Rays(node.Child("Rays").Size(1000, 1000), UIColor::Y), 0.55f);
    // A whole turn at even speed, 15 degrees a second, ends where it began, so the endless loop
    // shows no jump. Another angle or an easing would make the rays jerk every 24 seconds.
    Tweens::RotateBy(rays, -360, kRaysTurnSeconds).SetEase(Ease::Linear).SetLoops(Tween::kForever);
    Kit::Opacity(Kit::Glow(node.Child("Glow").Size(720, 720), UIColor::Y), 0.7f);

    auto* sparkles = node.Child("Sparkles").Add<ParticleSystem>();
    sparkles->sprite = Sprite::Named("sparkle");
    sparkles->sortsWithCanvas = true;
    // Prewarming lets the sparkles be there from the first frame instead of gathering slowly. With
    // 9 a second living 1.25 seconds on average, about 11 are in sight at a time.
    sparkles->prewarm = true;
    sparkles->rate = 9;
    sparkles->area = {700, 620};
    sparkles->lifetime = {0.9f, 1.6f};
    sparkles->size = {28, 72};
    sparkles->speed = {20, 60};
    sparkles->direction = {70, 110};
    sparkles->fadeIn = 0.4f;
    sparkles->fadeOut = 0.5f;
    return node;
}

/// Two layers deep: a reward has no card, and the texts below must not show through its own.
Node Veil(Node node) {
    // The child adds a second coat over the node's own. If one coat let 0.3 of the picture
    // through, both together would let through 0.09. The outer node is the one returned, so a fade
    // put on it takes both coats along, and it alone needs to block touches.
    Kit::Paint(node.Child("Deeper").Stretch().Fill(Color::White()), Kit::kVeil);
    return Kit::Paint(node.Stretch().Fill(Color::White()), Kit::kVeil).Blocks();
}

void BuildClaimButtons(Node content) {
    // The doubled claim covers heights from -350 to -530 and the plain one from -575 to -705,
    // which leaves 45 between them. A change to either height or place has to keep that gap.
    Node doubled = Kit::Transition(content.Child("ClaimX2").At(0, -440).Size(660, 180), AnimationStyle::Pop);
    auto* button = Kit::MakeButton<ButtonClaimX2>(doubled, Kit::kGreenButton);
    doubled.Add<Rewarded>();
    Kit::AddTopTexts(button);
    Kit::AddShine(button);

    Node single = Kit::Transition(content.Child("Claim").At(0, -640).Size(480, 130), AnimationStyle::Fade);
    Kit::MakeTextButton<ButtonClaim>(single, "Claim", Kit::kWhite);
}

MissionRewards* BuildPresenter(Node node) {
    auto* presenter = node.Stretch().Add<MissionRewards>();
    // The four parts start inactive, and the backdrop and the glow are also at zero opacity, so
    // showing those two takes both activation and a fade. Veil stretches the backdrop to the
    // node's exact bounds; the second Stretch must follow it to push the edges 100 further out on
    // each side.
    presenter->background =
        Kit::Opacity(Veil(node.Child("Backdrop").Inactive()).Stretch(Insets::All(-100)), 0).Get<CanvasGroup>();
    presenter->glow = Kit::Opacity(BuildRadiance(node.Child("Radiance").At(0, 160).Inactive()), 0).Get<CanvasGroup>();
    Node picture = node.Child("Reward").At(0, 160).Size(kRewardSize, kRewardSize).Picture("hint").Inactive();
    presenter->rewardImage = picture.Get<Image>();
    Node amount = node.Child("Amount").At(0, -160).Size(600, 180).Inactive();
    presenter->rewardText = Kit::Text(amount, "", UIFont::Black132, Kit::kWhite).Get<Label>();
    return presenter;
}

void BuildTierBar(Node card, PopupMission* popup) {
    constexpr float kY = -745;
    const Kit::ProgressBar bar = Kit::MakeProgressBar(card.Child("Progress").At(Anchor::kTop, -60, kY).Size(660, 84));
    popup->slider = bar.slider;
    popup->progressionText = bar.text;
    popup->progressionTextWithMask = bar.textWithMask;

    // The bar runs from -390 to 270 across the card and the reward from 240 to 400, so the reward
    // overlaps the bar's end by 30. It is created after the bar to lie on top of it.
    Node reward = card.Child("TierReward").At(Anchor::kTop, 320, kY + 8).Size(160, 160).Picture("hint");
    popup->rewardImage = reward.Get<Image>();
    Node amount = reward.Child("Amount").At(Anchor::kBottom, 0, -26).Size(180, 64);
    popup->rewardText = Kit::Text(amount, "", UIFont::Black54).Get<Label>();
    Node check =
        reward.Child("Check").At(Anchor::kBottomRight, -36, 30).Size(104, 104).Picture("check_mark").Inactive();
    popup->rewardCheckmark = check.Get<Image>();
    // Filling from the left lets the tick be drawn in as a stroke by raising its fill amount.
    popup->rewardCheckmark->fill = Image::Fill::FromLeft;
}

}  // namespace

UICanvas* BuildRewardsCanvas(Node parent) {
    auto* canvas = Kit::MakeCanvas<CanvasRewards>(parent, "Rewards", Kit::Order::kRewards);
    Node content = Kit::ContentOf(canvas);
    Kit::Transition(Veil(content.Child("Veil")), AnimationStyle::Fade);

    Node prize = Kit::Transition(BuildRadiance(content.Child("Prize").At(0, 220)), AnimationStyle::Pop);
    // BuildRadiance gives opacity groups to its rays and glow but not to the node itself, so the
    // group taken here has to come from Transition, which must therefore be applied first. Title,
    // icon and count are children of this node and pop in with it.
    canvas->hintIconParent = prize.Get<CanvasGroup>();
    Kit::Caption(prize.Child("Title").At(0, 520).Size(940, 130), "RewardTitle", UIFont::Black84, Kit::kWhite);
    canvas->hintIconOnly = prize.Child("Icon").Size(kRewardSize, kRewardSize).Picture("hint").Get<Image>();
    canvas->hintCount =
        Kit::Text(prize.Child("Count").At(0, -320).Size(600, 180), "", UIFont::Black132, Kit::kWhite).Get<Label>();

    BuildClaimButtons(content);
    return canvas;
}

UIPopup* BuildMissionPopup(Node parent) {
    auto* popup = Kit::MakePopup<PopupMission>(parent, "Mission");
    Node card = Kit::Card(popup, 1230, "DailyMission");
    popup->panel = card.Object();
    popup->closeButton = Kit::CloseButton(card).Object();

    // The corner radius of 145 is half the side of 290, which makes the plate a circle; change the
    // two together.
    Node well = Kit::Plate(card.Child("Well").At(Anchor::kTop, 0, -350).Size(290, 290), 145, Kit::kWell);
    popup->missionImage = well.Child("Picture").Size(210, 210).Picture("mission_find").Get<Image>();
    Node task = card.Child("Task").At(Anchor::kTop, 0, -585).Size(780, 140);
    popup->infoText = Kit::Text(task, "", UIFont::ExtraBold54).Get<Label>();
    BuildTierBar(card, popup);

    Kit::Glyph(card.Child("Clock").At(Anchor::kTop, -90, -905).Size(56, 56), "icon_clock", Kit::kQuiet);
    // The clock's right edge is at -62 and this box begins at -50. With the text aligned left, the
    // time starts 12 away from its clock.
    Node timeLeft = card.Child("TimeLeft").At(Anchor::kTop, 110, -905).Size(320, 70);
    popup->timeLeftText = Kit::Text(timeLeft, "", UIFont::Medium44, Kit::kQuiet, TextAlign::Left).Get<Label>();
    // A wrapping text would start from the right in Arabic, far from its clock.
    popup->timeLeftText->style.wrap = false;

    // This button hangs from the card's bottom while the rows above hang from its top, so another
    // card height changes only the space between them.
    Node onward = card.Child("Continue").At(Anchor::kBottom, 0, 150).Size(560, 150);
    Kit::AddLabel(Kit::MakeButton<ButtonContinue>(onward, Kit::kGreenButton), "Continue");
    // The presenter belongs to the popup's content, not to the card, so its backdrop is sized by
    // the whole content.
    popup->missionRewards = BuildPresenter(Kit::ContentOf(popup).Child("MissionRewards"));
    return popup;
}

}  // namespace Plix
