// The widgets of play that stand on the main menu and on the level-end screen.
#include "brenic/core/localization/localized_text.h"
#include "plix/gameplay/bar/level_counter.h"
#include "plix/gameplay/missions/button_side_mission.h"
#include "plix/gameplay/rewards/reward_buttons.h"
#include "plix/scenes/kit/kit.h"
#include "plix/scenes/play/play_interface.h"

namespace Plix {
namespace {

constexpr float kSideButtonSize = 160;
// Offsets from the middle of the button. All lie to its right, well beyond its edge at 80, and are
// scattered in height.
constexpr Vec2 kIconSpots[] = {{230, 40}, {310, -50}, {220, -130}, {340, 110}, {390, -150}};

// Half the size as radius makes the button round. Placing the node is left to the caller.
template <class T>
T* MakeSideButton(Node node) {
    return Kit::MakeButton<T>(Kit::Transition(node.Size(kSideButtonSize, kSideButtonSize)), Kit::kPaperButton,
                              kSideButtonSize / 2);
}

}  // namespace

Node BuildSideMissionButton(Node parent) {
    Node node = parent.Child("SideMission");
    auto* button = MakeSideButton<ButtonSideMission>(node);

    // Upside down, so that the ring starts and ends behind the info strip.
    const auto ring = [&](const char* name, Kit::Tone tone) {
        return Kit::Glyph(Kit::FaceOf(button).Child(name).Size(150, 150).Rotate(180), "ring", tone).Get<Image>();
    };
    // The track is a full ring of the same size and place as the progress, so the unfilled part
    // still shows as a ring. Only the progress gets a fill, and only it is stored as the slider.
    ring("Track", Kit::kWell);
    button->slider = ring("Progress", UIColor::G);
    button->slider->fill = Image::Fill::Clockwise;
    Kit::AddIcon(button, "mission_find", 96, Kit::kWhite);
    Kit::AddInfoStrip(button);
    Kit::AddBadge(button);

    // Above the button: beside it lies the level's picture, where it could not be read.
    Node addition =
        Kit::Text(node.Child("Addition").At(0, 130).Size(kSideButtonSize, 90), "", UIFont::Black60, UIColor::G);
    // Kept active but fully transparent, so raising the opacity is enough to show it.
    button->additionObject = Kit::Opacity(addition, 0).Get<Label>();
    // The spots are empty nodes that only mark positions, and the button keeps them in the order
    // of kIconSpots.
    for (const Vec2 spot : kIconSpots)
        button->tempIconTransforms.emplace_back(node.Child("IconSpot").At(spot.x, spot.y).Object());
    return node;
}

// The order matters: AddInfoStrip sets buttonInfo and AddBadge sets notifCircle, and the line
// after each call uses that pointer.
Node BuildOweButton(Node parent) {
    Node node = parent.Child("Owe");
    auto* button = MakeSideButton<ButtonOwe>(node);
    Kit::AddIcon(button, "gift", 112, Kit::kWhite);
    Kit::AddInfoStrip(button);
    // The strip's label is made empty, and this component gives it the key of its text.
    button->buttonInfo->infoText->Object()->AddComponent<Kleb::Brenic::Core::LocalizedText>("Claim");
    Kit::AddBadge(button);
    button->notifCircle->SetNotifState(NotifState::Count);
    return node;
}

// The circles are sized from kDisc: a rim of 404 under a disc of 372 shows as a band 16 wide, and
// the halo of 410 stands out 3 beyond the rim.
Node BuildLevelCounter(Node parent) {
    constexpr float kDisc = 380;
    Node node = Kit::Transition(parent.Child("LevelCounter").Size(420, 420), AnimationStyle::Pop);
    auto* counter = node.Add<LevelCounter>();
    // Holds only the halo, so that it can be animated without moving the rim, the disc or the
    // texts.
    Node breath = node.Child("Breath");
    Kit::Opacity(Kit::Glyph(breath.Child("Halo").Size(kDisc + 30, kDisc + 30), "circle", Kit::kAccent), 0.25f);
    counter->breathObject = breath.Object();

    Kit::Glyph(node.Child("Rim").Size(kDisc + 24, kDisc + 24), "circle", Kit::kAccent);
    Kit::Glyph(node.Child("Disc").Size(kDisc - 8, kDisc - 8), "circle", Kit::kPaper);
    // The upper corners of this box lie about 177 from the middle, just within the disc's radius
    // of 186. A wider or higher box would run over the rim.
    counter->levelLabel =
        Kit::Text(node.Child("Label").At(0, 88).Size(250, 76), "", UIFont::ExtraBold56, Kit::kQuiet).Get<Label>();
    counter->levelText = Kit::Text(node.Child("Number").At(0, -34).Size(290, 180), "", UIFont::Black144).Get<Label>();
    return node;
}

}  // namespace Plix
