#pragma once

#include "plix/ui/base/ui_button.h"
#include "plix/ui/base/ui_element.h"

namespace Plix {

/// The row along the bottom of the won picture. The player may like it or dislike it, once, and share it.
///
/// The three buttons and the separator each have a CanvasGroup, and a button's first child is its icon.
class LikeAndShareUIHandler : public UIElement {
public:
    bool isSelected = false;
    Ref<UIButton> buttonLike;
    Ref<UIButton> buttonDislike;
    Ref<UIButton> buttonShare;
    Ref<SceneObject> separator;
    Ref<SceneObject> likeParticle;

    void Init() override {}
    void Reset() override { ResetView(); }
    void LikeAnimation();
    void DislikeAnimation();

private:
    void ResetView();
};

/// One of the two verdicts, in a LikeAndShareUIHandler.
template <ButtonName kName, void (LikeAndShareUIHandler::*kAnimation)()>
class VerdictButton : public NamedButton<kName> {
public:
    void OnClick() override { (Holder().*kAnimation)(); }

protected:
    bool AdditionalClickableConditions() override { return !Holder().isSelected; }

private:
    LikeAndShareUIHandler& Holder() const {
        return *this->Object()->template GetComponentInParent<LikeAndShareUIHandler>();
    }
};
using ButtonLike = VerdictButton<ButtonName::Like, &LikeAndShareUIHandler::LikeAnimation>;
using ButtonDislike = VerdictButton<ButtonName::Dislike, &LikeAndShareUIHandler::DislikeAnimation>;

}  // namespace Plix
