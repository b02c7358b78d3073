/*
 * Puts the main scene together in one pass: the palette, the world of play, the tutorial manager,
 * then the interface. The screens are built below the node of UIManager, and the manager's two
 * maps tie each name to what its builder returned. The parent for levels comes from BuildPlayWorld
 * and is handed on unchanged.
 */
#include "plix/scenes/main_scene.h"

#include "plix/scenes/kit/palette.h"
#include "plix/scenes/play/play_interface.h"
#include "plix/scenes/play/play_world.h"
#include "plix/scenes/screens/screens.h"
#include "plix/ui/ui_depth_controller.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

// A braced list is evaluated from top to bottom, so the rows also fix the order in which the
// canvases are built below the root. The assignment replaces whatever the map held.
void BuildCanvases(UIManager* ui) {
    const Node root = ui->Object();
    ui->canvases = {
        {CanvasName::Transition, BuildTransitionCanvas(root)},
        {CanvasName::MainMenu, BuildMainMenuCanvas(root)},
        {CanvasName::Gameplay, BuildGameplayCanvas(root)},
        {CanvasName::BottomBar, BuildBottomBarCanvas(root)},
        {CanvasName::Hint, BuildHintCanvas(root)},
        {CanvasName::RegularLevelEnd, BuildLevelEndCanvas(root)},
        {CanvasName::TopArea, BuildTopAreaCanvas(root)},
        {CanvasName::Rewards, BuildRewardsCanvas(root)},
        {CanvasName::Tutorial, BuildTutorialCanvas(root)},
        {CanvasName::BackgroundClosable, BuildClosableBackground(root)},
        {CanvasName::BackgroundUnclosable, BuildUnclosableBackground(root)},
    };
}

// Popups share the root with the canvases and are built after them. A new popup needs a row here
// to be found by its name.
void BuildPopups(UIManager* ui) {
    const Node root = ui->Object();
    ui->popups = {
        {PopupName::Settings, BuildSettingsPopup(root)},
        {PopupName::Language, BuildLanguagePopup(root)},
        {PopupName::RateUs, BuildRateUsPopup(root)},
        {PopupName::Share, BuildSharePopup(root)},
        {PopupName::Fail, BuildFailPopup(root)},
        {PopupName::WelcomeGift, BuildWelcomeGiftPopup(root)},
        {PopupName::AdLoading, BuildAdLoadingPopup(root)},
        {PopupName::LevelLoading, BuildLevelLoadingPopup(root)},
        {PopupName::NoInternet, BuildNoInternetPopup(root)},
        {PopupName::ComingSoon, BuildComingSoonPopup(root)},
        {PopupName::ExplorerStages, BuildExplorerStagesPopup(root)},
        {PopupName::NewLevels, BuildNewLevelsPopup(root)},
        {PopupName::Mission, BuildMissionPopup(root)},
    };
}

}  // namespace

// The palette goes first, so that colour and font keys have their values before anything that
// names them is built.
SceneObject* BuildMainScene() {
    Kit::BuildPalette(Node::Root("UIResources"));
    SceneObject* activeLevelParent = BuildPlayWorld();
    BuildTutorialManager(Node::Root("TutorialManager"));

    // The manager must exist before the builders run: they take its node as their parent, and
    // their results go into its maps.
    const Node root = Node::Root("UIManager");
    auto* ui = root.Add<UIManager>();
    root.Add<UIDepthController>();
    BuildCanvases(ui);
    BuildPopups(ui);
    return activeLevelParent;
}

}  // namespace Plix
