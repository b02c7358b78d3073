#include "phone/kit/permissions.h"

#include "engine/core/format.h"
#include "engine/runtime/device.h"
#include "engine/storage/files.h"
#include "phone/kit/service.h"
#include "phone/kit/system_sheet.h"
#include "phone/modules.h"

namespace Phone {
namespace {

constexpr Service kPermissions("permissions");
constexpr const char* kSetting = "permission.notifications";

std::string AnswerPath() { return StoragePath("notification_permission.txt"); }

void Prompt(const std::function<void(bool)>& done) {
    const auto answer = [done](bool granted) -> Action {
        return [=] {
            Files::WriteText(AnswerPath(), granted ? "granted" : "denied");
            kPermissions.Record("answered", {{"granted", granted}});
            done(granted);
        };
    };
    SystemSheet::Show({.name = "PermissionPrompt",
                       .title = Format("Allow {} to send you notifications?", Device::Get().productName),
                       .buttons = {{"Allow", "Allow", answer(true)}, {"Deny", "Don't allow", answer(false)}},
                       .onBack = [done] { done(false); }});
}

}  // namespace

NotificationPermission::State NotificationPermission::Current() {
    std::string answer = Settings::Get(kSetting);
    if (answer == "ask" && Files::Exists(AnswerPath())) answer = Files::ReadText(AnswerPath());
    return answer == "granted" ? State::Granted : answer == "denied" ? State::Denied : State::NotAsked;
}

void NotificationPermission::Request(std::function<void(bool)> done) {
    kPermissions.Enter("request", {{"permission", "notifications"}});
    kPermissions.AnswerOnMainThread("request", [done = std::move(done)] {
        if (kPermissions.Fails("request")) return done(false);
        Current() == State::NotAsked ? Prompt(done) : done(Current() == State::Granted);
    });
}

Module PermissionsModule() {
    return {.services = {"permissions"},
            .settings = {{kSetting, "ask", "ask, granted or denied", Settings::OneOf({"ask", "granted", "denied"})}}};
}

}  // namespace Phone
