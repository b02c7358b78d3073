#pragma once

#include "brenic/brenic.h"
#include "engine/time/sequence.h"

namespace Kleb::Brenic::Privacy {

/// A build without ads needs no consent, and shows a notice with a link to the privacy policy instead, once.
class PrivacyNoticeManager {
public:
    static constexpr const char* INFO_POPUP_SEEN_KEY = "BRX.Privacy.InfoPopupSeen";

    /// Ends when the notice is gone. A forced request shows it although it has been seen.
    static SequenceHandle AskConsentAsync(bool forced);
    static void OpenPopup();
    /// Only this makes the notice count as seen.
    static void ClosePopup();

    static bool InfoPopupSeen();
    static void SetInfoPopupSeen(bool seen);
};

}  // namespace Kleb::Brenic::Privacy
