/*
 * Boots the whole game inside the test process and waits on its state. Boot restarts the phone,
 * installs the frameworks and then the game, and runs frames until the preload is done and the
 * status has settled. The waiting helpers throw on a timeout, which ends the test from inside a
 * helper, where an ASSERT would only return from the helper.
 */
#include "support/running_game.h"

#include "app/installation.h"
#include "engine/core/format.h"
#include "engine/runtime/application.h"
#include "engine/runtime/device.h"
#include "engine/storage/prefs.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/game_manager.h"
#include "plix/services/preload_manager.h"
#include "plix/ui/ui_manager.h"

namespace Testing {

using namespace Plix;

void RunningGame::Boot(const SettingValues& settings) {
    // Without this, a prompt for the permission would stand over the game.
    Settings::Set("permission.notifications", "granted");
    // Carries the permission over, but `settings` is applied last and may still replace it. The
    // restart also forgets static state, so the listener below has to be added after it.
    Restart(settings);
    Console::MessageLogged() += [this](const std::string& line, LogType type) {
        if (!expectedException || !Contains(line, *expectedException)) EXPECT_NE(type, LogType::Exception) << line;
    };
    App::InstallFrameworks();
    App::InstallGame();
    Application::Start();
    const bool booted = RunUntil([] {
        const auto boot = PreloadManager::Instance();
        // The order matters: the preload manager may not exist yet, and the game manager is used
        // without a null check, so it is asked only once the preload is done.
        return boot && boot->isInitialized && GameManager::Instance()->gameStatus != GameStatus::Transition;
    });
    if (!booted) throw std::runtime_error("The game did not boot:\n" + Join(consoleLines, "\n"));
}

void RunningGame::AwaitStatus(GameStatus status) {
    if (RunUntil([=] { return GameManager::Instance()->gameStatus == status; })) return;
    throw std::runtime_error(Format("The status is {}, not {}", GameManager::Instance()->gameStatus, status));
}

void RunningGame::Press(std::string_view name) {
    // Looks the button up anew in each frame, since it may not exist yet. A button without a
    // transition is ready as soon as buttons can be clicked; one with a transition must also have
    // finished entering.
    const bool ready = RunUntil([=] {
        const UIButton* button = Shown(name) ? Shown(name)->GetComponent<UIButton>() : nullptr;
        if (!button || !UIButton::IsAnyButtonClickable()) return false;
        return !button->GetUITransition() || button->GetUITransition()->transitionState == TransitionState::Entered;
    });
    if (!ready) throw std::runtime_error(Format("The button {} cannot be clicked", name));
    TapObject(name);
}

void SaveReturningPlayer(int levelsWon) {
    UserData::AddVersion(Device::Get().version);
    // The property would report to a framework that is not running.
    Prefs::SetInt(Strings::PrefKeys::RegularLevel, levelsWon);
    for (const SavedBool& flag :
         {UserData::TurnOffAds, UserData::RateUsShown, UserData::IsOweTutorialShown, UserData::IsMissionTutorialShown,
          UserData::IsExplorerPlayTutorialShown, UserData::IsRegularPlayTutorialShown,
          UserData::IsExplorerLevelButtonTutorialShown, UserData::IsRegularLevelButtonTutorialShown}) {
        flag.Set(true);
    }
}

}  // namespace Testing
