/*
 * Turns the banner record into a height in pixels and creates or destroys the native blocker of
 * that height. Init has to run first, since it copies the record and decides whether there is a
 * blocker at all. Without one, SetActive does nothing.
 */
#include "brenic/monetization/bottom_area/blocked_area.h"

#include "brenic/monetization/bottom_area/bottom_area.h"
#include "brenic/tools/device/native_data.h"
#include "engine/runtime/device.h"

namespace Kleb::Brenic::Monetization {

void BlockedArea::Init() {
    _blockedAreaConfig = BannerConfig::BannerBlocker();
    // A height that follows the banner is 0 until the strip has been sized.
    if (GetHeight() > 0 || _blockedAreaConfig.heightType == BlockedAreaType::BannerRelativeRatio) {
        _blocker = ReflectionHelper::GetServiceInstance<Tools::Internal::BaseBottomAreaBlocker>();
    }
}

void BlockedArea::SetActive(bool isActive) {
    // The height is worked out at each activation, because the strip may have been resized since
    // the last one.
    if (_blocker) isActive ? _blocker->Create(GetHeight()) : _blocker->Destroy();
}

int BlockedArea::GetHeight() const {
    const float height = _blockedAreaConfig.height;
    const float screenHeight = Screen::Get().Size().y;
    switch (_blockedAreaConfig.heightType) {
        case BlockedAreaType::PixelBased:
            return ToInt(height);
        case BlockedAreaType::SafeAreaBased:
            return ToInt(Tools::NativeData::SafeArea().min.y);
        case BlockedAreaType::RatioBased:
            return ToInt(height * screenHeight);
        case BlockedAreaType::BannerRelativeRatio:
            // With a strip of 0.05, a screen 2000 high, a factor of 1.5 and an inset of 60, this
            // gives 150 + 60 = 210.
            return ToInt(BottomArea::RelativeSafeHeight() * screenHeight * height +
                         Tools::NativeData::SafeArea().min.y);
        default:
            return 0;
    }
}

}  // namespace Kleb::Brenic::Monetization
