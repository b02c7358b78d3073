#pragma once

#include <vector>

#include "engine/core/random.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

namespace Engine {

/// Emits short-lived sprites, in its object's local units, starting afresh whenever it is enabled.
class ParticleSystem : public WorldDrawable {
public:
    /// Each particle draws its own value from between the two.
    struct Range {
        float min = 0;
        float max = 0;
    };

    Sprite sprite;
    /// Each particle takes one of these, multiplied by `color`.
    std::vector<Color> palette;
    /// Emitted at once at the start.
    int burst = 0;
    /// Emitted per second from then on.
    float rate = 0;
    /// Starts as if it had been running for a long time.
    bool prewarm = false;
    /// Draws in hierarchy order like a graphic of the enclosing canvas, instead of by `sortingOrder`.
    bool sortsWithCanvas = false;
    /// The box around the origin in which particles are born.
    Vec2 area{0};
    Range lifetime{1, 1};
    Range size{1, 1};
    Range speed;
    Range direction{0, 360};
    /// Degrees per second.
    Range spin;
    Vec2 gravity{0};
    /// The share of its speed that a particle loses per second.
    float drag = 0;
    /// The size at death, relative to that at birth.
    float endScale = 1;
    /// The shares of its life over which a particle fades in and out.
    float fadeIn = 0;
    float fadeOut = 0.3f;

    void Restart();
    std::optional<int> OwnOrder() const override {
        return sortsWithCanvas ? std::nullopt : std::optional(sortingOrder);
    }
    void Draw(DrawList& list, const Rect& rect) override;

protected:
    void OnEnable() override { Restart(); }
    void Update() override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        Color color;
        float size;
        float rotation;
        float spin;
        float lifetime;
        float age = 0;
    };

    void Emit();
    void Simulate(float seconds);

    std::vector<Particle> _particles;
    float _owed = 0;
    /// Its own, so that decoration never shifts the game's random numbers.
    Random _random{1};
};

}  // namespace Engine
