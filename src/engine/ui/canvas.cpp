#include "engine/ui/canvas.h"

#include <algorithm>
#include <optional>

#include "engine/render/camera.h"
#include "engine/runtime/device.h"
#include "engine/scene/roster.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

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
    return std::pow(ratio.x, 1 - matchHeight) * std::pow(ratio.y, matchHeight);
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

void Canvas::Fit() {
    if (!IsFitted()) return;
    const Camera* camera = space == Space::Overlay ? nullptr : Camera::Main();
    FitTo(camera ? camera->View() : Screen::Get().Area());
}

void Canvas::FitAll() {
    // The canvases in front of the camera share its view, unless one of them carries the camera along.
    const Camera* camera = Camera::Main();
    std::optional<Rect> cameraView;
    for (Canvas* canvas : Roster<Canvas>::Active()) {
        if (!canvas->IsFitted()) continue;
        if (canvas->space == Space::Overlay || !camera) {
            canvas->FitTo(Screen::Get().Area());
            continue;
        }
        if (!cameraView) cameraView = camera->View();
        canvas->FitTo(*cameraView);
        if (camera->Object()->IsInside(canvas->Object())) cameraView.reset();
    }
}

void Canvas::FitTo(const Rect& view) {
    SceneObject* object = Object();
    const Screen& screen = Screen::Get();
    object->anchorMin = object->anchorMax = object->pivot = Vec2(0.5f);
    object->sizeDelta = screen.Size() / OwnScaleFactor();
    const Vec2 parentScale = object->Parent() ? object->Parent()->WorldScale() : Vec2(1);
    object->localScale = view.Height() / object->sizeDelta.y / parentScale;
    object->SetPosition(view.Center());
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
