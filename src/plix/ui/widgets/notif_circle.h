#pragma once

#include "engine/core/delegate.h"
#include "engine/ui/canvas.h"
#include "plix/plix.h"

namespace Plix {

enum class NotifState { Off = 0, Count = 1, Ad = 2, Completed = 3, Warning = 4 };

/// The round badge on a button: a number, an ad icon, a tick or a warning mark.
class NotifCircle : public Component {
public:
    /// Its first child has the label.
    Ref<SceneObject> countGO;
    Ref<SceneObject> adIcon;
    Ref<SceneObject> completedGO;
    Ref<SceneObject> warningGO;
    /// For the owner to fade; the badge leaves it alone.
    Ref<CanvasGroup> canvasGroup;

    void SetNotifState(NotifState state);
    /// With `anim` the badge pops, and calls back when that is over.
    void SetCount(int count, bool anim, Action callback = {});
};

}  // namespace Plix
