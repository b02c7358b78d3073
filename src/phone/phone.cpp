/*
 * Goes through the list of modules in two separate passes. The first declares each module's
 * settings and adds two fault settings for each of its services, so that values can be given; the
 * second runs the install steps in the order of the list. The list is built anew for each pass, so
 * nothing is carried from one to the other.
 */
#include "phone/phone.h"

#include "engine/runtime/application.h"
#include "phone/modules.h"

namespace Phone {
namespace {

// In the order of installing. The first two are what all others stand on.
std::vector<Module> Modules() {
    // clang-format off
    return {
        KitModule(),
        DeviceModule(),
        PermissionsModule(),
        ActivityModule(),
        IntentsModule(),
        AlertDialogsModule(),
        ShareSheetModule(),
        LocalNotificationsModule(),
        StoreServicesModule(),
        ReviewSheetModule(),
        GameServicesModule(),
        DevicePluginsModule(),
        BottomViewModule(), GameNotificationsModule(), HapticsModule(), VideoRecorderModule(),
        HelpCenterModule(),
        AnalyticsModule(),
        RemoteConfigModule(),
        AttributionModule(),
        SocialModule(),
        MediationModule(),
        PreBidModule(),
        ConsentPlatformModule(),
        AdvertisingIdModule(),
    };
    // clang-format on
}

}  // namespace

void DeclareSettings() {
    const auto isFault = Settings::OneOf({"none", "fail", "hang", "throw"});
    for (const Module& module : Modules()) {
        Settings::Declare(module.settings);
        for (const std::string& service : module.services) {
            // A service named "gallery" gets "fault.gallery", which is "none" by default, and
            // "fault.gallery." with a closing dot, which is for one call and is empty by default.
            Settings::Declare({{"fault." + service, "none", "none, fail, hang or throw", isFault},
                               {"fault." + service + ".", "", "none, fail, hang or throw, for one call", isFault}});
        }
    }
}

void Install() {
    for (const Module& module : Modules()) {
        // A module may have no install step.
        if (module.install) module.install();
    }
}

// The name may hold folders: "gallery/cat.png" ends up as "phone/gallery/cat.png" under the data
// folder.
std::string StoragePath(const std::string& name) { return Paths::Get().data + "/phone/" + name; }

}  // namespace Phone
