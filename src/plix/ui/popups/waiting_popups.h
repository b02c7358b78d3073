#pragma once

#include "plix/ui/base/ui_popup.h"

// The popups that close themselves as soon as what they wait for is there. None of them ever gives up.
namespace Plix {

class WaitingPopup : public UIPopup {
protected:
    virtual bool IsWaitOver() const = 0;
    /// Returns to the fail popup when that lies underneath, and otherwise closes all popups.
    virtual void Leave() const;

    void OnOpenComplete() override;
    void OnCloseStart() override { _wait.Stop(); }

private:
    Sequence WaitAndLeave();

    SequenceHandle _wait;
};

/// Waits for a rewarded ad.
class PopupAdLoading : public WaitingPopup {
protected:
    void EarlyInit() override { SetPopupIdentity(PopupName::AdLoading, CanvasName::BackgroundClosable); }
    bool IsWaitOver() const override;
};

class PopupNoInternet : public WaitingPopup {
protected:
    void EarlyInit() override { SetPopupIdentity(PopupName::NoInternet, CanvasName::BackgroundClosable); }
    bool IsWaitOver() const override;
};

/// Waits for the current level.
class PopupLevelLoading : public WaitingPopup {
protected:
    void EarlyInit() override { SetPopupIdentity(PopupName::LevelLoading, CanvasName::BackgroundClosable); }
    bool IsWaitOver() const override;
    void Leave() const override;
};

}  // namespace Plix
