/*
 * Narrows the screen's rotation flags to the present shape while rotation is locked, and sends a
 * notice when the canvas shape or screen size changes. A scene load captures the flags as the
 * configuration, and SwitchAutoRotation writes back either the whole set or the half that matches
 * the canvas. CheckLock repeats that decision while the scene lives, and unloading undoes the
 * narrowing. LateUpdate works apart from this, comparing the canvas and screen with the values in
 * the shared OrientationState. Init has to run first, because the canvas reference used throughout
 * is set there.
 */
#include "brenic/core/tracking/orientation_manager.h"

#include "brenic/core/config/ui_elements.h"
#include "brenic/core/coroutine_manager.h"
#include "brenic/core/listener_control_extensions.h"
#include "brenic/core/reflection_helper.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"

namespace Kleb::Brenic::Core {
namespace {

constexpr float kLockCheckInterval = 1;
// Compared with a squared length, so the limit is a distance of 0.00001 pixels. A change of one
// pixel gives 1 and counts.
constexpr float kSameSizeSquared = 1e-10f;

/// The orientations that the screen may turn to.
struct AllowedOrientations {
    bool portrait = false;
    bool portraitUpsideDown = false;
    bool landscapeLeft = false;
    bool landscapeRight = false;

    static AllowedOrientations OfScreen() {
        const Screen& screen = Screen::Get();
        return {screen.autorotateToPortrait, screen.autorotateToPortraitUpsideDown, screen.autorotateToLandscapeLeft,
                screen.autorotateToLandscapeRight};
    }

    // A flag ends up set only if it is configured and its shape is let through. The configured set
    // itself stays untouched, so a later call can widen the screen's flags again.
    void Apply(bool withPortrait = true, bool withLandscape = true) const {
        Screen& screen = Screen::Get();
        screen.autorotateToPortrait = withPortrait && portrait;
        screen.autorotateToPortraitUpsideDown = withPortrait && portraitUpsideDown;
        screen.autorotateToLandscapeLeft = withLandscape && landscapeLeft;
        screen.autorotateToLandscapeRight = withLandscape && landscapeRight;
    }

