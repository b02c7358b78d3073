#include "plix/ui/widgets/effect_shine.h"

#include "engine/tween/tweens.h"

namespace Plix {

void EffectShine::Init() {
    _image = Object()->RequireComponent<Image>();
    _image->SetEnabled(false);
    _rightPos = {Object()->Parent()->Size().x, 0};
    _leftPos = -_rightPos;
}

void EffectShine::StartEffect() {
    _image->SetEnabled(true);
    Tweens::Kill(Object());
    Sweep();
}

void EffectShine::StopEffect() {
    _image->SetEnabled(false);
    Tweens::Kill(Object());
}

void EffectShine::Sweep() {
    Object()->anchoredPosition = _leftPos;
    Tweens::AnchoredMoveX(Object(), _rightPos.x, Time).SetDelay(Delay).OnComplete({this, &EffectShine::Sweep});
}

}  // namespace Plix
