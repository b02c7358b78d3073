// The part of GameplayEffectController that shows a won level.
#include <algorithm>

#include "engine/render/sprite_mask.h"
#include "engine/render/texture.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tweens.h"
#include "plix/gameplay/bar/item_holder.h"
#include "plix/gameplay/effects/gameplay_effect_controller.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/gameplay/widgets.h"
#include "plix/services/game_data.h"
#include "plix/services/media/audio_handler.h"
#include "plix/services/media/haptic_handler.h"
#include "plix/ui/theme/ui_resources.h"

namespace Plix {
namespace {

// The overlay and the halos share 400. Revealed targets take 401 and up, so they stand above both.
constexpr int kOverlaySortingOrder = 400;
constexpr float kOverlayAlpha = 0.5f;
constexpr float kInterfaceExitDelay = 1;
constexpr float kRevealInterval = 0.05f;
constexpr float kPopSeconds = 0.5f;
constexpr float kPixelsPerGlowScale = 500;
// Serves as both the delay and the length of the fade, which therefore ends one second after it is
// asked for.
constexpr float kFadeOutSeconds = 0.5f;

// The overlay goes in as the first child of the level object. RevertOriginalLevel and
// CloseFadeEffect find it again only by that place, as Child(0).
SpriteRenderer* CreateOverlay(SceneObject* level) {
    SceneObject* overlay = SceneObject::Create("Fade", level);
    overlay->SetAsFirstSibling();
    auto* renderer = overlay->AddComponent<SpriteRenderer>();
    const SpriteMask& mask = *level->GetComponentInParent<SpriteMask>();
    renderer->sprite = mask.sprite;
    if (!renderer->sprite) {
        // A mask without a sprite is a plain rectangle.
        renderer->sprite = Sprite::Whole(Texture::Create({1, 1, Bytes(4, 0xFF)}), 1);
        overlay->localScale = mask.size;
    }
    renderer->color = UIResources::Instance()->UIColors.at(UIColor::P900A80).WithAlpha(0);
    renderer->sortingOrder = kOverlaySortingOrder;
    return renderer;
}

// The index comes from the hitbox and not from the place in the target list, because SuccessEffect
// sorts that list by x. Clones of a target carry it too.
int IndexOf(const HiddenItem& target) { return target.Object()->GetComponentInChildren<HiddenInfoRef>(true)->index; }

// RevealTarget parents the halo to the target last, so it is the last child. Anything parented to
// the target after it would be taken for the glow.
SceneObject* GlowOf(const HiddenItem& target) { return target.Object()->Children().back(); }

Tween FadeOutLater(SceneObject* object) {
    auto* renderer = object->RequireComponent<SpriteRenderer>();
    return Tweens::Fade(renderer, 0, kFadeOutSeconds).SetDelay(kFadeOutSeconds).SetEase(Ease::InCubic);
}

// Needs an entry for the target in the map, which RevealTarget writes when its pop ends; `at`
// throws without one.
void Restore(const HiddenItem& target, const std::map<int, int>& sortingOrders) {
    target.Renderer()->sortingOrder = sortingOrders.at(IndexOf(target));
    target.ShowShadow(true);
}

}  // namespace

// Waits until the last found item is gone, then lets the interface leave on its own while the
// camera zooms out. The dimming and the pops follow one another, and `callback` runs after the
// last pop.
Sequence GameplayEffectController::SuccessEffect(Action callback) {
    const Ref<GameplayManager> gameplay = GameplayManager::Instance();
    sortingOrders.clear();
    co_await WaitUntil([&] { return gameplay->lastItemRemoved; });
    StartSequence(ExitGameplayInterface());
    co_await WaitForCallback([&](Action done) { gameplay->SmoothZoomOut(done); });

    AudioHandler::Instance()->PlaySound(SoundName::Success);
    co_await Tweens::Fade(CreateOverlay(gameplay->levelAndInfo.level->Object()), kOverlayAlpha, 0.3f)
        .SetEase(Ease::InCubic);
    HapticHandler::Instance()->Vibrate(HapticReason::Success);

    // A reference, so the sort reorders the level's own list. From here on a target's place in it
    // need not match its index.
    auto& targets = gameplay->levelAndInfo.levelInfo.hiddenOrderedItemList;
    std::ranges::sort(targets, {}, [](const auto& target) { return target->Object()->Position().x; });
    std::vector<SequenceHandle> pops;
    for (int i = 0; i < std::ssize(targets); ++i) {
        // Pops overlap: with 10 targets they start 0.05 s apart, the last at about 0.45 s, and
        // they take the orders 401 to 410.
        pops.push_back(StartSequence(RevealTarget(targets[i], kOverlaySortingOrder + 1 + i)));
        co_await WaitForSeconds(kRevealInterval);
    }
    co_await WaitForSeconds(kPopSeconds);
    // Awaiting the pops themselves, and not just the time, makes sure that each has handed over to
    // its target and noted its old sorting order before the callback runs.
    for (const SequenceHandle& pop : pops) co_await pop;
    callback();
}

Sequence GameplayEffectController::ExitGameplayInterface() {
    co_await WaitForSeconds(kInterfaceExitDelay);
    UIManager::Instance()->ExitButton(CanvasName::Hint, ButtonName::Hint);
    UIManager::Instance()->ExitButton(CanvasName::TopArea, ButtonName::OpenSettings);
    UIManager::Instance()->ExitButton(CanvasName::BottomBar, ButtonName::FitToScreen);
    if (GameData::Values().PLIX_scan_version != 0)
        UIManager::Instance()->ExitButton(CanvasName::BottomBar, ButtonName::Scan);
    ItemHolder::OnScreen().completeCheck->Object()->GetComponentInParent<UITransition>()->Exit();
}

// Pops up a copy while the target itself waits, then swaps the target in at the same sorting
// order. The target ends up active, without its shadow and with the halo as its child.
Sequence GameplayEffectController::RevealTarget(Ref<HiddenItem> target, int sortingOrder) {
    const Ref<SceneObject> copy = target->Object()->Clone(target->Object()->Parent());
    copy->SetParent(target->Object()->GetComponentInParent<Level>()->Object());
    const HiddenItem& shown = *copy->RequireComponent<HiddenItem>();
    shown.ShowShadow(false);
    shown.Renderer()->sortingOrder = sortingOrder;
    copy->SetActive(true);

    const Ref<SceneObject> halo = Templates::Instantiate(glow, copy);
    const Vec2 pixels = shown.Renderer()->sprite.PixelSize();
    halo->SetPosition(shown.weightedCenter->Position());
    // A sprite of 300 by 200 pixels gets a halo of scale 500 / 500 = 1; one of half that size gets
    // 0.5.
    halo->SetScale((pixels.x + pixels.y) / kPixelsPerGlowScale);
    halo->RequireComponent<SpriteRenderer>()->sortingOrder = kOverlaySortingOrder;

    const Vec2 fullScale = copy->localScale;
    // The halo is already a child of the copy, so it grows along with it from a quarter of the
    // size.
    copy->localScale = fullScale / 4.0f;
    co_await Tweens::Scale(copy, fullScale, kPopSeconds).SetEase(Ease::OutBack);

    // One step notes the order from before the reveal and gives the target that of the copy, so
    // that the swap changes no layering.
    sortingOrders[IndexOf(*target)] = std::exchange(target->Renderer()->sortingOrder, sortingOrder);
    // Has to come before the copy is destroyed, which would take the halo with it.
    halo->SetParent(target->Object());
    copy->DestroyImmediately();
    target->Object()->SetActive(true);
    target->ShowShadow(false);
}

// Needs a finished SuccessEffect: it counts on the overlay as the first child, a glow on each
// target and a noted order for each.
void GameplayEffectController::RevertOriginalLevel() {
    const LevelWithHO& won = GameplayManager::Instance()->levelAndInfo;
    won.level->Object()->Child(0)->DestroyImmediately();
    for (const auto& target : won.levelInfo.hiddenOrderedItemList) {
        Restore(*target, sortingOrders);
        GlowOf(*target)->DestroyImmediately();
    }
}

// Works on a copy of the level taken with the reveal still on it. The targets are found through
// their hitboxes, since the level info points at the original's.
void GameplayEffectController::CloseFadeEffect(SceneObject* duplicatedLevel) {
    std::vector<Ref<HiddenItem>> targets;
    for (const auto* hitbox : duplicatedLevel->GetComponentsInChildren<HiddenInfoRef>(true)) {
        targets.emplace_back(hitbox->Object()->GetComponentInParent<HiddenItem>());
        FadeOutLater(GlowOf(*targets.back()));
    }
    SceneObject* overlay = duplicatedLevel->GetComponentInChildren<Level>(true)->Object()->Child(0);
    // The orders are captured by value because the next SuccessEffect clears the member. They go
    // back only once the overlay has faded, so no target drops behind it in the meantime.
    FadeOutLater(overlay).OnComplete([targets, orders = sortingOrders] {
        for (const auto& target : targets) Restore(*target, orders);
    });
}

}  // namespace Plix
