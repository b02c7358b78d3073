/*
 * Places the like-and-share row along the bottom of the won picture and plays the animation of the
 * chosen verdict. Both animations set isSelected first, which makes the two verdict buttons refuse
 * further taps. ResetView puts back what they moved, turned or faded, and needs the picture to
 * exist, since it measures from it.
 */
#include "plix/ui/level_end/like_and_share_ui_handler.h"

#include "engine/tween/tweens.h"
#include "plix/level/model/level.h"
#include "plix/services/sdk/analytics_controller.h"
#include "plix/ui/level_end/canvas_regular_level_end.h"

namespace Plix {
namespace {

// World units.
constexpr float kCornerInset = 1.3f;
constexpr float kDislikeDistance = 2.2f;

// The dislike icon is the like icon upside down.
constexpr float kDislikeDegrees = 180;
constexpr float kNodDegrees = 30;
constexpr float kStepTime = 0.25f;
constexpr float kBounceTime = 0.5f;

SceneObject* IconOf(const UIButton* button) { return button->Object()->Child(0); }

void FadeOut(const SceneObject* object) { Tweens::Fade(object->RequireComponent<CanvasGroup>(), 0, kStepTime); }

void Place(SceneObject* object, Vec2 position) {
    auto* group = object->RequireComponent<CanvasGroup>();
    // Moves run on the object and fades on its group, so each is killed by itself; one still
    // running would overwrite the values set below.
    Tweens::Kill(object);
    Tweens::Kill(group);
    object->SetPosition(position);
    group->alpha = 1;
}

}  // namespace

void LikeAndShareUIHandler::ResetView() {
    // The vertical scale, since a mirrored picture's horizontal one is negative.
    const SceneObject& picture = *CanvasRegularLevelEnd::OnScreen().duplicatedLevel;
    // The bottom right corner lies half the scaled size from the centre: a level 10 wide and 12
    // high at scale 0.5 gives 2.5 to the right and 3 down.
    const Vec2 corner = picture.Position() + Vec2(kLevelWidth, -kLevelHeight) / 2.0f * picture.localScale.y;
    const Vec2 share = corner + Vec2(-kCornerInset, kCornerInset);
    // Mirrors the share button about x = 0, which fits the left corner as long as the picture is
    // centred there.
    const Vec2 like{-share.x, share.y};
    Place(buttonShare->Object(), share);
    Place(buttonLike->Object(), like);
    Place(buttonDislike->Object(), like + Vec2(kDislikeDistance, 0));
    Place(separator, like + Vec2(kDislikeDistance / 2, 0));
    IconOf(buttonLike)->localRotation = 0;
    IconOf(buttonDislike)->localRotation = kDislikeDegrees;
    isSelected = false;
    likeParticle->SetActive(false);
}

void LikeAndShareUIHandler::LikeAnimation() {
    isSelected = true;
    Tweens::LocalRotate(IconOf(buttonLike), kNodDegrees, kStepTime).SetEase(Ease::OutSine).OnComplete([this] {
        likeParticle->SetActive(true);
        FadeOut(separator);
        FadeOut(buttonDislike->Object());
        Tweens::LocalRotate(IconOf(buttonLike), 0, kBounceTime).SetEase(Ease::OutBounce);
    });
    AnalyticsController::LogEvent_LikeStatus(true);
}

void LikeAndShareUIHandler::DislikeAnimation() {
    isSelected = true;
    FadeOut(separator);
    FadeOut(buttonLike->Object());
    SceneObject* icon = IconOf(buttonDislike);
    // The chain keeps the steps in order, 0.75 seconds in all: the button slides to the place of
    // the fading like button, then its icon turns from 180 to 210 degrees and back.
    TweenChain(this)
        .Append(
            Tweens::Move(buttonDislike->Object(), buttonLike->Object()->Position(), kStepTime).SetEase(Ease::InSine))
        .Append(Tweens::LocalRotate(icon, kDislikeDegrees + kNodDegrees, kStepTime).SetEase(Ease::OutSine))
        .Append(Tweens::LocalRotate(icon, kDislikeDegrees, kStepTime).SetEase(Ease::InCubic));
    AnalyticsController::LogEvent_LikeStatus(false);
}

}  // namespace Plix
