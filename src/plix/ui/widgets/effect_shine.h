#pragma once

#include "engine/ui/image.h"
#include "plix/plix.h"

namespace Plix {

/// Sweeps its image across its parent again and again, while the button's canvas or popup is open.
class EffectShine : public Component {
public:
    static constexpr float Delay = 4;
    static constexpr float Time = 1.5f;

    /// Measures the parent, once.
    void Init();
    void StartEffect();
    void StopEffect();

private:
    void Sweep();

    Ref<Image> _image;
    Vec2 _leftPos{0};
    Vec2 _rightPos{0};
};

}  // namespace Plix
