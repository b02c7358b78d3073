#pragma once

#include "plix/ui/base/ui_panel.h"

namespace Plix {

/// The overlay of the rewards canvas. The level-end screen waits for it to close.
class RewardsPanel : public UIPanel {
public:
    RewardsPanel() : UIPanel(PanelName::Rewards, CanvasName::Rewards) {}

protected:
    void OnOpenStart() override {}
    void OnCloseStart() override;
};

}  // namespace Plix
