/*
 * Hands the game's builders to the engine's registries of templates and scenes. Install just
 * records them by name; the builders run later, when a scene or template is wanted. BuildGameScene
 * then puts together sound, the main scene, the admin tools and level creation.
 */
#include "plix/scenes/game.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite_mask.h"
#include "engine/scene/scenes.h"
#include "engine/ui/node.h"
#include "plix/editor/localization_dictionary_extractor.h"
#include "plix/level/mechanisms/base_prefab_holder.h"
#include "plix/level/mechanisms/level_create_mechanism.h"
#include "plix/scenes/admin/admin_scene.h"
#include "plix/scenes/main_scene.h"
#include "plix/scenes/sound.h"
#include "plix/scenes/splash_scene.h"

namespace Plix::Game {
namespace {

// Mask and collider share one size, so the area that shows the picture and the area that can be
// hit stay the same.
void BuildLevelBase(Node root) {
    const Vec2 size{kLevelWidth, kLevelHeight};
    const Node mask = root.Child("Mask").Layer(std::string(kPictureMaskLayer));
    mask.Add<SpriteMask>()->size = size;
    mask.Add<BoxCollider>()->size = size;
    root.Add<BasePrefabHolder>()->mask = mask.Object();
}

void BuildGameScene() {
    BuildSound();
    // Built before the level mechanism, which needs this object as the parent of the active level.
    SceneObject* activeLevelParent = BuildMainScene();
    BuildAdminTools();

    const Node levels = Node::Root("LevelObjects");
    auto* creation = levels.Add<LevelCreateMechanism>();
    // Inactive, so that levels placed under it stay out of sight.
    creation->loadedLevelsParent = levels.Child("LoadedLevels").Inactive().Object();
    creation->activeLevelParent = activeLevelParent;
}

}  // namespace

void Install() {
    Templates::Register(std::string(BasePrefabHolder::kTemplate), BuildLevelBase);
    RegisterAdminTab();
    // The frame-rate tracker knows the scene of play by the word "game" in its name.
    Scenes::Register("Splash", BuildSplashScene);
    Scenes::Register("Game", BuildGameScene);
    Scenes::Register(LocalizationDictionaryExtractor::kSceneName, LocalizationDictionaryExtractor::ExportAndQuit);
}

}  // namespace Plix::Game
