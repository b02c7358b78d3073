#pragma once

#include "engine/scene/component.h"
#include "plix/plix.h"

namespace Plix {

/// Counts up to three dots after "LOADING" on its object's label, for as long as it is enabled.
class AnimationThreeDots : public Component {
protected:
    void OnEnable() override { _animation = StartSequence(Animate()); }
    void OnDisable() override { _animation.Stop(); }

private:
    Sequence Animate();

    SequenceHandle _animation;
};

}  // namespace Plix
