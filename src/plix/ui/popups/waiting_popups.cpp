/*
 * Runs popups that watch a condition frame by frame and close themselves once it holds. The base
 * class owns that wait: it starts when the opening completes and stops when a closing starts. The
 * popup for a loading level runs a second sequence beside it, which repeats the download request
 * and switches between its two messages.
 */
#include "plix/ui/popups/waiting_popups.h"

#include "engine/time/time.h"
#include "plix/level/mechanisms/level_create_mechanism.h"
#include "plix/level/mechanisms/level_download_mechanism.h"
#include "plix/services/internet_checker.h"
#include "plix/services/sdk/sdk_manager.h"
#include "plix/ui/ui_manager.h"

namespace Plix {

void WaitingPopup::OnOpenComplete() {
    // A popup can complete its opening more than once, and two waits would both try to leave.
    _wait.Stop();
    _wait = StartSequence(WaitAndLeave());
}

Sequence WaitingPopup::WaitAndLeave() {
    // The opening finishes first.
    co_await NextFrame();
    co_await WaitUntil([this] { return IsWaitOver(); });
    // A popup already on its way out must not be closed a second time.
    if (!IsPopupClosing()) Leave();
}

void WaitingPopup::Leave() const {
    UIManager& ui = *UIManager::Instance();
    if (ui.activePopup == PopupName::Fail) return ui.CloseChildPopupBySystem(ButtonName::PopupClose);
    ui.CloseActivePopupBySystem();
}

bool PopupAdLoading::IsWaitOver() const { return SDKManager::Advertisement::Rewarded::IsReady(); }

bool PopupNoInternet::IsWaitOver() const { return InternetChecker::Instance()->isConnected; }

bool PopupLevelLoading::IsWaitOver() const {
    return LevelCreateMechanism::Instance()->GetCurrentLevelStatus(GameMode::Regular) == LevelStatus::Ready;
}

// Unlike the base, closes the active popup without looking for the fail popup.
void PopupLevelLoading::Leave() const { UIManager::Instance()->CloseActivePopupBySystem(); }

void PopupLevelLoading::OnOpenStart() {
    _asking.Stop();
    _asking = StartSequence(KeepAsking());
}

void PopupLevelLoading::OnCloseStart() {
    _asking.Stop();
    // The base stops its own wait here; without this call it would run on after the closing.
    WaitingPopup::OnCloseStart();
}

Sequence PopupLevelLoading::KeepAsking() {
    // Worked out anew at each use, so the sequence follows when the current level changes.
    const auto currentLevelID = [] {
        return LevelCreateMechanism::GetLevelIDFromLevelObjectName(
            LevelCreateMechanism::GetLevelName(GameMode::Regular));
    };
    // Has no end of its own; OnCloseStart stops it.
    for (;;) {
        LevelDownloadMechanism::Instance()->DownloadAskedFor(currentLevelID());
        const float askedAt = Time::UnscaledNow();
        // The message is renewed every frame, the request only every interval: asked at 5 s, it
        // asks again from 15 s on. Unscaled time keeps this going while the game's time is slowed
        // or stopped.
        while (Time::UnscaledNow() - askedAt < kAskInterval) {
            ShowFailure(LevelDownloadMechanism::Instance()->HasFailed(currentLevelID()));
            co_await NextFrame();
        }
    }
}

void PopupLevelLoading::ShowFailure(bool hasFailed) const {
    // Either message may be unset.
    if (message) message->SetActive(!hasFailed);
    if (retryMessage) retryMessage->SetActive(hasFailed);
}

}  // namespace Plix
