/*
 * Builds what has to exist before the main scene: the camera, the services, the level pipeline,
 * the notifications and the splash. Everything hangs below a single root that is kept when scenes
 * change. The builders mostly add components to a node and fill in their fields, with the shipped
 * level list and buffer IDs read from resources on the way. PreloadManager receives the parts of
 * the splash, to show the progress and to remove them.
 */
#include "plix/scenes/splash_scene.h"

#include "engine/assets/resources.h"
#include "engine/ui/node.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/game_manager.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/level/mechanisms/level_asset_bundle_mechanism.h"
#include "plix/level/mechanisms/level_deletion_mechanism.h"
#include "plix/level/mechanisms/level_download_mechanism.h"
#include "plix/level/mechanisms/level_load_mechanism.h"
#include "plix/level/model/level.h"
#include "plix/level/storage/buffer_controller.h"
#include "plix/level/storage/install_controller.h"
#include "plix/notification/notification_manager.h"
#include "plix/notification/notification_test.h"
#include "plix/notification/screen_shot_controller.h"
#include "plix/services/application_pause_controller.h"
#include "plix/services/dont_destroy.h"
#include "plix/services/game_data.h"
#include "plix/services/internet_checker.h"
#include "plix/services/preload_manager.h"
#include "plix/services/screen_resolver.h"
#include "plix/services/sdk/ad_controller.h"
#include "plix/services/timer.h"

