#pragma once

#include <vector>

#include "engine/ui/label.h"
#include "plix/ui/base/ui_button.h"

namespace Plix {

struct Mission;

/// Shows today's mission at the side of the main menu and of the level-end screen, and opens its popup.
class ButtonSideMission : public NamedButton<ButtonName::SideMission> {
public:
    /// The ends of the bar lie under its frame, so the fill keeps within these.
    static constexpr float minFillAmount = 0.1f;
    static constexpr float maxFillAmount = 0.9f;

    Ref<Image> slider;
    /// Shows what has just been added; it has a canvas group.
    Ref<Label> additionObject;
    /// Where the flying icons appear; there are never more icons than these.
    std::vector<Ref<SceneObject>> tempIconTransforms;

    /// Moves what play has earned into the mission, with icons that fly into the button.
    void UpdateProgress();
    void FillSlider(int tempProgress);
    void PopupClosed();
    Sequence AddDelay(float delay, Action callback);

    void Reset() override;
    void OnClick() override;

protected:
    void Update() override;
    void LateUpdate() override;

private:
    /// Sets the badge and the strip.
    void ShowState(const Mission& mission);
    void ShowClaimable();
    void FlyIcon(int index, int count, int tempProgress);
    Tween FillTo(float amount);

    bool _isClaimable = false;
    bool _isChanging = false;
    // As of the last progress move.
    bool _canClaim = false;
    float _notedFill = minFillAmount;
};

}  // namespace Plix
