#pragma once

#include <cstdint>

#include "engine/render/drawable.h"

namespace Engine {

/// The root of a piece of interface. The outermost canvas places and scales its own object to cover the screen. One
/// inside another is an ordinary rectangle, which may lift its subtree to another sorting order.
class Canvas : public Visual {
public:
    enum class Space {
        /// In the world, in front of the main camera, sorted among the sprites.
        Camera,
        /// Above all that the camera shows; its world units are screen pixels.
        Overlay,
        /// Wherever its object is, like a sprite; it is not fitted to the screen.
        World,
    };

    Space space = Space::Camera;
    int sortingOrder = 0;
    /// For an inner canvas: use `sortingOrder`, for drawing and for hits, instead of the enclosing order.
    bool overrideSorting = false;
    /// The size in canvas units that the layout was made for.
    Vec2 referenceResolution{1080, 2400};
    /// 0 keeps the reference width and 1 the reference height.
    float matchHeight = 1;
    /// Keeps the whole reference size on the screen instead, so that the canvas is never narrower or lower.
    bool expand = false;

    /// The outermost canvas at or above an object, or null.
    static Canvas* RootOf(const SceneObject* object);
    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
    /// Fits an outermost canvas to the screen. The engine does so on enabling, and for all of them before drawing.
    void Fit();
    static void FitAll();
    void Influence(DrawContext& context, const Pose& pose) const override;

protected:
    void OnCreate() override;
    void OnEnable() override { Fit(); }

private:
    float OwnScaleFactor() const;
    bool IsOutermost() const;
    bool IsFitted() const { return space != Space::World && IsOutermost(); }

    /// What an outermost canvas is fitted into: the part of the world that the screen shows, and its parent.
    struct Setting {
        Rect view;
        const SceneObject* parent = nullptr;
        Pose parentPose;
        Affine fromParentWorld;
        Vec2 parentScale{1};
        /// Where a canvas anchored at the middle of the parent lies on the middle of the view: the same for all.
        Vec2 centredPosition{0};

        void PlaceIn(const SceneObject* newParent);
    };
    void FitTo(const Setting& setting);

    /// The last scale factor between the reference resolution and the screen, and the ratio and match that it is for.
    mutable float _scale = 1;
    mutable Vec2 _scaledRatio{1};
    mutable float _scaledMatch = 1;
    /// The answer of IsOutermost, and the shape of the world that it holds for.
    mutable bool _outermost = false;
    mutable std::uint64_t _outermostForShape = 0;
};

// Between the screen and the world of an object, whether it is on an overlay or seen by the main camera.
Vec2 WorldToScreen(const SceneObject* object, Vec2 worldPoint);
Vec2 ScreenToWorld(const SceneObject* object, Vec2 screenPoint);
Vec2 ScreenToLocal(const SceneObject* object, Vec2 screenPoint);
Rect ScreenRectOf(const SceneObject* object);

/// Fades a subtree of graphics, and decides whether it can be touched.
class CanvasGroup : public Visual {
public:
    float alpha = 1;
    /// Whether the selectables below react.
    bool interactable = true;
    /// Whether the graphics below catch pointers at all. Transparent ones still do.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Influence(DrawContext& context, const Pose& pose) const override;
};

/// Cuts the graphics below it, and their hit areas, to its object's rectangle.
class ClipMask : public Visual {
public:
    void Influence(DrawContext& context, const Pose& pose) const override;
};

/// Keeps its object's anchors on the screen's safe area. The parent must cover the screen.
class SafeAreaFitter : public Component {
protected:
    void OnEnable() override { Update(); }
    void Update() override;
};

}  // namespace Engine
