/*
 * Acts as the phone's notification center: it stores scheduled notifications, looks for due ones
 * at the end of each frame and displays them if permission allows. Calls that schedule or cancel
 * go through Change, which records them, can make them fail and saves only real differences.
 * Firing bypasses Change: Fire updates both collections, saves them itself and raises `received`
 * last.
 */
#include "platform/services/local_notifications.h"

#include "engine/core/format.h"
#include "engine/math/math.h"
#include "engine/runtime/application.h"
#include "phone/kit/json_file.h"
#include "phone/kit/permissions.h"
#include "phone/modules.h"

namespace Phone {
namespace {

constexpr Service kService("local_notifications");
// Send and Fire write times in this pattern and FireDue reads them back with it, to the second.
// After a change of pattern, entries already saved would no longer parse and so would not fire.
constexpr const char* kTimePattern = "yyyy-MM-dd HH:mm:ss";

/// Keeps "scheduled" and "displayed" notifications by id in "local_notifications.json".
class NotificationCenter : public LocalNotifications {
public:
    NotificationCenter() {
        // The handler holds a plain `this` and is not removed here, so the center must live as
        // long as frames keep ending.
        Application::FrameEnded() += [this] { FireDue(); };
    }

    void RegisterChannel(const NotificationChannel& channel) override {
        // A channel is only recorded; nothing is stored, and Send does not look it up.
        kService.Enter("RegisterChannel", {{"id", channel.id},
                                           {"name", channel.name},
                                           {"description", channel.description},
                                           {"importance", channel.importance},
                                           {"bypassDoNotDisturb", channel.canBypassDoNotDisturb},
                                           {"badge", channel.canShowBadge},
                                           {"lights", channel.enableLights},
                                           {"vibration", channel.enableVibration},
                                           {"vibrationPattern", channel.vibrationPattern},
                                           {"lockScreenVisibility", channel.lockScreenVisibility}});
    }

    void Send(int id, const LocalNotification& notification, const std::string& channelId) override {
        // The interval is stored in days, so twelve hours become 0.5, and 0 means that the
        // notification does not repeat.
        const Json entry = {{"id", id},
                            {"channel", channelId},
                            {"title", notification.title},
                            {"text", notification.text},
                            {"smallIcon", notification.smallIcon},
                            {"largeIcon", notification.largeIcon},
                            {"fireTime", notification.fireTime.ToText(kTimePattern)},
                            {"repeatDays", notification.repeatInterval.value_or(TimeSpan()).TotalDays()},
                            {"intent", notification.intentData},
                            {"bigPicture", notification.bigPicturePath}};
        // An id that is already scheduled has its entry replaced.
        Change("Send", entry, [&] { _scheduled[ToText(id)] = entry; });
    }

    void CancelScheduled(int id) override {
        Change("CancelScheduled", {{"id", id}}, [&] { _scheduled.erase(ToText(id)); });
    }
    void CancelAllScheduled() override {
        Change("CancelAllScheduled", Json::object(), [&] { _scheduled.clear(); });
    }
    void CancelAllDisplayed() override {
        Change("CancelAllDisplayed", Json::object(), [&] { _displayed.clear(); });
    }

    std::optional<std::string> LastIntent() override {
        if (!Settings::IsSet("local_notifications.opened")) return std::nullopt;
        return Settings::Get("local_notifications.opened");
    }

    PostPermission Permission() override {
        using enum NotificationPermission::State;
        // A settled answer takes precedence; the pending request matters only while the player has
        // not been asked.
        const auto state = NotificationPermission::Current();
        if (state != NotAsked) return state == Granted ? PostPermission::Allowed : PostPermission::Denied;
        return _request && !_request->IsDone() ? PostPermission::RequestPending : PostPermission::NotRequested;
    }

    Future<PostPermission> RequestPermission() override {
        // A second call during an open request gets the same future, so the player is not asked
        // twice at once.
        if (_request && !_request->IsDone()) return *_request;
        // The future is stored while the lambda is being built, before Request runs. Permission()
        // can therefore already report the request as pending, and the return below works even if
        // the answer comes at once.
        NotificationPermission::Request([request = _request.emplace()](bool granted) {
            request.Resolve(granted ? PostPermission::Allowed : PostPermission::Denied);
        });
        return *_request;
    }

private:
    static std::string Path() { return StoragePath("local_notifications.json"); }
    void Save() const { WriteJsonFile(Path(), {{"scheduled", _scheduled}, {"displayed", _displayed}}); }

    void Change(const char* call, const Json& args, const std::function<void()>& change) {
        kService.Enter(call, args);
        if (kService.Fails(call)) return;
        // Comparing with a copy avoids needless writes: cancelling an unknown id leaves both
        // collections equal and the file untouched.
        const auto before = std::pair(_scheduled, _displayed);
        change();
        if (before != std::pair(_scheduled, _displayed)) Save();
    }

    void FireDue() {
        if (_scheduled.empty()) return;
        const DateTime now = DateTime::Now();
        // The loop walks over a copy because Fire erases or edits entries of _scheduled on the
        // way.
        for (const Json& entry : Json(_scheduled)) {
            const auto fireTime = DateTime::ParseExact(entry.value("fireTime", ""), kTimePattern);
            // An entry whose time does not parse is skipped and stays scheduled.
            if (fireTime && *fireTime <= now) Fire(entry, *fireTime, now);
        }
    }

    void Fire(const Json& entry, DateTime fireTime, DateTime now) {
        const std::string id = ToText(entry.value("id", 0));
        if (const double days = entry.value("repeatDays", 0.0); days > 0) {
            // Counts the periods to the first time later than now, so missed ones are not made up
            // for. With a daily repeat due on Monday at 9:00 and now Wednesday at 10:00,
            // floor(2.04) + 1 = 3 moves it to Thursday at 9:00. If now equals the due time, the
            // result is 1.
            const double periods = std::floor((now - fireTime).TotalDays() / days) + 1;
            _scheduled[id]["fireTime"] = fireTime.AddDays(periods * days).ToText(kTimePattern);
        } else {
            _scheduled.erase(id);
        }
        // The schedule has already moved on at this point, so a notification that comes due
        // without permission is dropped rather than tried again.
        const bool isAllowed = Permission() == PostPermission::Allowed;
        // The entry is the loop's copy and keeps the time at which it was due, not the next one.
        if (isAllowed) _displayed[id] = entry;
        Save();
        if (!isAllowed) return;
        kService.Record("displayed", entry);
        // Raised after saving, so a handler that schedules or cancels starts from state that is
        // already on file.
        RaiseGuarded(received, entry.value("intent", ""));
    }

    // Members are initialized before the constructor's body subscribes FireDue, so saved
    // notifications are in place for the first check. Those that fell due in the meantime fire
    // then.
    Json _scheduled = ReadJsonFile(Path()).value("scheduled", Json::object());
    Json _displayed = ReadJsonFile(Path()).value("displayed", Json::object());
    std::optional<Future<PostPermission>> _request;
};

}  // namespace

Module LocalNotificationsModule() {
    return {.services = {"local_notifications"},
            .settings = {{"local_notifications.opened", "",
                          "the intent of a framework notification that started the game"}},
            .install = [] { LocalNotifications::Provide(std::make_unique<NotificationCenter>()); }};
}

}  // namespace Phone
