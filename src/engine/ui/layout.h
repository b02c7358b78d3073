#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// Arranges the active children of its object. Layouts run before every drawing; Layout::Rebuild runs them now.
class LayoutGroup : public Component {
public:
    enum class Direction { Row, Column, Grid };

    Direction direction = Direction::Column;
    Insets padding;
    /// Between neighbours, across and down.
    Vec2 spacing{0};
    /// Where the children gather when there is room to spare: (0, 1) is top left, (0.5, 0.5) the middle.
    Vec2 alignment{0.5f};
    /// Makes the children of a column as wide, and those of a row as high, as there is room.
    bool stretchAcross = false;
    /// A grid gives every child this size, and fills rows of `columns` cells, or of as many as fit when that is 0.
    Vec2 cellSize{100};
    int columns = 0;

    /// The size that holds all children as they are now.
    Vec2 PreferredSize() const;
    void Arrange();

protected:
    void OnCreate() override;
};

/// Changes how a child takes part in its parent's layout. Without one, a child keeps its own size.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    /// Above 0, the child's length along the row or column is this share of the room that the others leave.
    float flexible = 0;
    /// The child goes on from the one before it in a row or column, without the spacing between them.
    bool joinsTheOneBefore = false;
};

/// Sizes its object to its content: its layout group's children, or its label.
class SizeFitter : public Component {
public:
    bool fitWidth = false;
    bool fitHeight = false;

    void Fit();

protected:
    void OnCreate() override;
};

namespace Layout {

void Rebuild(SceneObject* root);
/// For the frame loop: fits all canvases and runs their layouts.
void RebuildAll();

}  // namespace Layout
}  // namespace Engine
