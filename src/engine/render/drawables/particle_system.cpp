/*
 * Restart empties the particles and emits the burst, and from then on Simulate advances them all,
 * called by Update or by prewarming. Each step emits what the rate owes, moves everything, then
 * drops the dead. Draw changes no particle, only the list's transform.
 */
#include "engine/render/drawables/particle_system.h"

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/time/time.h"

namespace Engine {
namespace {

constexpr float kPrewarmStep = 0.1f;

}  // namespace

void ParticleSystem::Restart() {
    _particles.clear();
    _owed = 0;
    _random = Random(_random.Next() + Time::FrameCount());
    for (int i = 0; i < burst; ++i) Emit();
    // Comes after the burst, so burst particles age too; a longest lifetime of 0.25 takes 3 steps.
    for (int i = 0; prewarm && i < CeilToInt(lifetime.max / kPrewarmStep); ++i) Simulate(kPrewarmStep);
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Emit() {
    const auto pick = [this](Range range) { return _random.Range(range.min, range.max); };
    const Vec2 place{_random.Value(), _random.Value()};
    const Vec2 heading = UnitVector(pick(direction));
    _particles.push_back({
        .position = (place - 0.5f) * area,
        .velocity = heading * pick(speed),
        .color = palette.empty() ? Color::White() : palette[_random.Next() % palette.size()],
        .size = pick(size),
        .rotation = spin.min == 0 && spin.max == 0 ? 0 : pick({0, 360}),
        .spin = pick(spin),
        .lifetime = pick(lifetime),
    });
}

void ParticleSystem::Simulate(float seconds) {
    // The fraction left carries over: at rate 30 and 1/60 s, about every second step emits one. A
    // long frame owes at most one longest lifetime's worth.
    for (_owed += rate * std::min(seconds, lifetime.max); _owed >= 1; --_owed) Emit();
    for (Particle& particle : _particles) {
        // The exponential stays positive, so drag cannot reverse a particle in a long step.
        particle.velocity = (particle.velocity + gravity * seconds) * std::exp(-drag * seconds);
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
        particle.age += seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::Draw(DrawList& list, const Rect&) {
    const Affine toPixels = list.toPixels;
    // One unit wide: 200 by 100 pixels gives 1 by 0.5, so a particle's size is its width.
    const Rect unit = Rect::Around(Vec2(0), sprite ? sprite.PixelSize() / sprite.PixelSize().x : Vec2(1));
    for (const Particle& particle : _particles) {
        const float life = particle.age / particle.lifetime;
        const float opacity =
            (fadeIn > 0 ? Clamp01(life / fadeIn) : 1) * (fadeOut > 0 ? Clamp01((1 - life) / fadeOut) : 1);
        const Vec2 scale(particle.size * Lerp(1.0f, endScale, life));
        list.toPixels = toPixels * Affine::From(particle.position, particle.rotation, scale);
        list.AddSprite(unit, sprite, (color * particle.color).Faded(opacity));
    }
}

}  // namespace Engine
