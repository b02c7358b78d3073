/*
 * Builds the bar below the picture: a scrolling row of slots, a counter, two camera buttons and a
 * preview above them. BuildBottomBarCanvas adds the ItemHolder, and the helpers fill in its
 * fields. Slots are not made here; BuildSlot is registered as a template under the name that the
 * holder keeps. The rows lie in an AboveBanner and shrink with it, while the background and the
 * preview hang from the canvas content and keep their size.
 */
#include "engine/scene/scenes.h"
#include "plix/gameplay/bar/bar_item.h"
#include "plix/gameplay/bar/item_holder.h"
#include "plix/gameplay/touch/zoom_buttons.h"
#include "plix/level/model/level.h"
#include "plix/scenes/kit/kit.h"
#include "plix/scenes/play/above_banner.h"
#include "plix/scenes/play/play_interface.h"
#include "plix/scenes/play/play_layout.h"
#include "plix/ui/canvases/play_canvases.h"

namespace Plix {
namespace {

using namespace PlayLayout;

/// A phone shows six slots and half of the seventh, which tells the player that the bar scrolls.
constexpr float kCell = 152;
// Six slots with their gaps take 6 * (152 + 11) = 978, and half of the seventh brings that to
// 1054. Changing the cell or the gap moves the point where the row is cut off.
constexpr float kCellSpacing = 11;
// Must hold the plate of a selected slot, which reaches 5 beyond the cell on each side and so is
// 162 high.
constexpr float kSlotsHeight = 180;
/// A little below the height to which loose camera bounds raise the background.
constexpr float kBackgroundY = 176;
// Over the top area at 320, under the rewards at 340.
constexpr int kPreviewOrder = 335;

/// Makes the node as wide as its parent, with its middle `y` above the parent's bottom edge.
Node Across(Node node, float y, float height) {
    // The width of 0 is added to the span between the anchors, which is the parent's full width.
    // The anchors are widened after At, which sets them to a single point.
    node.At(Anchor::kBottom, 0, y).Size(0, height);
    node->anchorMin.x = 0;
    node->anchorMax.x = 1;
    return node;
}

void BuildSlot(Node root) {
    root.At(Anchor::kTopLeft).Size(kCell, kCell).Picture("button").Blocks().Get<Image>()->borderScale = 0.55f;
    Kit::Paint(root, {UIColor::BasicWhite, UIColor::P300});
    auto* slot = root.Add<BarItem>();

    // The negative inset lets the yellow plate stand out from the slot, and the plate inside it
    // leaves a ring 11 wide.
    Node selected = root.Child("Selected").Stretch(Insets::All(-5)).Inactive();
    Kit::Plate(selected, 40, UIColor::Y);
    Kit::Plate(selected.Child("Inside").Stretch(Insets::All(11)), 30, {UIColor::BasicWhite, UIColor::P300});
    slot->selectedItemBg = selected.Object();

    slot->itemImage = root.Child("Item").At(0, 3).Size(116, 116).Add<Image>();
    slot->itemImage->preserveAspect = true;
}

void BuildSlots(Node parent, ItemHolder* bar) {
    Node view = Across(parent.Child("Slots"), kSlotsY, kSlotsHeight).Blocks();
    // Starts without width. With the pivot at the top left, widening it extends the row to the
    // right only.
    Node content = view.Child("Content").At(Anchor::kTopLeft).Pivot(Anchor::kTopLeft).Size(0, kSlotsHeight);
    content.Grid(Vec2(kCell), {kCellSpacing, 0}, kLevelPointCount).Get<LayoutGroup>()->alignment = Anchor::kLeft;

    auto* scroll = view.Add<ScrollView>();
    scroll->content = content.Object();
    scroll->horizontal = true;
    scroll->vertical = false;
    bar->holder = view.Object();
    bar->holderContent = content.Object();
    bar->slotTemplate = "BarSlot";
    Templates::Register(bar->slotTemplate, BuildSlot);
}

// The count and the check lie on the same spot in the pill, and the check starts inactive. Its
// fill from the left allows it to be drawn in gradually.
void BuildCounter(Node parent, ItemHolder* bar) {
    Node pill = Kit::Plate(parent.Child("Counter").At(Anchor::kBottom, 0, kButtonsY).Size(270, 108), 54, Kit::kWell);
    bar->completionRate = Kit::Text(pill.Child("Count").Size(230, 90), "", UIFont::Black60).Get<Label>();
    bar->completeCheck = Kit::Glyph(pill.Child("Check").Size(88, 88).Inactive(), "icon_check", UIColor::G).Get<Image>();
    bar->completeCheck->fill = Image::Fill::FromLeft;
}

// Starts both inactive and at scale 0, so it takes activating and scaling up to show it. Its
// middle lies 520 above the picture's lower edge.
SceneObject* BuildPreview(Node parent) {
    Node preview =
        parent.Child("Preview").At(Anchor::kBottom, 0, kPictureBottom + 520).Size(230, 230).Scale(0).Inactive();
    preview.AsCanvas(kPreviewOrder).Get<Canvas>()->overrideSorting = true;
    Node frame = Kit::Plate(preview.Child("Frame").Stretch(), 72, Kit::kAccent);
    Kit::Plate(frame.Child("Paper").Stretch(Insets::All(10)), 62, Kit::kPaper);
    preview.Child("Item").Add<Image>()->preserveAspect = true;
    return preview;
}

// Scan and FitToScreen get the same place at the bottom left, so the one covers the other if both
// are shown.
template <class T>
void BuildCameraButton(Node parent, const std::string& name, std::string_view glyph) {
    Node node = Kit::Transition(
        parent.Child(name).At(Anchor::kBottomLeft, kButtonInset, kButtonsY).Size(kButtonSize, kButtonSize));
    Kit::AddIcon(Kit::MakeButton<T>(node, Kit::kPaperButton, kButtonSize / 2), glyph, 84, Kit::kPaperButton.content);
}

}  // namespace

UICanvas* BuildBottomBarCanvas(Node parent) {
    auto* canvas = Kit::MakeCanvas<CanvasBottomBar>(parent, "BottomBar");
    Node content = Kit::ContentOf(canvas);

    // It hides the part of a zoomed picture that reaches down behind the bar.
    Node background = Across(content.Child("Background"), kBackgroundY, 2 * (kPictureBottom - kBackgroundY));
    // Centred at 176 with a height of 2 * (600 - 176) = 848, it reaches from the picture's edge at
    // 600 down to 248 below the screen. It starts inactive, and the ItemHolder gets it to switch.
    Kit::Paint(background.Fill(Color::White()), Kit::kBackdrop).Blocks().Inactive();

    Node rows = AboveBanner::Build(content);
    // Fills the holder exactly, so heights given to its children still count from the bottom of
    // the screen while the scale is 1.
    Node root = Kit::Transition(Across(rows.Child("ItemHolder"), kPictureBottom / 2, kPictureBottom));
    auto* bar = root.Add<ItemHolder>();
    bar->background = background.Object();
    BuildSlots(root, bar);
    BuildCounter(root, bar);
    bar->scalePop = BuildPreview(content);
    canvas->uiElements[UIElementName::ItemHolder] = root.Object();

    BuildCameraButton<ButtonScan>(rows, "Scan", "icon_scan");
    BuildCameraButton<ButtonFitToScreen>(rows, "FitToScreen", "icon_fit");
    return canvas;
}

}  // namespace Plix
