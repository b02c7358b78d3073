#include "plix/services/preload_manager.h"

#include <algorithm>
#include <limits>

#include "engine/render/texture.h"
#include "engine/runtime/application.h"
#include "engine/scene/scenes.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/game_manager.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/level/mechanisms/level_create_mechanism.h"
#include "plix/level/mechanisms/level_deletion_mechanism.h"
#include "plix/level/storage/aws_controller.h"
#include "plix/level/storage/buffer_controller.h"
#include "plix/level/storage/install_controller.h"
#include "plix/notification/notification_manager.h"
#include "plix/services/game_data.h"
#include "plix/services/internet_checker.h"
#include "plix/services/platform_detect.h"
#include "plix/services/screen_resolver.h"
#include "plix/services/sdk/ad_controller.h"
#include "plix/services/sdk/analytics_controller.h"
#include "plix/services/timer.h"
#include "plix/ui/tutorial/tutorial_manager.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

constexpr int kMainSceneIndex = 1;
constexpr const char* kProcess = "AppStart";
constexpr const char* kLoadCheck = "Load Check";

// In seconds. The splash must close even when consent never answers or the first levels are slow.
constexpr float kConsentTimeout = 5;
constexpr float kFirstLevelsTimeout = 1;
/// Behind the splash no play needs short frames, so the first levels reach the device as fast as they are decoded.
constexpr std::size_t kSplashPreloadBytesPerFrame = std::numeric_limits<std::size_t>::max();
constexpr float MoveSliderDuration = 0.3f;

// The splash's closing: first the logo, then what is around it.
constexpr float kLogoFadeDelay = 0.1f;
constexpr float kLogoFade = 0.3f;
constexpr float kSurroundingsFadeDelay = 0.3f;
constexpr float kSurroundingsFade = 0.1f;

/// The notifications of these groups are about a level, and lead into play.
constexpr int kLevelNotificationGroups[] = {10, 11};

}  // namespace

void PreloadManager::OnCreate() {
    SetInstance(this);
    if (!PlatformDetect::IsEditor() && !UserData::DarkModeChangedManually()) {
        UserData::DarkMode.Set(SDKManager::UserData::DarkMode());
    }
}

Sequence PreloadManager::InitializeApp() {
    Texture::SetPreloadBytesPerFrame(kSplashPreloadBytesPerFrame);
    co_await StartUp();
    co_await PrepareContent();
    co_await LoadFirstLevels();
    Texture::SetPreloadBytesPerFrame(Texture::kPreloadBytesPerFrame);

    MoveSlider(1, MoveSliderDuration);
    UIManager::Instance()->Init();
    const GameStatus status = ChooseFirstStatus();
    Timer::Instance()->RemoveTimer(ApplicationTime::AppStart);
    Timer::LogTimeSpent(LogTimeState::End, kProcess);
    co_await NextFrame();

    const bool gameplay = status == GameStatus::Gameplay;
    UIManager::Instance()->isMainMenuSkipped = gameplay;
    // The first screen opens in the very frame in which the splash goes.
    PreloadCloseAnimation(gameplay, [this, status] {
        GameManager::Instance()->SetGameMode(GameMode::Regular, true);
        GameManager::Instance()->SetGameStatus(status);
        _isPreloadCloseAnimationFinished = true;
    });
    co_await WaitUntil([this] { return _isPreloadCloseAnimationFinished; });
    Finish();
}

Sequence PreloadManager::StartUp() {
    Logger::Init();
    Logger::Log(LogTopic::PRELOAD, "Preload Started");
    Application::SetTargetFrameRate(kFrameRate);
    isLowPerformanceDevice = PlatformDetect::IsLowPerformanceDevice();
    Timer::Instance()->StartTimer(ApplicationTime::AppStart);
    Timer::LogTimeSpent(LogTimeState::Start, kProcess);
    Screen::Get().neverSleep = true;
    Time::SetTimeScale(UserData::CurrentTimeScale());
    MoveSlider(0.6f, 2);

    ScreenResolver::Instance()->Init();
    InstallController::Instance()->Init();
    AWSController::Instance()->Init();
    GameManager::Instance()->Init();
    GameData::Instance()->Init();
    AdController::Instance()->Init();
    co_await WaitUntilOrTimeout([] { return AdController::Instance()->isConsentRequestDone; }, kConsentTimeout);
}

