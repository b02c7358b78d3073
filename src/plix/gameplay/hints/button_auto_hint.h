#pragma once

#include <vector>

#include "plix/gameplay/data/play_records.h"
#include "plix/ui/base/ui_button.h"

namespace Plix {

/// Shows the auto-hint charges, and at the start of a fresh level spends three of them: a magnifier flies out and
/// finds the first three targets. The player never presses it.
///
/// The icon's children are a halo for the flight, and the marks that are left on right-hand and left-hand targets.
class ButtonAutoHint : public NamedButton<ButtonName::AutoHint> {
public:
    /// The magnifier at rest and in flight.
    std::vector<Sprite> magnifierIcons;

    /// Does nothing with fewer than three charges. Blocks all input while it runs.
    void UseAutoHint();
    void AddAutoHint(int amount, GameCurrencyChangeReason reason);

    void Reset() override;
    void OnClick() override {}

private:
    Sequence RunAutoHint();
    SceneObject* CreateMagnifier();
    Sequence VisitTarget(Ref<SceneObject> magnifier, int index);
};

}  // namespace Plix