    // With one shape configured there is nothing to choose between, so OnSceneLoaded starts no
    // checker. Upside-down portrait does not count as portrait here.
    bool AutoRotationNeeded() const { return portrait && (landscapeLeft || landscapeRight); }
};

struct OrientationState {
    Ref<SceneObject> canvas;
    AllowedOrientations configured;
    /// True while auto-rotation is allowed.
    bool latestLockState = true;
    // Set by SetAutoRotation(false). It outranks the system's switch in AllowAutoRotation.
    bool forceLock = false;
    // Tells OnSceneLoaded to read the configuration from the screen. It is false once a
    // configuration has been read or set by hand, so that a further load does not replace it.
    bool refreshConfigNeeded = true;
    ScreenOrientation currentOrientation = ScreenOrientation::Portrait;
    Vec2 screenSize{0};
    SequenceHandle lockChecker;
    ListenerPair<ScreenOrientation, Vec2> onOrientationChanged;
};

OrientationState& State() { return Static<OrientationState>(); }

ScreenOrientation ShapeOfCanvas() {
    const Vec2 size = State().canvas->Size();
    // A square canvas counts as landscape, because the comparison is strict.
    return size.x < size.y ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

bool AllowAutoRotation() {
    return !State().forceLock && OrientationManager::AutoRotationDetector().AutoRotationEnabled();
}

void SwitchAutoRotation(bool allowed) {
    const bool isPortrait = ShapeOfCanvas() == ScreenOrientation::Portrait;
    State().latestLockState = allowed;
    // Unlocked, both shapes pass. Locked on a portrait canvas, this is Apply(true, false): both
    // portrait flags keep their configured values and both landscape flags go off.
    State().configured.Apply(allowed || isPortrait, allowed || !isPortrait);
}

Sequence CheckLock() {
    while (true) {
        co_await WaitForSecondsRealtime(kLockCheckInterval);
        // Acting only on a difference leaves the screen's flags alone while the switch stays put.
        if (const bool allowed = AllowAutoRotation(); allowed != State().latestLockState) SwitchAutoRotation(allowed);
    }
}

void OnSceneLoaded(const SceneInfo&) {
    OrientationState& state = State();
    if (state.refreshConfigNeeded) state.configured = AllowedOrientations::OfScreen();
    SwitchAutoRotation(AllowAutoRotation());
    if (state.configured.AutoRotationNeeded()) state.lockChecker = CoroutineManager::Invoke(CheckLock());
    state.refreshConfigNeeded = false;
}

void OnSceneUnloaded(const SceneInfo&) {
    OrientationState& state = State();
    CoroutineManager::Stop(std::exchange(state.lockChecker, {}));
    state.onOrientationChanged.plain.Clear();
    // The next scene must not take the narrowed set for its configuration.
    if (!state.latestLockState) state.configured.Apply();
    state.refreshConfigNeeded = true;
}

}  // namespace

void OrientationManager::Init() {
    OrientationState& state = State();
    // ShapeOfCanvas reads this reference, so it must be set before the starting orientation is
    // taken below.
    state.canvas = UIElements::CanvasTransform();
    state.canvas->AddComponent<OrientationManager>();
    state.currentOrientation = ShapeOfCanvas();
    state.screenSize = Screen::Get().Size();
    Scenes::Loaded() += &OnSceneLoaded;
    Scenes::Unloaded() += &OnSceneUnloaded;
}

void OrientationManager::LateUpdate() {
    OrientationState& state = State();
    // The canvas would follow the screen only before drawing, and listeners would hear of one change twice.
    Object()->RequireComponent<Canvas>()->Fit();
    const ScreenOrientation orientation = ShapeOfCanvas();
    const Vec2 growth = Screen::Get().Size() - state.screenSize;
    if (orientation == state.currentOrientation && Dot(growth, growth) < kSameSizeSquared) return;
    // Stored before the notice goes out, so a listener that asks CurrentOrientation or ScreenSize
    // gets the new values.
    state.currentOrientation = orientation;
    state.screenSize = Screen::Get().Size();
    state.onOrientationChanged.Notify(orientation, state.screenSize);
}

void OrientationManager::SetAutoRotation(bool active) {
    // Passing true merely lifts the forced lock. The system's switch can still keep the shape
    // fixed.
    State().forceLock = !active;
    SwitchAutoRotation(AllowAutoRotation());
}

void OrientationManager::SetAutoRotation(bool portrait, bool portraitUpsideDown, bool landscapeLeft,
                                         bool landscapeRight) {
    // A set given before the scene's load event would otherwise be overwritten there by the
    // screen's own flags.
    State().refreshConfigNeeded = false;
    State().configured = {portrait, portraitUpsideDown, landscapeLeft, landscapeRight};
    SetAutoRotation(true);
}

ScreenOrientation OrientationManager::CurrentOrientation() { return State().currentOrientation; }
Vec2 OrientationManager::ScreenSize() { return State().screenSize; }

BaseAutoRotationDetector& OrientationManager::AutoRotationDetector() {
    return ReflectionHelper::Service<BaseAutoRotationDetector>();
}

void OrientationManager::AddListener(Listener listener) { State().onOrientationChanged.plain += std::move(listener); }
void OrientationManager::RemoveListener(const Listener& listener) { State().onOrientationChanged.plain -= listener; }

void OrientationManager::AddPersistentListener(Listener listener) {
    State().onOrientationChanged.persistent += std::move(listener);
}
void OrientationManager::RemovePersistentListener(const Listener& listener) {
    State().onOrientationChanged.persistent -= listener;
}

}  // namespace Kleb::Brenic::Core
