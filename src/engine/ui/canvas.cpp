#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/runtime/device.h"
#include "engine/scene/roster.h"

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
    // Every canvas asks this every frame, so the nearest canvas above ends the search.
    for (const SceneObject* above = Object()->Parent(); above; above = above->Parent()) {
        if (above->GetComponent<Canvas>()) return false;
    }
    return Object()->GetComponent<Canvas>() == this;
}

void Canvas::Fit() {
    SceneObject* object = Object();
    if (space == Space::World || !IsOutermost()) return;
    const Screen& screen = Screen::Get();
    const Camera* camera = space == Space::Overlay ? nullptr : Camera::Main();
    const Rect view = camera ? camera->View() : screen.Area();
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
