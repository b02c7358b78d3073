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

    /// Does nothing with fewer than three charges. Blocks all input while it runs. Each charge leaves the saved count
    /// in the frame that its target is found.
    void UseAutoHint();
    // Charges that are saved already and fly to the badge, which leaves them out until they land.
    void AwaitAutoHints(int amount) { _unshown += amount; }
    void LandAutoHints(int amount);

    void Reset() override;
    void OnClick() override {}

private:
    Sequence RunAutoHint();
    SceneObject* CreateMagnifier();
    Sequence VisitTarget(Ref<SceneObject> magnifier, int index);
    void ShowCount(bool animate);

    /// How far the saved count is ahead of the badge: charges in flight to it, and those of a run that the badge
    /// already shows spent but whose targets are not yet found.
    int _unshown = 0;
    int _chargesOfRun = 0;
};

}  // namespace Plix
