/*
 * Shows the privacy notice and lets a caller wait until it is closed. The one popup reference is
 * the shared state: OpenPopup fills it, ClosePopup clears it, and the waiting sequence watches it.
 */
#include "brenic/privacy/privacy_notice_manager.h"

#include "brenic/core/config/developer_data.h"
#include "brenic/core/config/resource_data.h"
#include "brenic/core/coroutine_manager.h"
#include "brenic/privacy/popups/popup_tools.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::Privacy {
namespace {

struct NoticeState {
    Ref<SceneObject> infoPopup;
};

Ref<SceneObject>& InfoPopup() { return Static<NoticeState>().infoPopup; }

Sequence Ask(bool forced) {
    if (PrivacyNoticeManager::InfoPopupSeen() && !forced) co_return;
    PrivacyNoticeManager::OpenPopup();
    co_await WaitUntil([] { return !InfoPopup(); });
}

}  // namespace

SequenceHandle PrivacyNoticeManager::AskConsentAsync(bool forced) { return CoroutineManager::Invoke(Ask(forced)); }

void PrivacyNoticeManager::OpenPopup() {
    // Keeps a second request from stacking another notice; it waits for the one that is open.
    if (InfoPopup()) return;
    InfoPopup() =
        Internal::CreatePopup(DeveloperData::Instance().CustomPrivacyPopup, ResourceData::Instance().PrivacyPopup);
}

void PrivacyNoticeManager::ClosePopup() {
    // Has to come before DismissPopup, which clears the reference tested here. Without an open
    // notice nothing is marked as seen.
    if (InfoPopup()) SetInfoPopupSeen(true);
    Internal::DismissPopup(InfoPopup());
}

bool PrivacyNoticeManager::InfoPopupSeen() { return Prefs::GetInt(INFO_POPUP_SEEN_KEY) == 1; }
void PrivacyNoticeManager::SetInfoPopupSeen(bool seen) { Prefs::SetInt(INFO_POPUP_SEEN_KEY, seen ? 1 : 0); }

}  // namespace Kleb::Brenic::Privacy
