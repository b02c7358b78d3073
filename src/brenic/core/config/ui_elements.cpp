/*
 * Builds the overlay canvas and its overlays on demand and remembers them in one shared set of
 * references. A getter passes its reference and a template name to Obtain, which creates the
 * object under the canvas if the reference is empty. The canvas is thus made first, whichever
 * overlay is asked for. Templates have to be registered before the first request for them.
 */
#include "brenic/core/config/ui_elements.h"

#include "brenic/core/config/resource_data.h"
#include "engine/scene/scenes.h"
#include "engine/time/time.h"
#include "engine/ui/node.h"

namespace Kleb::Brenic::Core {
namespace {

constexpr int kOverlaySortingOrder = 1000;
constexpr Color kBlockerShade = Color::Black().WithAlpha(0.6f);
constexpr int kSpinnerDots = 8;
constexpr float kSpinnerRadius = 64;
constexpr float kSpinnerDotSize = 28;
constexpr float kSpinnerDegreesPerSecond = 300;

struct Overlays {
    Ref<SceneObject> canvas;
    Ref<SceneObject> loadingBlocker;
    Ref<SceneObject> adminPanelButton;
    Ref<SceneObject> adminPanel;
    Ref<SceneObject> screenShotButton;
    Ref<SceneObject> headerArea;
};

Overlays& State() { return Static<Overlays>(); }

// The member pointer says which field of ResourceData names the template, so one function serves
// the different overlays. The reference is updated in place, and later calls return the same
// object while it lives.
SceneObject* Obtain(Ref<SceneObject>& overlay, std::string ResourceData::* templateName) {
    if (!overlay)
        overlay = Templates::Instantiate(ResourceData::Instance().*templateName, UIElements::CanvasTransform());
    return overlay;
}

class Spinner : public Component {
    // Unscaled time keeps the spinner turning while the game's time is stopped. At 300 degrees a
    // second, a turn takes 1.2 seconds.
    void Update() override { Object()->localRotation -= kSpinnerDegreesPerSecond * Time::UnscaledDeltaTime(); }
};

void BuildCanvas(Node root) {
    root.AsCanvas(kOverlaySortingOrder, Canvas::Space::Overlay).Get<Canvas>()->expand = true;
}

void BuildLoadingBlocker(Node root) {
    const Node spinner = root.Stretch().Fill(kBlockerShade).Blocks().Child("Spinner");
    spinner.Add<Spinner>();
    for (int i = 0; i < kSpinnerDots; ++i) {
        // The dots fade around the circle: dot 2 of 8 has 0.25 here, so it sits at 90 degrees with
        // an opacity of 0.75.
        const float along = static_cast<float>(i) / kSpinnerDots;
        const Vec2 position = UnitVector(along * 360) * kSpinnerRadius;
        const Node dot = spinner.Child("Dot").At(position.x, position.y).Size(kSpinnerDotSize, kSpinnerDotSize);
        dot.Rounded(kSpinnerDotSize / 2, Color::White().WithAlpha(1 - along));
    }
}

}  // namespace

void UIElements::RegisterTemplates() {
    Templates::Register("BrenicCanvas", BuildCanvas);
    Templates::Register("LoadingBlocker", BuildLoadingBlocker);
}

SceneObject* UIElements::CanvasTransform() {
    Ref<SceneObject>& canvas = State().canvas;
    if (!canvas) {
        canvas = Templates::Instantiate(ResourceData::Instance().Canvas);
        // The overlays are children of the canvas, so this keeps them through a scene change as
        // well.
        canvas->KeepAcrossScenes();
    }
    return canvas;
}

SceneObject* UIElements::LoadingBlocker() { return Obtain(State().loadingBlocker, &ResourceData::LoadingBlocker); }
SceneObject* UIElements::AdminPanelButton() {
    return Obtain(State().adminPanelButton, &ResourceData::AdminPanelButton);
}
SceneObject* UIElements::ScreenShotButton() {
    return Obtain(State().screenShotButton, &ResourceData::ScreenShotButton);
}
SceneObject* UIElements::HeaderArea() { return Obtain(State().headerArea, &ResourceData::HeaderArea); }

SceneObject* UIElements::AdminPanel() {
    // Hiding happens just at creation; a later call leaves a panel that has been opened as it is.
    if (!State().adminPanel) Obtain(State().adminPanel, &ResourceData::AdminPanel)->SetActive(false);
    return State().adminPanel;
}

}  // namespace Kleb::Brenic::Core
