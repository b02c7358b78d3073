/*
 * Plays the part of the game's notification module. Java calls put alarms into a JSON document,
 * and a check at the end of each frame fires those that are due, which moves them to the displayed
 * ones or plans their next showing. Every change is saved to disk, so alarms outlast the process,
 * and saving also works out when the next one is due. Apart from this, a setting tells the launch
 * intent which notification started the game.
 */
#include "phone/plugins/game_notifications.h"

#include <algorithm>
#include <limits>

#include "engine/core/format.h"
#include "engine/runtime/application.h"
#include "engine/time/date_time.h"
#include "phone/kit/json_file.h"
#include "phone/kit/permissions.h"
#include "phone/modules.h"

namespace Phone {
namespace {

constexpr Service kService("game_notifications");
constexpr const char* kClass = "com.plix.notificationmodule.notificationClass";
constexpr const char* kOpened = "game_notifications.opened";

// Counts from a fixed date and not from the start of the process, so stored fire times still hold
// in the next run.
double Now() { return (DateTime::UtcNow() - DateTime::UnixEpoch()).TotalSeconds(); }

/// The alarms of the game's own notification module, and what they have posted, by id in "game_notifications.json".
/// Alarms that came due while the game was not running go off when the phone is next installed.
class Alarms {
public:
    // The arguments go by position. The fourth is a delay in seconds from now, and the showings
    // left are the fifth less the sixth, so 5 and 2 leave 3. The ninth is not stored. The id is
    // the key, so scheduling an id again replaces its earlier alarm.
    void Schedule(const JavaArgs& args) {
        const auto number = [&](std::size_t i) { return args.at(i).As<int>(); };
        const auto text = [&](std::size_t i) { return args.at(i).As<std::string>(); };
        const Json entry = {{"id", number(0)},
                            {"title", text(1)},
                            {"content", text(2)},
                            {"fireTime", Now() + number(3)},
                            {"showingsLeft", number(4) - number(5)},
                            {"repeatSeconds", number(6)},
                            {"channel", text(7)},
                            {"smallIcon", text(9)},
                            {"largeIcon", text(10)},
                            {"bigPicture", text(11)}};
        _store["scheduled"][ToText(number(0))] = entry;
        Save();
    }

    // Takes back both the waiting alarm and the posted notification of each id. An id that is in
    // neither place changes nothing.
    void Cancel(const std::vector<int>& ids) {
        for (const int id : ids) {
            _store["scheduled"].erase(ToText(id));
            _store["displayed"].erase(ToText(id));
        }
        Save();
    }

    void FireDue() {
        // Asked every frame, so the alarms are only read once the soonest of them is due.
        if (Now() < _soonest) return;
        // The due entries are copied out first, because Fire erases from and adds to the very
        // object this loop walks through.
        std::vector<Json> due;
        for (const Json& entry : _store["scheduled"]) {
            if (entry.value("fireTime", 0.0) <= Now()) due.push_back(entry);
        }
        for (Json& entry : due) Fire(std::move(entry));
        if (!due.empty()) Save();
    }

private:
    static std::string Path() { return StoragePath("game_notifications.json"); }
    // A part that the file lacks becomes an empty object, so Soonest can count on finding
    // "scheduled".
    static Json Load() {
        const Json stored = ReadJsonFile(Path());
        return {{"scheduled", stored.value("scheduled", Json::object())},
                {"displayed", stored.value("displayed", Json::object())}};
    }
    /// Every change to the alarms ends here.
    void Save() {
        _soonest = Soonest(_store);
        WriteJsonFile(Path(), _store);
    }
    /// When the first alarm is due. An entry that FireDue cannot read makes that now, so that it goes on reading them.
    static double Soonest(const Json& store) {
        // With nothing scheduled the answer stays infinite, and FireDue turns back at its first
        // line. An entry without a fire time counts as 0 and is due at once.
        constexpr double kNever = std::numeric_limits<double>::infinity();
        double soonest = kNever;
        for (const Json& entry : store.at("scheduled")) {
            const bool readable = entry.is_object() && (!entry.contains("fireTime") || entry["fireTime"].is_number());
            soonest = std::min(soonest, readable ? entry.value("fireTime", 0.0) : -kNever);
        }
        return soonest;
    }

    // Without the permission nothing is displayed, yet the showing is used up all the same. An
    // entry that does not say how many showings are left counts as having one, so it fires once
    // and is gone.
    void Fire(Json entry) {
        const std::string id = ToText(entry.value("id", 0));
        if (NotificationPermission::Current() == NotificationPermission::State::Granted) {
            _store["displayed"][id] = entry;
            kService.Record("displayed", entry);
        }
        _store["scheduled"].erase(id);
        if (const int left = entry.value("showingsLeft", 1) - 1; left > 0) {
            entry["showingsLeft"] = left;
            // The next time is counted from the planned one and not from now, so repeats do not
            // drift. An alarm planned for 100 with 3 showings, 60 seconds apart, and first checked
            // at 250 fires for 100, 160 and 220 in three frames running.
            entry["fireTime"] = entry.value("fireTime", 0.0) + entry.value("repeatSeconds", 0);
            _store["scheduled"][id] = entry;
        }
    }

    Json _store = Load();
    // Worked out from _store, so it has to be declared after it.
    double _soonest = Soonest(_store);
};

void RegisterClass() {
    const JavaObject module =
        JavaStub(kService, kClass)
            .Accepts({"CreateNotificationChannel"})
            .Method("ScheduleNotification", [](const JavaArgs& args) { Static<Alarms>().Schedule(args); })
            .Method("CancelAllNotifications",
                    [](const JavaArgs& args) { Static<Alarms>().Cancel(args.at(0).As<std::vector<int>>()); })
            .Object();
    JavaStub(kService, kClass).Returns("instance", module).Register();
    Application::FrameEnded() += [] { Static<Alarms>().FireDue(); };
}

// Both intent methods ask here, so they agree: when the name is another one or the setting is not
// a number, hasExtra is false and getIntExtra returns the default its caller passed.
std::optional<int> IntExtra(const JavaValue& name) {
    return name.As<std::string>() == "notification_id" ? ParseInt(Settings::Get(kOpened)) : std::nullopt;
}

}  // namespace

JavaObject LaunchIntent() {
    return JavaStub(kService, "android.content.Intent")
        .Method("hasExtra", [](const JavaArgs& args) { return IntExtra(args.at(0)).has_value(); })
        .Method("getIntExtra", [](const JavaArgs& args) { return IntExtra(args.at(0)).value_or(args.at(1).As<int>()); })
        .Object();
}

Module GameNotificationsModule() {
    const auto isId = [](std::string_view text) { return text.empty() || ParseInt(text); };
    return {.services = {"game_notifications"},
            .settings = {{kOpened, "", "the id of the game's notification that started it, such as 100800", isId}},
            .install = RegisterClass};
}

}  // namespace Phone
