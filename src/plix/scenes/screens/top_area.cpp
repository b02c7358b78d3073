/*
 * Builds the canvas along the top of the screen: the health display and the button that opens the
 * settings. Both hang below one node with BelowCutout, so they are shifted together, and the
 * health display is also entered in the canvas's uiElements to be found by name.
 */
#include "plix/scenes/play/play_interface.h"
#include "plix/scenes/screens/screens.h"
#include "plix/ui/buttons/settings_buttons.h"
#include "plix/ui/canvases/canvas_top_area.h"
#include "plix/ui/widgets/below_cutout.h"

namespace Plix {

UICanvas* BuildTopAreaCanvas(Node parent) {
    constexpr float kSize = 108;
    auto* canvas = Kit::MakeCanvas<CanvasTopArea>(parent, "TopArea", Kit::Order::kTopArea);
    const Node content = Kit::ContentOf(canvas).Child("Row").Stretch();
    content.Add<BelowCutout>(Kit::kHeadroom);
    canvas->uiElements[UIElementName::Health] = BuildHealth(content).Object();

    const Node settings =
        content.Child("OpenSettings").At(Anchor::kTopRight, -98, Kit::kTopAreaY + 4).Size(kSize, kSize);
    Kit::Transition(settings, AnimationStyle::Move, UIGroup::Top);
    Kit::AddIcon(Kit::MakeButton<ButtonSettingsOpen>(settings, Kit::kPaperButton, kSize / 2), "icon_settings", 66,
                 Kit::kPaperButton.content);
    // Widens the area that takes taps beyond the visible button.
    settings.Get<Image>()->raycastMargin = 20;
    return canvas;
}

}  // namespace Plix
