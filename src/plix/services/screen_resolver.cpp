/*
 * Chooses between two fixed camera framings by the screen's width divided by its height. Init
 * finds the camera and sets hasNotch, which Resolve and GetScreenResolverOffset then read, so Init
 * has to run before them.
 */
#include "plix/services/screen_resolver.h"

#include "engine/runtime/device.h"
#include "plix/ui/ui_names.h"

namespace Plix {
namespace {

// Width divided by height.
constexpr float kWidestNotchAspect = 0.56f;
constexpr float kDefaultIphoneAspect = 0.463f;

constexpr float topOffset = 110;
constexpr float defaultSize = 19;
constexpr float defaultYPos = -2.5f;
constexpr float noNotchSize = 17.8f;
constexpr float noNotchYPos = -3.1f;

float Aspect() { return Screen::Get().Size().x / Screen::Get().Size().y; }

}  // namespace

void ScreenResolver::Init() {
    cam = Object()->GetComponentInChildren<Camera>();
    // A 1080 by 1920 screen gives 0.5625, just over the limit, and has no notch; 1080 by 2340
    // gives about 0.46 and has one.
    hasNotch = Aspect() <= kWidestNotchAspect;
    Resolve();
}

void ScreenResolver::Resolve() {
    cam->orthographicSize = hasNotch ? defaultSize : noNotchSize;
    cam->Object()->SetPosition({0, hasNotch ? defaultYPos : noNotchYPos});
}

Vec2 ScreenResolver::GetScreenResolverOffset(UIGroup uiGroup) const {
    return {0, uiGroup == UIGroup::Top && !hasNotch ? topOffset : 0};
}

bool ScreenResolver::IsDefaultIphone() { return Aspect() <= kDefaultIphoneAspect; }

}  // namespace Plix
