#pragma once

#include "plix/gameplay/data/play_records.h"
#include "plix/ui/base/ui_button.h"

namespace Plix {

/// Spends a hint, or with none left offers one for an ad. Hints are free on the tutorial level. It nudges itself when
/// the player has found nothing for a while.
class ButtonHint : public NamedButton<ButtonName::Hint> {
public:
    /// The one on the hint canvas.
    static ButtonHint& OnScreen();

    // These change the balance, and then the badge.
    void AddHint(int amount, GameCurrencyChangeReason reason, bool anim, Action callback = {});
    void RemoveHint(int amount, GameCurrencyChangeReason reason, bool anim, Action callback = {});
    /// The ad's reward: one hint, used at once.
    void GiveReward();
    // Hints that are saved already and fly to the badge, which leaves them out until they land.
    void AwaitHints(int amount) { _unshown += amount; }
    void LandHints(int amount);
    /// Brings the badge up to date, and calls back when its animation is over.
    void UpdateHint(bool animate, Action callback = {});
    /// The nudge.
    void Animate();

    void Reset() override { UpdateHint(false); }
    void OnClick() override { ShowHint(); }

protected:
    bool AdditionalClickableConditions() override;
    void Update() override;

private:
    void ShowHint();
    void PayForHint();
    void UpdateHintState();
    /// The balance as the badge shows it: without the hints still in flight, and without the one whose hint has not
    /// yet taken effect.
    int ShownAmount() const;

    Tween _nudge;
    int _unshown = 0;
};

}  // namespace Plix
