/*
 * Assembles the world side of play in code, as separate root nodes for the rig, the input, the
 * effects, the missions and the selection of targets. BuildPlayWorld wires them together and gives
 * back the rig's child, ActiveLevel. Effects come in two kinds: the miss mark, the glow and the
 * last burst are registered as templates, and their controller keeps only the names, while the two
 * hint rings are built once, inactive, and kept by pointer. The sorting orders at the top decide
 * how these effects overlap.
 */
#include "plix/scenes/play/play_world.h"

#include "engine/render/drawables/particle_system.h"
#include "engine/scene/scenes.h"
#include "engine/ui/node.h"
#include "plix/gameplay/effects/answer_circle.h"
#include "plix/gameplay/effects/effect_miss_click.h"
#include "plix/gameplay/effects/gameplay_effect_controller.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/gameplay/missions/mission_manager.h"
#include "plix/gameplay/touch/click_handler.h"
#include "plix/gameplay/touch/drag_handler.h"
#include "plix/gameplay/touch/zoom_handler.h"
#include "plix/level/model/ho_selection_algorythm.h"

namespace Plix {
namespace {

// Effects lie on the picture, which looks the same in both themes.
constexpr Color kGold = Color::Hex(0xFFC531);
constexpr Color kPaleGold = Color::Hex(0xFFE680);
constexpr Color kCoral = Color::Hex(0xFF5470);
constexpr Color kTeal = Color::Hex(0x63ECD0);
constexpr Color kInk = Color::Hex(0x2B2160);

// The gaps between these orders are used: the miss mark also takes 231 for its cross, and the
// spotlight takes 240 to 242 for its three rings.
constexpr int kMissOrder = 230;
constexpr int kSpotlightOrder = 240;
constexpr int kBarMarkerOrder = 330;
constexpr int kBurstOrder = 498;

/// The hint's rings are shown at about a twentieth of their size.
constexpr float kRingRadius = 28;
constexpr float kMarkerRadius = 38;
// At a twentieth of its size the veil still reaches about 70 units from its centre, so that the
// darkness goes on past the picture's edges.
constexpr float kVeilRadius = 1400;

SpriteRenderer* AddSprite(Node node, std::string_view name, float worldSize, Color color, int sortingOrder) {
    auto* renderer = node.Add<SpriteRenderer>();
    renderer->sprite = Sprite::Named(name);
    // Fits the sprite's width to worldSize, and its height follows in proportion: a picture 256
    // pixels wide asked for at 2 units gets 128 pixels per unit. The sprite must be set first,
    // since its own pixel size is read here.
    renderer->sprite.pixelsPerUnit = renderer->sprite.PixelSize().x / worldSize;
    renderer->color = color;
    renderer->sortingOrder = sortingOrder;
    return renderer;
}

RingRenderer* AddRing(Node node, float innerRadius, float outerRadius, Color color, int sortingOrder) {
    auto* ring = node.Add<RingRenderer>();
    ring->radius = outerRadius;
    // The thickness is a fraction of the outer diameter, so the outer radius can't be zero. The
    // gold ring, from 28 to 30.5, gets 2.5 / 61, about 0.04; a full disc would get 0.5.
    ring->ringThickness = (outerRadius - innerRadius) / (2 * outerRadius);
    ring->color = color;
    ring->sortingOrder = sortingOrder;
    return ring;
}

void BuildMissMark(Node root) {
    root.Add<EffectMissClick>()->circle =
        AddSprite(root.Child("Circle"), "circle", 1.3f, kCoral.WithAlpha(0.7f), kMissOrder);
    AddSprite(root.Child("Cross"), "miss_mark", 1.7f, Color::White(), kMissOrder + 1);
}

// The glow is drawn only inside a mask, so its light doesn't spill over what surrounds the masked
// shape.
void BuildGlow(Node root) { AddSprite(root, "glow", 3, kPaleGold, 0)->masking = WorldDrawable::Masking::InsideMask; }

void BuildLastItemBurst(Node root) {
    auto* sparks = root.Add<ParticleSystem>();
    sparks->sprite = Sprite::Named("sparkle");
    sparks->palette = {kGold, kPaleGold, kTeal, Color::White()};
    sparks->sortingOrder = kBurstOrder;
    // The sparks come all at once, as no rate is set here. They then slow by drag, sink under the
    // light gravity and shrink to 0.3 of their size.
    sparks->burst = 46;
    sparks->lifetime = {0.8f, 1.5f};
    sparks->size = {1.2f, 2.8f};
    sparks->speed = {6, 22};
    sparks->spin = {-200, 200};
    sparks->gravity = {0, -2.5f};
    sparks->drag = 0.9f;
    sparks->endScale = 0.3f;
}

SceneObject* BuildSpotlight(Node parent) {
    Node root = parent.Child("HintRing").Inactive();
    AddRing(root.Child("Veil"), kRingRadius, kVeilRadius, kInk.WithAlpha(0.6f), kSpotlightOrder);
    AddRing(root.Child("Edge"), kRingRadius - 1.5f, kRingRadius + 4, Color::White(), kSpotlightOrder + 1);
    AddRing(root.Child("Gold"), kRingRadius, kRingRadius + 2.5f, kGold, kSpotlightOrder + 2);
    return root;
}

SceneObject* BuildBarMarker(Node parent) {
    Node root = parent.Child("BarHintRing").Inactive();
    root.Add<AnswerCircle>()->ring = AddRing(root, kMarkerRadius - 3.5f, kMarkerRadius, kGold, kBarMarkerOrder);
    return root;
}

std::string RegisterTemplate(std::string name, Templates::Builder build) {
    // Only the builder is moved. The name is still needed after this call, as returning it lets
    // the caller register a template and store its name in one step.
    Templates::Register(name, std::move(build));
    return name;
}

void BuildEffects(Node root) {
    auto* effects = root.Add<GameplayEffectController>();
    effects->missClickTemplate = RegisterTemplate("MissMark", BuildMissMark);
    effects->glow = RegisterTemplate("RevealGlow", BuildGlow);
    effects->lastItemParticle = RegisterTemplate("LastItemBurst", BuildLastItemBurst);
    effects->hintEffect = BuildSpotlight(root);
    effects->barHintEffect = BuildBarMarker(root);
}

void BuildMissions(Node root) {
    auto* missions = root.Add<MissionManager>();
    missions->missionIcons = {{MissionType::CompleteLevels, Sprite::Named("mission_levels")},
                              {MissionType::Vondrel, Sprite::Named("mission_find")},
                              {MissionType::DoStreak, Sprite::Named("mission_streak")}};
    missions->rewardIcons = {{MissionRewardType::Hint, Sprite::Named("hint")},
                             {MissionRewardType::AutoHint, Sprite::Named("auto_hint")},
                             {MissionRewardType::InfiniteHealth, Sprite::Named("heart_infinite")}};
}

}  // namespace

SceneObject* BuildPlayWorld() {
    Node rig = Node::Root("LevelRig");
    Node activeLevel = rig.Child("ActiveLevel");

    // The zoom handler comes after the drag handler, so that its settling wins over the other's spring.
    Node gameplay = Node::Root("GameplayManager");
    gameplay.Add<ClickHandler>();
    // Dragging and zooming both act on the rig, not on ActiveLevel, so a level put under the
    // returned object moves with the rig and keeps its own local place.
    gameplay.Add<DragHandler>()->dragTarget = rig.Object();
    gameplay.Add<ZoomHandler>()->zoomTarget = rig.Object();
    gameplay.Add<GameplayManager>();

    BuildEffects(Node::Root("GameplayEffects"));
    BuildMissions(Node::Root("MissionManager"));
    Node::Root("HOSelection").Add<HOSelectionAlgorythm>();
    return activeLevel;
}

}  // namespace Plix
