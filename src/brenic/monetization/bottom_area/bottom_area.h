#pragma once

#include "brenic/monetization/bottom_area/blocked_area.h"
#include "engine/core/delegate.h"
#include "engine/math/math.h"

namespace Kleb::Brenic::Monetization {

class BannerArea;
class SafeArea;

/// Reserves the strip at the bottom of the screen in which the mediation SDK draws its banner, and tells the interface
/// how high it is. Heights are fractions of the screen's height, without the device's bottom inset.
///
/// The banner controller owns and drives the one instance; everyone else uses the static operations.
class BottomArea : public Tracked {
public:
    /// Gets the heights of the strip and of the banner; both are 0 when the strip goes away.
    using Listener = Delegate<float, float>;

    /// Those of the strip and of the banner's background.
    static void RegisterTemplates();

    static float RelativeSafeHeight();
    static float RelativeBannerHeight();
    /// Plain listeners are dropped when a scene unloads.
    static void AddListener(Listener listener);
    static void RemoveListener(const Listener& listener);
    static void AddPersistentListener(Listener listener);
    static void RemovePersistentListener(const Listener& listener);
    /// The button shows while it has a listener. Both throw while there is no instance.
    static void AddCloseButtonListener(Action listener);
    static void RemoveCloseButtonListener(const Action& listener);
    /// Tells the plain listeners that there is no strip.
    static void TriggerVisibilityChanged();

    BottomArea();

    /// The strip is as wide as the screen, and has the proportions of `bannerSize`.
    void Activate(Vec2 bannerSize);
    void Deactivate();
    /// Sizes the banner's background, and switches the native blocker.
    void SetBannerArea(bool isActive, float width, float height);

private:
    Ref<SafeArea> _safeArea;
    Ref<BannerArea> _bannerArea;
    BlockedArea _blockedArea;
};

}  // namespace Kleb::Brenic::Monetization
