/*
 * Each call writes its settings straight into the scene object behind the node and hands the same
 * node back, so a chain runs in the order in which it is written. Where two calls touch the same
 * fields the later one wins, and some calls, such as Picture, look at what earlier ones have left.
 * Most components are fetched with GetOrAddComponent, so repeating a call changes the component
 * instead of adding a second one. ScrollColumn is the exception in what it returns: the chain goes
 * on with the new content object.
 */
#include "engine/ui/node.h"

#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"

namespace Engine {
namespace {

/// The corner radius of the sprite "rounded".
constexpr float kRoundedSpriteRadius = 64;

}  // namespace

Node Node::At(float x, float y) const {
    _object->anchoredPosition = {x, y};
    return *this;
}

Node Node::At(Vec2 anchor, float x, float y) const {
    _object->anchorMin = _object->anchorMax = anchor;
    return At(x, y);
}

Node Node::Size(float width, float height) const {
    _object->sizeDelta = {width, height};
    return *this;
}

Node Node::Pivot(Vec2 pivot) const {
    _object->pivot = pivot;
    return *this;
}

Node Node::Scale(float scale) const {
    _object->SetScale(scale);
    return *this;
}

Node Node::Rotate(float degrees) const {
    _object->localRotation = degrees;
    return *this;
}

Node Node::Stretch(Insets insets) const {
    _object->anchorMin = Vec2(0);
    _object->anchorMax = Vec2(1);
    // Offsets count from the anchors toward the upper right, so the right and top insets are
    // negated to point inward: insets of 10 all round give (10, 10) and (-10, -10).
    _object->SetOffsets({insets.left, insets.bottom}, {-insets.right, -insets.top});
    return *this;
}

Node Node::Strip(float edge, float height, float inset, float margin) const {
    _object->anchorMin = {0, edge};
    _object->anchorMax = {1, edge};
    // The anchors span the parent's width, so the width here is a difference from it: a margin of
    // 20 gives -40, which leaves 20 free on either side. With the pivot on the same edge as the
    // anchors, the height grows inward from that edge.
    return Pivot({0.5f, edge}).Size(-2 * margin, height).At(0, inset);
}

Node Node::AlongTop(float height, float inset, float margin) const { return Strip(1, height, -inset, margin); }

Node Node::AlongBottom(float height, float inset, float margin) const { return Strip(0, height, inset, margin); }

Node Node::SafeArea() const {
    Stretch().Add<SafeAreaFitter>();
    return *this;
}

Node Node::Inactive() const {
    _object->SetActive(false);
    return *this;
}

Node Node::Layer(std::string layer) const {
    _object->layer = std::move(layer);
    return *this;
}

Node Node::AsCanvas(int sortingOrder, Canvas::Space space) const {
    auto* canvas = _object->GetOrAddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->space = space;
    canvas->overrideSorting = true;
    canvas->Fit();
    return *this;
}

Node Node::Fill(Color color) const {
    _object->GetOrAddComponent<Image>()->color = color;
    return *this;
}

Node Node::Picture(std::string_view sprite, Color tint) const {
    auto* image = Fill(tint).Get<Image>();
    image->sprite = Sprite::Named(sprite);
    image->preserveAspect = image->sprite.border.Total() == Vec2(0);
    // Equal anchors and no size delta mean that no size was given. A stretched node also has a
    // zero delta, but its size comes from the parent and must stay.
    if (_object->sizeDelta == Vec2(0) && _object->anchorMin == _object->anchorMax) image->SetNativeSize();
    return *this;
}

Node Node::Rounded(float radius, Color color) const {
    auto* image = Fill(color).Get<Image>();
    image->sprite = Sprite::Named("rounded");
    // The sprite's corners are scaled to the radius wanted: 48 gives 48 / 64 = 0.75.
    image->borderScale = radius / kRoundedSpriteRadius;
    return *this;
}

Node Node::Text(std::string text, const TextStyle& style, Color color) const {
    auto* label = _object->GetOrAddComponent<Label>();
    label->text = std::move(text);
    label->style = style;
    label->color = color;
    return *this;
}

Node Node::Clip() const {
    Add<ClipMask>();
    return *this;
}

Node Node::Blocks() const {
    // A graphic that is already there keeps its look.
    if (!_object->GetComponent<Graphic>()) Fill(Color::Clear());
    Get<Graphic>()->SetRaycastTarget(true);
    return *this;
}

Node Node::OnClick(Action listener) const {
    // Blocks comes first because it makes sure that there is a graphic for the next line to find.
    auto* button = Blocks()->GetOrAddComponent<Button>();
    button->targetGraphic = Get<Graphic>();
    button->onClick += std::move(listener);
    return *this;
}

Node Node::Group(LayoutGroup::Direction direction, Vec2 spacing, Vec2 alignment, Insets padding) const {
    auto* group = _object->GetOrAddComponent<LayoutGroup>();
    group->direction = direction;
    group->spacing = spacing;
    group->alignment = alignment;
    group->padding = padding;
    // Written on each call, so a different choice has to be made after Row, Column or Grid.
    group->stretchAcross = direction == LayoutGroup::Direction::Column;
    return *this;
}

Node Node::Row(float spacing, Vec2 alignment, Insets padding) const {
    return Group(LayoutGroup::Direction::Row, Vec2(spacing), alignment, padding);
}

Node Node::Column(float spacing, Vec2 alignment, Insets padding) const {
    return Group(LayoutGroup::Direction::Column, Vec2(spacing), alignment, padding);
}

Node Node::Grid(Vec2 cellSize, Vec2 spacing, int columns) const {
    auto* group = Group(LayoutGroup::Direction::Grid, spacing, Anchor::kTop, {}).Get<LayoutGroup>();
    group->cellSize = cellSize;
    group->columns = columns;
    return *this;
}

Node Node::FitWidth() const {
    _object->GetOrAddComponent<SizeFitter>()->fitWidth = true;
    return *this;
}

Node Node::FitHeight() const {
    _object->GetOrAddComponent<SizeFitter>()->fitHeight = true;
    return *this;
}

Node Node::Flexible(float share) const {
    _object->GetOrAddComponent<LayoutElement>()->flexible = share;
    return *this;
}

Node Node::ScrollColumn(float spacing, Insets padding) const {
    // Blocks gives the view a graphic of its own, so a drag that starts between the children still
    // finds the ScrollView.
    const Node content = Clip().Blocks().Child("Content");
    Add<ScrollView>()->content = content.Object();
    // The height starts at 0 because the fitter sets it, and the pivot on the top edge makes the
    // content grow downward.
    return content.AlongTop(0).Column(spacing, Anchor::kTop, padding).FitHeight();
}

}  // namespace Engine
