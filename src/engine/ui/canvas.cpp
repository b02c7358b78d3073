#include "engine/ui/canvas.h"

#include <algorithm>
#include <optional>

#include "engine/render/camera.h"
#include "engine/runtime/device.h"
#include "engine/scene/roster.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

/// A fitted canvas is anchored and pivoted at its middle.
constexpr Vec2 kCentre{0.5f};

/// Null where the world's units are screen pixels.
const Camera* CameraOf(const SceneObject* object) {
    const Canvas* canvas = Canvas::RootOf(object);
    return canvas && canvas->space == Canvas::Space::Overlay ? nullptr : Camera::Main();
}

}  // namespace

Canvas* Canvas::RootOf(const SceneObject* object) {
    if (!object) return nullptr;
    Canvas* outer = RootOf(object->Parent());
    return outer ? outer : object->GetComponent<Canvas>();
}

void Canvas::OnCreate() {
    Roster<Canvas>::Join(this);
    Fit();
}

float Canvas::ScaleFactor() const { return RootOf(Object())->OwnScaleFactor(); }

float Canvas::OwnScaleFactor() const {
    const Vec2 ratio = Screen::Get().Size() / referenceResolution;
    if (expand) return std::min(ratio.x, ratio.y);
    // Every canvas is fitted every frame, and the powers are the dearest part of it.
    if (ratio != _scaledRatio || matchHeight != _scaledMatch) {
        _scaledRatio = ratio;
        _scaledMatch = matchHeight;
        _scale = std::pow(ratio.x, 1 - matchHeight) * std::pow(ratio.y, matchHeight);
    }
    return _scale;
}

bool Canvas::IsOutermost() const {
    // Every canvas asks this every frame, and only a change to the hierarchy or its components changes the answer.
    const std::uint64_t shape = World::Get().ShapeVersion();
    if (std::exchange(_outermostForShape, shape) == shape) return _outermost;
    _outermost = Object()->GetComponent<Canvas>() == this;
    for (const SceneObject* above = Object()->Parent(); above && _outermost; above = above->Parent()) {
        _outermost = above->GetComponent<Canvas>() == nullptr;
    }
    return _outermost;
}

void Canvas::Setting::PlaceIn(const SceneObject* newParent) {
    parent = newParent;
    parentPose = parent ? parent->WorldPose() : World::Get().Root().WorldPose();
    fromParentWorld = parentPose.toWorld.Inverse();
    parentScale = parent ? parent->WorldScale() : Vec2(1);
    centredPosition = fromParentWorld.Point(view.Center()) - parentPose.rect.At(kCentre);
}

void Canvas::Fit() {
    if (!IsFitted()) return;
    const Camera* camera = space == Space::Overlay ? nullptr : Camera::Main();
    Setting setting{.view = camera ? camera->View() : Screen::Get().Area()};
    setting.PlaceIn(Object()->Parent());
    FitTo(setting);
}

void Canvas::FitAll() {
    // The canvases in front of the camera share its view, unless one of them carries the camera along. Fitting an
    // outermost canvas moves nothing above another, so those that share a parent share its placement.
    const Camera* camera = Camera::Main();
    std::optional<Setting> inFront;
    std::optional<Setting> onTop;
    // Fitting only moves canvases, so the roster cannot change under the walk.
    Roster<Canvas>::ForEachActive([&](Canvas* canvas) {
        if (!canvas->IsFitted()) return;
        const SceneObject* parent = canvas->Object()->Parent();
        const bool overlay = canvas->space == Space::Overlay || !camera;
        std::optional<Setting>& setting = overlay ? onTop : inFront;
        if (!setting) {
            setting = Setting{.view = overlay ? Screen::Get().Area() : camera->View()};
            setting->PlaceIn(parent);
        }
        if (setting->parent != parent) setting->PlaceIn(parent);
        canvas->FitTo(*setting);
        if (!overlay && camera->Object()->IsInside(canvas->Object())) inFront.reset();
    });
}

void Canvas::FitTo(const Setting& setting) {
    SceneObject* object = Object();
    object->anchorMin = object->anchorMax = object->pivot = kCentre;
    object->sizeDelta = Screen::Get().Size() / OwnScaleFactor();
    object->localScale = setting.view.Height() / object->sizeDelta.y / setting.parentScale;
    object->anchoredPosition = setting.centredPosition;
}

void Canvas::Influence(DrawContext& context, const Pose& pose) const {
    if (context.onCanvas && !overrideSorting) return;
    context.sortingOrder = sortingOrder;
    context.sortingGroup = nullptr;
    // What is lifted out of its place in the order is lifted out of the masks around it too.
    context.clip.reset();
    if (std::exchange(context.onCanvas, true)) return;
    context.overlay = space == Space::Overlay;
    context.canvasScale = Length(pose.toWorld.yAxis);
}

Vec2 WorldToScreen(const SceneObject* object, Vec2 worldPoint) {
    const Camera* camera = CameraOf(object);
    return camera ? camera->WorldToScreen(worldPoint) : worldPoint;
}

Vec2 ScreenToWorld(const SceneObject* object, Vec2 screenPoint) {
    const Camera* camera = CameraOf(object);
    return camera ? camera->ScreenToWorld(screenPoint) : screenPoint;
}

Vec2 ScreenToLocal(const SceneObject* object, Vec2 screenPoint) {
    return object->ToLocal(ScreenToWorld(object, screenPoint));
}

Rect ScreenRectOf(const SceneObject* object) {
    const Rect world = object->WorldRect();
    return {WorldToScreen(object, world.min), WorldToScreen(object, world.max)};
}

void CanvasGroup::Influence(DrawContext& context, const Pose&) const {
    context.alpha = (ignoreParentGroups ? 1 : context.alpha) * Clamp01(alpha);
    context.blocksRaycasts = (ignoreParentGroups || context.blocksRaycasts) && blocksRaycasts;
}

void ClipMask::Influence(DrawContext& context, const Pose& pose) const {
    const Rect bounds = pose.toWorld.Bounds(pose.rect);
    context.clip = context.clip ? context.clip->Intersection(bounds) : bounds;
}

void SafeAreaFitter::Update() {
    const Screen& screen = Screen::Get();
    Object()->anchorMin = screen.SafeArea().min / screen.Size();
    Object()->anchorMax = screen.SafeArea().max / screen.Size();
}

}  // namespace Engine
