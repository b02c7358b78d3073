#pragma once

#include "engine/ui/label.h"
#include "plix/ui/base/ui_button.h"

// The side buttons that stand for the list which is not being played.
namespace Plix {

/// For an explorer: where the regular levels stopped, and how long it is until more are released.
class ButtonSideRegularLevel : public NamedButton<ButtonName::SideRegularLevel> {
public:
    Ref<Label> levelText;

    void Reset() override;
    void OnClick() override;
};

/// For a former explorer: the stage that is being kept for later.
class ButtonSideExplorerLevel : public NamedButton<ButtonName::SideExplorerLevel> {
public:
    Ref<Label> levelText;

    void Reset() override;
    void OnClick() override;
};

}  // namespace Plix
