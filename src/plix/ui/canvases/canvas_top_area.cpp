/*
 * Decides at each opening of the top area whether the lives and the settings button enter, and
 * where they rest. Both places are worked out from the default positions every time, so a shift
 * made for gameplay on a notched screen does not carry over to the next menu.
 */
#include "plix/ui/canvases/canvas_top_area.h"

#include "plix/gameplay/lives/health.h"
#include "plix/gameplay/widgets.h"
#include "plix/level/model/level.h"
#include "plix/services/screen_resolver.h"
#include "plix/ui/buttons/settings_buttons.h"
#include "plix/ui/tutorial/tutorial_manager.h"

namespace Plix {
namespace {

constexpr float kSettingsHalfWidth = 54;

}  // namespace

void CanvasTopArea::ManageOpenExceptions(MenuName menuName) {
    const bool isPlay = menuName == MenuName::RegularGameplay;
    ExceptAllElements();
    ExceptAllButtons();
    if (isPlay) RemoveOpenException(TransitionOf(UIElementName::Health));
    // During play, only the tutorial level holds the settings button back; otherwise it enters
    // with every menu but None.
    if (isPlay ? !TutorialManager::IsTutorialLevel() : menuName != MenuName::None) {
        RemoveOpenException(TransitionOf(ButtonName::OpenSettings));
    }
    SetRestingPositions(isPlay && ScreenResolver::Instance()->hasNotch);
}

void CanvasTopArea::SetRestingPositions(bool alignWithPicture) {
    const auto& settings = dynamic_cast<ButtonSettingsOpen&>(*buttons.at(ButtonName::OpenSettings));
    const auto& health = *uiElements.at(UIElementName::Health)->RequireComponent<Health>();
    Vec2 settingsPosition = settings.defaultPosition;
    Vec2 healthPosition = health.defaultPosition;
    if (alignWithPicture) {
        // The right edge is half a level width from the world's origin, and its negative is the
        // left edge. Only x is replaced, and the settings button is then pulled 54 units to the
        // left.
        const Vec2 edge{kLevelWidth / 2, 0};
        settingsPosition.x = Widgets::AnchoredPositionAt(settings.Object(), edge).x - kSettingsHalfWidth;
        healthPosition.x = Widgets::AnchoredPositionAt(health.Object(), -edge).x;
    }
    TransitionOf(ButtonName::OpenSettings)->StartConditions(settingsPosition);
    TransitionOf(UIElementName::Health)->StartConditions(healthPosition);
}

}  // namespace Plix
