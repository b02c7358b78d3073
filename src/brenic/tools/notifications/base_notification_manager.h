#pragma once

#include <map>
#include <set>
#include <string>

#include "brenic/brenic.h"
#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/time/date_time.h"

namespace Engine {
struct Bitmap;
}

namespace Kleb::Brenic::Tools {

enum class NotificationStatus { Declined = 0, Undetermined = 1, Accepted = 2 };
ENGINE_ENUM_NAMES(NotificationStatus, Declined, Undetermined, Accepted)

namespace Internal {

/// The platform's side of NotificationManager.
class BaseNotificationManager {
public:
    /// The tag of the lines about single notifications, which is not the short one.
    static constexpr const char* kLogTag = "NOTIFICATION";

    struct Content {
        int uniqueId = 0;
        std::string title;
        std::string text;
        std::string intent;
        /// Needed only for the length of the call.
        const Bitmap* bigPicture = nullptr;
    };

    BaseNotificationManager();
    virtual ~BaseNotificationManager() = default;

    /// The remote switch as it was when the service was made.
    const bool Enabled;
    Event<NotificationStatus> OnNotificationStatusChanged;
    std::map<std::string, Event<>> IntentCallbackDictionary;
    /// The intents that have lately opened the application.
    std::set<std::string> SucceededIntentSet;

    virtual void Init() = 0;
    virtual void CancelDisplayed() = 0;
    virtual NotificationStatus GetPermissionStatus() = 0;
    virtual void CallAuthorizationPopup(Action callback) = 0;
    virtual void OpenSettings() = 0;
    virtual void Cancel(int uniqueId);

    void SendSingleNotification(const Content& content, DateTime fireTime);
    void SendRepeatingNotification(const Content& content, int repeatInterval, int deltaMinutes,
                                   int avgSessionStartMinute);
    /// Stops at the first index that has no file.
    void RemoveBigPictures();

protected:
    virtual void SendSingleNotificationInternal(const Content& content, DateTime fireTime) = 0;
    virtual void SendRepeatingNotificationInternal(const Content& content, int repeatInterval, int deltaMinutes,
                                                   int avgSessionStartMinute) = 0;
    /// The first name that has no file and is not being written.
    std::string GetBigPicturePath() const;
    void OnNotificationRequestCompleted(const Action& callback, NotificationStatus status);

    /// The ids that were handed out in this run and not cancelled.
    std::set<int> NotificationSet;
    std::set<std::string> _picturesBeingWritten;
};

class NotificationManagerPlaceholder : public BaseNotificationManager {
public:
    void Init() override {}
    void CancelDisplayed() override {}
    NotificationStatus GetPermissionStatus() override { return NotificationStatus::Accepted; }
    void CallAuthorizationPopup(Action) override {}
    void OpenSettings() override {}
    void Cancel(int) override {}

protected:
    void SendSingleNotificationInternal(const Content&, DateTime) override {}
    void SendRepeatingNotificationInternal(const Content&, int, int, int) override {}
};

}  // namespace Internal
}  // namespace Kleb::Brenic::Tools
