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

/// Waits for the current level, and fetches it whenever nothing is fetching it. It says so when its download failed.
class PopupLevelLoading : public WaitingPopup {
public:
    /// Real seconds between two tries of the player's own.
    static constexpr float kAskInterval = 10;

    /// The promise that the level is on its way, and what stands in its place after a failed download.
    Ref<SceneObject> message;
    Ref<SceneObject> retryMessage;

protected:
    void EarlyInit() override { SetPopupIdentity(PopupName::LevelLoading, CanvasName::BackgroundClosable); }
    bool IsWaitOver() const override;
    void Leave() const override;
    void OnOpenStart() override;
    void OnCloseStart() override;

private:
    Sequence KeepAsking();
    void ShowFailure(bool hasFailed) const;

    SequenceHandle _asking;
};

}  // namespace Plix
