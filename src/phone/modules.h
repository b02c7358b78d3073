#pragma once

#include "phone/kit/module.h"

// The modules of the phone. Each has a file of its own, and is listed in phone.cpp.
namespace Phone {

// kit/
/// The UI thread and the Java runtime.
Module KitModule();
Module PermissionsModule();

// system/
Module DeviceModule();
Module ActivityModule();
Module IntentsModule();
Module AlertDialogsModule();
Module ShareSheetModule();
Module LocalNotificationsModule();

// store/
Module StoreServicesModule();
Module ReviewSheetModule();

// plugins/
Module GameServicesModule();
Module DevicePluginsModule();
Module BottomViewModule();
Module GameNotificationsModule();
Module HapticsModule();
Module VideoRecorderModule();

// help_center/
Module HelpCenterModule();

// ads/
Module MediationModule();
Module PreBidModule();
Module ConsentPlatformModule();
Module AdvertisingIdModule();

// sdk/
Module AnalyticsModule();
Module RemoteConfigModule();
Module AttributionModule();
Module SocialModule();

}  // namespace Phone
