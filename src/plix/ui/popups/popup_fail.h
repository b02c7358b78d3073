#pragma once

#include "plix/ui/base/ui_popup.h"

namespace Plix {

/// The lives have run out. It has no close button: the player refills them, restarts or goes home.
class PopupFail : public UIPopup {
public:
    /// Has a CanvasGroup. The refill's hearts start from here.
    Ref<SceneObject> heartOnPopup;

protected:
    void EarlyInit() override;
    void OnOpenStart() override;
    void OnOpenComplete() override;

private:
    /// For this failure. The popup opens again whenever a child popup closes.
    bool _hasAskedForAd = false;
};

}  // namespace Plix
