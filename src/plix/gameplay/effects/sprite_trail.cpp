/*
 * Each frame compares the object's position with that of the frame before and, when it moved
 * faster than a set speed, drops a copy of its sprite that shrinks and fades behind it.
 */
#include "plix/gameplay/effects/sprite_trail.h"

#include "engine/time/time.h"
#include "engine/tween/tweens.h"

namespace Plix {
namespace {

/// World units per second.
constexpr float kTrailSpeed = 20;
constexpr float kStartAlpha = 0.3f;

}  // namespace

void SpriteTrail::OnCreate() {
    _spriteRenderer = Object()->RequireComponent<SpriteRenderer>();
    _oldPosition = Object()->Position();
}

void SpriteTrail::LateUpdate() {
    const Vec2 position = Object()->Position();
    // The limit is a speed, so the step it allows grows with the frame time: at 1/60 s, moving
    // more than 20 / 60 = 0.33 units leaves a part.
    if (Distance(position, std::exchange(_oldPosition, position)) > kTrailSpeed * Time::DeltaTime()) CreateTrailPart();
}

void SpriteTrail::CreateTrailPart() {
    SceneObject* part = SceneObject::Create("TrailPart", Object());
    part->SetAsFirstSibling();
    auto* renderer = part->AddComponent<SpriteRenderer>();
    renderer->sprite = _spriteRenderer->sprite;
    renderer->sortingOrder = _spriteRenderer->sortingOrder - 1;

    // The part is a child of the moving object, so each step places it afresh, halfway between its
    // birthplace and the object.
    const auto age = [this, part, renderer, birthplace = Object()->Position()](float t) {
        renderer->color = _spriteRenderer->color.WithAlpha(kStartAlpha * (1 - t));
        part->SetScale(1 - t);
        part->SetPosition((birthplace + Object()->Position()) / 2.0f);
    };
    age(0);
    Tweens::Value(part, 0, 1, trailTime, age).SetEase(Ease::Linear).OnComplete([part] { part->Destroy(); });
}

}  // namespace Plix
