#pragma once

#include "engine/ui/label.h"
#include "plix/ui/base/ui_popup.h"

// The popups that only tell the player something.
namespace Plix {

/// When the next levels will be released.
class PopupComingSoon : public UIPopup {
public:
    Ref<Label> levelText;
    Ref<Label> countDownText;
    Ref<Label> infoText;

protected:
    void EarlyInit() override { SetPopupIdentity(PopupName::ComingSoon, CanvasName::BackgroundClosable); }
    void OnOpenStart() override;
    void OnCloseComplete() override;
};

/// The explorer's progress is kept while there are new levels.
class PopupExplorerStages : public UIPopup {
public:
    Ref<Label> stageText;

protected:
    void EarlyInit() override { SetPopupIdentity(PopupName::ExplorerStages, CanvasName::BackgroundClosable); }
    void OnOpenStart() override;
    void OnCloseComplete() override;
};

/// New levels have been released.
class PopupNewLevels : public UIPopup {
public:
    Ref<Label> levelText;

protected:
    void EarlyInit() override { SetPopupIdentity(PopupName::NewLevels, CanvasName::BackgroundClosable); }
    void OnOpenStart() override;
};

/// Shown over the rewards canvas, which dims the screen for it. It has no close button.
class PopupWelcomeGift : public UIPopup {
public:
    Ref<Label> rewardAmountText;

    /// Sets the amount of the gift. The opening does; before it, it can be set to be prepared.
    void ShowTexts();

protected:
    void EarlyInit() override { SetPopupIdentity(PopupName::WelcomeGift, CanvasName::None); }
    void OnOpenStart() override;
};

}  // namespace Plix
