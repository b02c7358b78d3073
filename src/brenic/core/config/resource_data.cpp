/*
 * Loads the framework's template names and build flags from a JSON asset, adds its built-in text
 * tables, and settles which store the application belongs to.
 */
#include "brenic/core/config/resource_data.h"

#include "brenic/core/config/asset.h"
#include "brenic/tools/device/native_data.h"

namespace Kleb::Brenic::Core {

ResourceData& ResourceData::Instance() {
    // InternalLocalizationData is absent from DescribeJson, so the tables have to be attached
    // here.
    return LoadAsset<ResourceData>(
        "ResourceData", [](ResourceData& data) { data.InternalLocalizationData = FindTextTables("framework_texts"); });
}

Store ResourceData::GetStore() {
    // A store set in the data wins: Samsung is returned without consulting the device. Unknown
    // stands for no choice, and then the answer depends on the installation.
    return Instance().BuildStore == Store::Unknown ? Tools::NativeData::InstallSource() : Instance().BuildStore;
}

void ResourceData::DescribeJson(JsonFields& fields) {
    fields("BrenicVersion", BrenicVersion);
    fields("BrenicEdition", BrenicEdition);
    fields("AdminPanel", AdminPanel);
    fields("AdminPanelButton", AdminPanelButton);
    fields("ScreenShotButton", ScreenShotButton);
    fields("HeaderArea", HeaderArea);
    fields("LoadingBlocker", LoadingBlocker);
    fields("Canvas", Canvas);
    fields("SafeArea", SafeArea);
    fields("BannerArea", BannerArea);
    fields("ForceUpdateImmediate", ForceUpdateImmediate);
    fields("PrivacyPanel", PrivacyPanel);
    fields("PrivacyPopup", PrivacyPopup);
    fields("PreATTPopups", PreATTPopups);
    fields("FaqPanel", FaqPanel);
    fields("BuildStore", BuildStore);
    fields("AdsAvailable", AdsAvailable);
    fields("AnalyticsAvailable", AnalyticsAvailable);
    fields("AppIconData", AppIconData);
}

}  // namespace Kleb::Brenic::Core