namespace Plix {
namespace {

// The shipped content. Raise these two with it.
constexpr const char* kBuiltInListModified = "2026-12-01T00:00:00Z";
constexpr int kShippedBundleEditVersion = 0;

/// Above all of the game's interface, and below the framework's.
constexpr int kSplashOrder = 600;
// Own copies of the colors, one for each mode, since the splash can't ask the palette yet.
constexpr Color kLightBackdrop = Color::Hex(0xF1EDFF);
constexpr Color kDarkBackdrop = Color::Hex(0x201848);
constexpr Color kViolet = Color::Hex(0x6C4DF0);

/// Notification pictures are taken on this layer, and far enough away that no tap or mask reaches them.
constexpr const char* kStudioLayer = "Studio";
// Moves the studio aside in the world, in addition to the layer that the main camera ignores.
constexpr float kStudioX = 1000;

/// Gives the splash the menu's backdrop. The palette belongs to the main scene, which does not exist yet.
class SplashBackdrop : public Image {
protected:
    // Reads the mode at the moment the image is enabled, so a later change of mode doesn't recolor
    // a splash that is already showing.
    void OnEnable() override { color = UserData::DarkMode() ? kDarkBackdrop : kLightBackdrop; }
};

void BuildCamera(Node root) {
    auto* camera = root.Child("MainCamera").Add<Camera>();
    camera->isMain = true;
    camera->background = kLightBackdrop;
    camera->ignoredLayers = {kStudioLayer};

    // A level may reach the edges of the screen, except at the bottom, where the item bar begins.
    auto* resolver = root.Add<ScreenResolver>();
    // The left, right and top markers are anchored to a canvas and so follow the shape of the
    // screen. The bottom marker is outside it, at a fixed place in the world, half a level's
    // height below the middle.
    const Node view = root.Child("View").AsCanvas(0);
    resolver->leftSide = view.Child("LeftSide").At(Anchor::kLeft).Object();
    resolver->rightSide = view.Child("RightSide").At(Anchor::kRight).Object();
    resolver->topSide = view.Child("TopSide").At(Anchor::kTop).Object();
    resolver->bottomSide = root.Child("BottomSide").At(0, -kLevelHeight / 2).Object();
}

void BuildServices(Node root) {
    root.Add<DirectoryCreator>();
    root.Add<Timer>();
    root.Add<InternetChecker>();
    root.Add<GameData>();
    root.Add<GameManager>();
    root.Add<AdController>();
    root.Add<ApplicationPauseController>();
}

void BuildLevelPipeline(Node root) {
    // Both this version and the modification time below describe the content built into the app,
    // and have to agree with the files that are shipped.
    root.Add<InstallController>()->binaryBundleEditVersion = kShippedBundleEditVersion;
    root.Add<AWSController>();
    root.Add<BufferController>()->androidBufferLevelIDs =
        SplitNonEmpty(Resources::LoadText("BufferLevelIDs.txt"), "\n");

    auto* list = root.Add<LevelListMechanism>();
    // There is no fallback for a list that can't be parsed: value() takes it for granted, so a
    // broken BuiltInLevelList.json shows up at the very start.
    list->regularLevelList = LevelList::FromJson(Resources::LoadText("BuiltInLevelList.json")).value();
    list->binaryLastModifiedTime = kBuiltInListModified;

    root.Add<LevelDownloadMechanism>();
    root.Add<LevelLoadMechanism>();
    root.Add<LevelAssetBundleMechanism>();
    root.Add<LevelDeletionMechanism>();
}

void BuildNotifications(Node root) {
    auto* notifications = root.Add<NotificationManager>();
    notifications->smallIconTexture = Sprite::Named("notification_small");
    notifications->comingSoonIconTexture = Sprite::Named("notification_coming_soon");
    root.Add<NotificationTest>(NotificationPattern{.regularSetupTime = NotificationPattern::kEntranceHour,
                                                   .templateLetters = "R",
                                                   .totalCount = 3,
                                                   .dayFrequency = {0}});

    // The picture shows the middle of a level at its full width.
    const Node studio = root.Child("Studio").At(kStudioX, 0).Layer(kStudioLayer);
    // The base and the camera share the studio node, so the camera stands right before whatever is
    // put below the base.
    auto* pictures = root.Add<ScreenShotController>();
    pictures->ssBase = studio.Child("Base").Object();
    pictures->ssCamera = studio.Add<Camera>();
    pictures->ssCamera->onlySees = pictures->ssBase;
    pictures->ssCamera->background = kLightBackdrop;
    // The orthographic size is half the height of the view, so half the level's width is scaled by
    // the shape of the picture. A level 10 wide in a picture twice as wide as high gives 5 * 1 / 2
    // = 2.5, a view 5 high and 10 wide.
    pictures->ssCamera->orthographicSize =
        kLevelWidth / 2 * ScreenShotController::kHeight / ScreenShotController::kWidth;
    // Switched off, so that the studio is not drawn along with every frame.
    pictures->ssCamera->SetEnabled(false);
}

// Uses the slider purely as a display: it can't be dragged, and its value has to be set from code.
Slider* BuildLoadingBar(Node bar) {
    constexpr float kHeight = 40;
    bar.Size(600, kHeight).Rounded(kHeight / 2, kViolet.WithAlpha(0.2f)).Add<CanvasGroup>();
    auto* slider = bar.Add<Slider>();
    slider->interactable = false;
    slider->fill = bar.Child("Fill").Stretch().Rounded(kHeight / 2, kViolet).Object();
    // The handle is far larger than the bar, 150 against 40, and made after the fill so that it
    // lies over the end of it.
    slider->handle = bar.Child("Lens").At(Anchor::kLeft, 10, -12).Size(150, 150).Picture("magnifier").Object();
    return slider;
}

void BuildSplash(Node root) {
    const Node splash = root.Child("Splash").AsCanvas(kSplashOrder);
    const Node surroundings = splash.Child("Surroundings").Stretch();
    // Takes the taps, so that none reach the interface that is built underneath while the splash
    // is up.
    surroundings.Add<SplashBackdrop>()->SetRaycastTarget(true);

    auto* preload = root.Add<PreloadManager>();
    preload->splashObject = splash.Object();
    // Covers the backdrop and the loading bar but not the logo, which hangs directly below the
    // splash. The surroundings can thus fade while the logo stays.
    preload->mainCanvasGroup = surroundings.Add<CanvasGroup>();
    preload->loadingBar = BuildLoadingBar(surroundings.Child("LoadingBar").At(0, -260));
    preload->logo = splash.Child("SplashLogo").At(0, 140).Size(832, 336).Picture("logo").Object();
}

}  // namespace

// The order of the calls is also the order in which the components come to life, with the splash
// and its PreloadManager after the services and the level pipeline.
void BuildSplashScene() {
    // All of it outlives this scene; even the splash stays until the first levels are ready.
    const Node root = Node::Root("Persistent");
    // Once on the root is enough, as the rest is made below it. A node made outside this tree
    // would not be kept.
    root.Add<DontDestroy>();
    BuildCamera(root.Child("ScreenResolver"));
    BuildServices(root.Child("Services"));
    BuildLevelPipeline(root.Child("LevelPipeline"));
    BuildNotifications(root.Child("Notifications"));
    BuildSplash(root.Child("Preload"));
}

}  // namespace Plix
