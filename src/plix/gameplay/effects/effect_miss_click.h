#pragma once

#include "engine/render/drawables/sprite_renderer.h"
#include "plix/plix.h"

namespace Plix {

/// The mark of a miss: it shakes while its circle spreads and fades, and then destroys itself.
class EffectMissClick : public Component {
public:
    Ref<SpriteRenderer> circle;

protected:
    void OnStart() override;
};

}  // namespace Plix