// Each of these waits is bounded by the service that it waits for.
Sequence PreloadManager::PrepareContent() {
    InternetChecker::Instance()->Init();
    BufferController::Instance()->Init();
    Actions::OnProcessStarted(kProcess);
    Actions::OnSessionStart();
    co_await WaitUntil([] { return GameData::Instance()->isInitialized; });

    UserData::GiveStartPack();
    LevelListMechanism::Instance()->Init();
    co_await WaitUntil([] { return LevelListMechanism::Instance()->isRegularLevelListReady; });

    LevelDeletionMechanism::Init();
    // The game can be played without notifications, and with a bundle that could not be replaced.
    Guarded([] { NotificationManager::Instance()->Init(); });
    co_await WaitUntil([] { return BufferController::Instance()->isInitialized; });
    Guarded(InstallController::ControlForDeletePathBundles);
}

Sequence PreloadManager::LoadFirstLevels() {
    Actions::OnCalledToPrepareLevels();
    MoveSlider(0.8f, 0.8f);
    co_await LoadMainScene();

    Actions::OnMainSceneLoaded();
    Timer::LogTimeSpent(LogTimeState::Flag, kProcess);
    Timer::LogTimeSpent(LogTimeState::Start, kLoadCheck);
    co_await WaitUntilOrTimeout([] { return LevelCreateMechanism::Instance()->IsRequiredLevelsChecked(); },
                                kFirstLevelsTimeout);
    Timer::LogTimeSpent(LogTimeState::End, kLoadCheck);
}

GameStatus PreloadManager::ChooseFirstStatus() {
    GameStatus status = TutorialManager::IsTutorialLevel() ? GameStatus::Gameplay : GameStatus::MainMenu;
    CheckNotificationReturn(status);
    const bool isReady =
        LevelCreateMechanism::Instance()->GetCurrentLevelStatus(GameMode::Regular) == LevelStatus::Ready;
    return isReady ? status : GameStatus::MainMenu;
}

void PreloadManager::Finish() {
    isInitialized = true;
    UserData::LastSessionStart.Set(Timer::GetCurrentTime());
    UserData::PreloadTimeAvg.AddSample(Timer::GetMultipleTime(kProcess));
    Actions::OnProcessFinished(kProcess);
    Logger::AddUserInfo();
    Logger::Log(LogTopic::PRELOAD, "Preload Finished");
}

Sequence PreloadManager::WaitUntilOrTimeout(std::function<bool()> condition, float timeout) {
    for (float waited = 0; waited < timeout && !condition(); waited += kPollInterval) {
        co_await WaitForSeconds(kPollInterval);
    }
}

void PreloadManager::MoveSlider(float target, float time) {
    _sliderTween.Kill();
    const auto show = [bar = loadingBar](float value) { bar->SetValue(value); };
    _sliderTween = Tweens::Value(loadingBar, loadingBar->Value(), target, time, show).SetEase(Ease::InOutSine);
}

Sequence PreloadManager::LoadMainScene() {
    const Future<> load = Scenes::Load(kMainSceneIndex);
    do {
        co_await WaitForSecondsRealtime(kPollInterval);
    } while (!load.IsDone());
    isMainSceneInitialized = true;
}

void PreloadManager::CheckNotificationReturn(GameStatus& currentStatus) {
    if (!PlatformDetect::IsAndroid()) return;
    const auto notifications = NotificationManager::Instance();
    if (notifications->IsReturnedByUsingNotification() &&
        std::ranges::count(kLevelNotificationGroups, notifications->GetReturnedNotificationID()) > 0) {
        currentStatus = GameStatus::Gameplay;
    }
    if (const int order = notifications->GetNotificationOrder(); order != -1) {
        AnalyticsController::LogEvent_NotificationReturn(notifications->GetWhichNotificationID(), order);
    }
}

void PreloadManager::PreloadCloseAnimation(bool gameplay, Action callback) {
    const Ref<SceneObject> menuLogo =
        UIManager::Instance()->GetUIElementObjectFromCanvas(CanvasName::MainMenu, UIElementName::GameLogo);

    CanvasGroup* surroundings = gameplay ? loadingBar->GetComponent<CanvasGroup>() : mainCanvasGroup.Get();
    Tweens::Fade(surroundings, 0, kSurroundingsFade).SetDelay(kSurroundingsFadeDelay);
    const Tween logoTween = gameplay
                                ? Tweens::Fade(logo->RequireComponent<Image>(), 0, kLogoFade).SetDelay(kLogoFadeDelay)
                                : Tweens::MoveY(logo, menuLogo->Position().y, kLogoMove).SetEase(Ease::OutSine);
    logoTween.OnComplete([this, menuLogo, callback] {
        // The menu's own logo takes over where the splash's has ended.
        menuLogo->RequireComponent<UITransition>()->EnterInstant();
        splashObject->SetActive(false);
        callback();
    });
}

}  // namespace Plix
