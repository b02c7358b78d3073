#pragma once

#include <array>

#include "plix/ui/base/ui_popup.h"

namespace Plix {

/// Asks for one to five stars, which follow the finger. Only five lead on to the store's review.
class PopupRateUs : public UIPopup {
public:
    static constexpr int kStarCount = 5;

    /// From the left. The children of each are the empty star and the filled one.
    std::array<Ref<SceneObject>, kStarCount> stars;
    Ref<SceneObject> starGroup;
    /// 0 is none.
    int rating = 0;

    /// A press has begun on the stars.
    void IsPointerOn();
    /// Fills the stars up to that one, and empties the rest.
    void ActivateStars(int starIndex);
    /// The UI manager calls this once the popup has closed, whatever closed it.
    void Rate() const;

protected:
    void EarlyInit() override { SetPopupIdentity(PopupName::RateUs, CanvasName::BackgroundClosable); }
    void OnOpenStart() override { ActivateStars(-1); }
    void Update() override;

private:
    bool _isPointerOn = false;
};

/// On the row of stars: tells the popup of a press.
class StarGroup : public Component, public PointerHandler {
public:
    void OnPointerDown(const PointerEvent&) override { Object()->GetComponentInParent<PopupRateUs>()->IsPointerOn(); }
};

}  // namespace Plix
