/*
 * Turns a press on the row of stars into a rating that follows the pointer until it is released.
 * The press wakes Update, which sends itself to sleep again once no press is going on. The rating
 * stays in the popup until Rate stores it.
 */
#include "plix/ui/popups/popup_rate_us.h"

#include <algorithm>

#include "plix/gameplay/data/user_data.h"
#include "plix/services/sdk/sdk_manager.h"
#include "plix/ui/base/primary_pointer.h"
#include "plix/ui/level_end/canvas_regular_level_end.h"

namespace Plix {

void PopupRateUs::IsPointerOn() {
    _isPointerOn = true;
    Wake();
}

void PopupRateUs::Update() {
    // Until a press on the stars.
    if (!_isPointerOn) return Sleep();
    const Touch* pointer = PrimaryPointer();
    // The frame of the release still sets the stars below; the next Update goes to sleep.
    if (!pointer || pointer->IsOver()) _isPointerOn = false;
    if (!pointer) return;

    const float width = starGroup->Size().x;
    const float fromLeft = ScreenToLocal(starGroup, pointer->position).x + width / 2;
    if (fromLeft < 0 || fromLeft > width) return;
    // In a group 500 wide, 310 from the left gives 3.1, so index 3 and four stars. The right edge
    // itself gives 5, which the clamp brings back to 4.
    ActivateStars(std::clamp(FloorToInt(fromLeft / (width / kStarCount)), 0, kStarCount - 1));
}

void PopupRateUs::ActivateStars(int starIndex) {
    // Index -1 gives rating 0 and leaves all stars empty.
    rating = starIndex + 1;
    for (int i = 0; i < kStarCount; ++i) {
        stars[i]->Child(0)->SetActive(i > starIndex);
        stars[i]->Child(1)->SetActive(i <= starIndex);
    }
}

void PopupRateUs::Rate() const {
    if (rating >= kStarCount) SDKManager::Store::RateRequest();
    UserData::UserRate.Set(rating);
    CanvasRegularLevelEnd::OnScreen().actionCompleted = true;
}

}  // namespace Plix
