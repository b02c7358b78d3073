#pragma once

#include <string>
#include <string_view>

#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"

namespace Engine {

/// Points of a rectangle, for anchors, pivots and alignments.
namespace Anchor {
inline const Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
inline const Vec2 kLeft{0, 0.5f}, kCenter{0.5f, 0.5f}, kRight{1, 0.5f};
inline const Vec2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};
}  // namespace Anchor

/// Builds scenes and templates in the shape in which they appear:
///
///     Node card = root.Child("Card").Size(900, 600).Rounded(48, kPaper);
///     card.Child("Title").At(Anchor::kTop, 0, -90).Size(800, 100).Text("Hello", kTitleStyle, kInk);
///     card.Child("Close").At(Anchor::kTopRight, -70, -70).Size(96, 96).Picture("icon_close").OnClick(close);
///
/// A Node is a pointer to a scene object for the time of building; to keep one, assign it to a Ref<SceneObject> with
/// `Object()`.
class Node {
public:
    Node(SceneObject* object) : _object(object) {}
    /// A new top-level object.
    static Node Root(std::string name) { return SceneObject::Create(std::move(name)); }

    SceneObject* Object() const { return _object; }
    SceneObject* operator->() const { return _object; }
    operator SceneObject*() const { return _object; }

    /// A new object, in the middle of this one and without a size.
    Node Child(std::string name) const { return SceneObject::Create(std::move(name), _object); }

    template <class T, class... Args>
    T* Add(Args&&... args) const {
        return _object->AddComponent<T>(std::forward<Args>(args)...);
    }
    /// Throws when there is none.
    template <class T>
    T* Get() const {
        return _object->RequireComponent<T>();
    }

    // Placement.
    Node At(float x, float y) const;
    /// Puts the pivot that far from a point of the parent.
    Node At(Vec2 anchor, float x = 0, float y = 0) const;
    Node Size(float width, float height) const;
    Node Pivot(Vec2 pivot) const;
    Node Scale(float scale) const;
    Node Rotate(float degrees) const;
    /// Covers the parent, less the insets.
    Node Stretch(Insets insets = {}) const;
    /// A strip of that height along the parent's top or bottom edge, `inset` away from it and `margin` from the sides.
    Node AlongTop(float height, float inset = 0, float margin = 0) const;
    Node AlongBottom(float height, float inset = 0, float margin = 0) const;
    /// Covers the safe area; the parent must cover the screen.
    Node SafeArea() const;
    Node Inactive() const;
    Node Layer(std::string layer) const;

    // Looks. None of these catches pointers until Blocks, OnClick or a control is added.
    Node AsCanvas(int sortingOrder, Canvas::Space space = Canvas::Space::Camera) const;
    Node Fill(Color color) const;
    /// Takes the sprite's size when the node has none, and keeps its aspect unless it has a border.
    Node Picture(std::string_view sprite, Color tint = Color::White()) const;
    Node Rounded(float radius, Color color) const;
    Node Text(std::string text, const TextStyle& style, Color color) const;
    Node Clip() const;
    /// Makes the rectangle catch pointers, with an invisible image when it has no graphic.
    Node Blocks() const;
    /// Makes it a Button.
    Node OnClick(Action listener) const;

    // Layout of the children; Get<LayoutGroup>() has the remaining choices.
    Node Row(float spacing, Vec2 alignment = Anchor::kCenter, Insets padding = {}) const;
    /// The children get the column's width.
    Node Column(float spacing, Vec2 alignment = Anchor::kTop, Insets padding = {}) const;
    Node Grid(Vec2 cellSize, Vec2 spacing, int columns = 0) const;
    Node FitWidth() const;
    Node FitHeight() const;
    Node Flexible(float share = 1) const;
    /// Makes this a clipped ScrollView, and gives its content: a column that grows with its children.
    Node ScrollColumn(float spacing, Insets padding = {}) const;

private:
    Node Strip(float edge, float height, float inset, float margin) const;
    Node Group(LayoutGroup::Direction direction, Vec2 spacing, Vec2 alignment, Insets padding) const;

    SceneObject* _object;
};

}  // namespace Engine
