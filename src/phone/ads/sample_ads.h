#pragma once

#include "engine/core/delegate.h"
#include "engine/scene/scene_object.h"
#include "phone/kit/module.h"

// What the simulated mediation puts on the screen: made-up products, marked as samples. `creative` chooses one.
namespace Phone {

/// "SampleBanner" covers a rectangle of screen pixels.
SceneObject* ShowSampleBanner(int creative, const Rect& place, Action onClick);

struct FullscreenSample {
    int creative = 0;
    /// Can be left early, at the cost of the reward.
    bool isRewarded = false;
    Action onClick;
    /// Hears whether the countdown had run out.
    Delegate<bool> onClosed;
};

/// "SampleAd" covers the application until "AdClose", which follows the countdown, or "AdSkip" is pressed.
SceneObject* ShowFullscreenSample(FullscreenSample sample);

}  // namespace Phone
