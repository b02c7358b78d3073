/*
 * Builds the screen that follows a regular level, in layers around the level's picture. The rays,
 * confetti, difficulty tag and frame go on a canvas sorted behind the picture, the headline on
 * another just one order above that, and the bar and buttons straight into the main content.
 * BuildLevelEndCanvas makes the canvas and its Upper node first, as the helpers hang their parts
 * on these, and each helper stores what changes later in the canvas's fields.
 */
#include "plix/scenes/play/play_interface.h"
#include "plix/scenes/screens/menu_parts.h"
#include "plix/scenes/screens/screens.h"
#include "plix/ui/level_end/canvas_regular_level_end.h"
#include "plix/ui/level_end/like_and_share_ui_handler.h"
#include "plix/ui/level_end/picture_frame.h"
#include "plix/ui/share/popup_share.h"
#include "plix/ui/widgets/below_cutout.h"
#include "plix/ui/widgets/spinner.h"

namespace Plix {
namespace {

// The picture's place, the rays behind it and the side buttons are all set from this height, so
// they move together when it changes.
constexpr float kPictureY = 280;
// The distance from the top of Upper to the top of the praise: the group's centre is 270 down, the
// praise's centre 45 above that, and half its height is 68, so 270 - 45 - 68 = 157. It has to be
// worked out anew when the headline is moved or resized.
constexpr float kHeadlineHeadroom = 157;
constexpr Color kGold = Color::Hex(0xFFC531);
constexpr Color kTeal = Color::Hex(0x22C7A9);

void BuildConfetti(Node node) {
    // The emitter stands 40 above the top edge and its area is 60 high, so pieces start at least
    // 10 out of sight. They fall within 25 degrees of straight down, which is 270: first 50 at
    // once, then 5 a second.
    auto* confetti = node.At(Anchor::kTop, 0, 40).Add<ParticleSystem>();
    confetti->sprite = Sprite::Named("square");
    confetti->palette = {kGold, kTeal, Color::Hex(0xFF5470), Color::Hex(0x8A68FF)};
    confetti->sortsWithCanvas = true;
    confetti->burst = 50;
    confetti->rate = 5;
    confetti->area = {1500, 60};
    confetti->lifetime = {4, 6.5f};
    confetti->size = {14, 28};
    confetti->speed = {120, 420};
    confetti->direction = {245, 295};
    confetti->spin = {-220, 220};
}

void BuildFrame(Node frame) {
    frame.Add<PictureFrame>(18.0f);
    // Negative insets make the shadow reach beyond the frame on all sides. It is created before
    // the border, which covers its middle.
    Kit::Opacity(Kit::Glyph(frame.Child("Shadow").Stretch({-48, -30, -48, -66}), "shadow", UIColor::P700), 0.3f);
    Kit::Plate(frame.Child("Border").Stretch(), 26, Kit::kWhite);
}

void BuildBackdrop(CanvasRegularLevelEnd* canvas) {
    const Node backdrop = Kit::ContentOf(canvas).Child("Backdrop").Stretch().AsCanvas(Kit::Order::kBehindPicture);
    Kit::Transition(backdrop, AnimationStyle::Fade);
    const Node rays = backdrop.Child("Rays").At(0, kPictureY).Size(2100, 2100);
    Kit::Opacity(Kit::Rays(rays, {UIColor::P_200, UIColor::P}), 0.6f).Add<Spinner>(6.0f);
    BuildConfetti(backdrop.Child("Confetti"));
    const Node tag = backdrop.Child("Difficulty").Size(380, 108).Inactive();
    const Node tab = tag.Child("Tab").At(0, -18).Size(380, 72);
    // The neck is created after the tab but must be drawn beneath it, hence the move to first
    // sibling. Its radius of 36 matches the tab, which DressDifficultyTag rounds by half its
    // height of 72.
    Kit::Plate(tag.Child("Neck").Stretch({0, -40, 0, 0}), 36, UIColor::R)->SetAsFirstSibling();
    DressDifficultyTag(tab, UIColor::R);
    canvas->complexityTag = tag.Object();
    // The frame comes last, so that within this canvas it covers the rays, the confetti and the
    // tag wherever they overlap.
    BuildFrame(backdrop.Child("Frame"));
}

void BuildHeadline(CanvasRegularLevelEnd* canvas, Node upper) {
    // The picture shrinks out of the way through the first second; until then it hides the headline, which would
    // otherwise stand over its sky.
    const Node group =
        upper.Child("TopTextGroup").At(Anchor::kTop, 0, -270).Size(760, 220).AsCanvas(Kit::Order::kBehindPicture + 1);
    canvas->uiElements[UIElementName::TopTextGroup] =
        Kit::Transition(group, AnimationStyle::Move, UIGroup::Top).Object();
    const Node praise =
        Kit::Caption(group.Child("Praise").At(0, 45).Size(720, 136), "WellDone", UIFont::Black108, Kit::kAccent);
    // The praise must stay on one line: its box ends at -23 and the headline's begins at -18, so a
    // second line would run into the headline.
    praise.Get<Label>()->style.wrap = false;
    canvas->levelCompletedText =
        Kit::Text(group.Child("Headline").At(0, -60).Size(900, 84), "", UIFont::ExtraBold62).Get<Label>();
}

void BuildChestBar(CanvasRegularLevelEnd* canvas) {
    const Node group = Kit::ContentOf(canvas).Child("ProgressBar").At(Anchor::kBottom, 0, 700).Size(720, 170);
    canvas->uiElements[UIElementName::ProgressBar] = Kit::Transition(group, AnimationStyle::Pop).Object();
    const Kit::ProgressBar bar = Kit::MakeProgressBar(group.Child("Bar").At(-50, -10).Size(560, 76));
    canvas->progressionSlider = bar.slider;
    canvas->progressionText = bar.text;
    canvas->progressionTextWithMask = bar.textWithMask;

    // The chest spans 181 to 351 and the bar ends at 230, so the chest stands over the bar's last
    // 49 and has to be created after it.
    const Node chest = group.Child("Chest").At(266, 4).Size(170, 170).Picture("chest_closed");
    canvas->hintIcon = chest.Object();
    const Node amount = chest.Child("Amount").At(Anchor::kBottom, 0, -16).Size(160, 60);
    canvas->rewardAmount = Kit::Text(amount, "", UIFont::Black44).Get<Label>();
    canvas->hintCheckmark =
        chest.Child("Check").At(Anchor::kBottomRight, -30, 30).Size(88, 88).Picture("check_mark").Get<Image>();
    canvas->hintCheckmark->fill = Image::Fill::FromLeft;
}

/// A white glyph on the picture itself. The glyph is the button's first child, and stands in for its outline.
template <class T>
T* MakePictureButton(Node node, const char* glyph) {
    // An opacity of 1 changes nothing to the eye, but gives the button a group by which it can be
    // faded later. The touch area is 130 wide, well beyond the glyph's 76, to make it easier to
    // hit.
    auto* button = Kit::Opacity(node.Size(130, 130).Blocks(), 1).Add<T>();
    button->outline = Kit::Glyph(node.Child("Icon").Size(76, 76), glyph, Kit::kWhite).Get<Image>();
    return button;
}

void BuildLikeAndShare(CanvasRegularLevelEnd* canvas) {
    const Node holder = Kit::Transition(Kit::ContentOf(canvas).Child("LikeAndShareHolder"), AnimationStyle::Fade);
    canvas->uiElements[UIElementName::LikeAndShareHolder] = holder.Object();
    auto* row = holder.Add<LikeAndShareUIHandler>();
    row->separator = Kit::Opacity(Kit::Plate(holder.Child("Separator").Size(4, 60), 2, Kit::kWhite), 1).Object();
    row->buttonLike = MakePictureButton<ButtonLike>(holder.Child("Like"), "icon_like");
    row->buttonDislike = MakePictureButton<ButtonDislike>(holder.Child("Dislike"), "icon_like");
    // The burst hangs from the like button, so it follows the button wherever the row puts it. It
    // starts inactive.
    const Node particle = Node(row->buttonLike->Object()).Child("Sparkles").Inactive();
    AddSparkleBurst(particle, 18, {kGold, Color::White()});
    row->likeParticle = particle.Object();

    auto* share = MakePictureButton<ButtonShare>(holder.Child("Share"), "icon_share");
    // The share button has an icon for each platform, so the glyph from MakePictureButton serves
    // only as their parent. Disabling its image alone, rather than the object, hides that glyph
    // and leaves the two children able to show.
    const Node icons = share->outline->Object();
    share->outline->SetEnabled(false);
    share->androidIcon = Kit::Glyph(icons.Child("Android").Stretch(), "icon_share", Kit::kWhite).Object();
    share->iosIcon = Kit::Glyph(icons.Child("IOS").Stretch(), "icon_share_ios", Kit::kWhite).Object();
    row->buttonShare = share;
}

void BuildButtons(CanvasRegularLevelEnd* canvas) {
    const Node content = Kit::ContentOf(canvas);
    BuildSideMissionButton(content).At(Anchor::kLeft, kSideButtonInset, kPictureY + 330);
    // The regular and the explorer button take the same place, at height 360, so only one of them
    // can sensibly be shown at a time. The mission button stands 250 above them.
    BuildSideRegularButton(content).At(Anchor::kLeft, kSideButtonInset, kPictureY + 80);
    BuildSideExplorerButton(content).At(Anchor::kLeft, kSideButtonInset, kPictureY + 80);
    const Node play = BuildPlayButton(content, 440);
    // Both bursts are children of the play button, start inactive and differ only in name and
    // colour.
    const auto particle = [&](const char* name, Color color) {
        return AddSparkleBurst(play.Child(name).Inactive(), 20, {color})->Object();
    };
    canvas->playButtonParticle = particle("Sparkles", kTeal);
    canvas->playButtonParticleOrange = particle("OrangeSparkles", kGold);
}

}  // namespace

UICanvas* BuildLevelEndCanvas(Node parent) {
    auto* canvas = Kit::MakeCanvas<CanvasRegularLevelEnd>(parent, "RegularLevelEnd");
    const Node upper = Kit::ContentOf(canvas).Child("Upper").Stretch();
    upper.Add<BelowCutout>(kHeadlineHeadroom);
    // The picture's place hangs from Upper, as the headline does, so both follow when BelowCutout
    // moves it. The backdrop hangs from the content instead.
    canvas->duplicatedLevelFinalTransform = upper.Child("PicturePlace").At(0, kPictureY).Object();
    // At the scale that the canvas gives it, this spans the picture's width and its lowest four units.
    canvas->levelBottomDarkGradient = Sprite::Named("picture_gradient");
    canvas->levelBottomDarkGradient.pixelsPerUnit = 24.5f;
    BuildBackdrop(canvas);
    BuildHeadline(canvas, upper);
    BuildChestBar(canvas);
    BuildLikeAndShare(canvas);
    BuildButtons(canvas);
    return canvas;
}

}  // namespace Plix
