/*
 * Loads the developer's switches from their JSON asset and joins them with localization tables,
 * which come from a separate search.
 */
#include "brenic/core/config/developer_data.h"

#include "brenic/core/config/asset.h"

namespace Kleb::Brenic::Core {

DeveloperData& DeveloperData::Instance() {
    // DescribeJson leaves LocalizationData out, so this function is what fills it; without it the
    // switches would load but the text tables would stay empty.
    return LoadAsset<DeveloperData>(
        "DeveloperData", [](DeveloperData& data) { data.LocalizationData = FindTextTables("localization"); });
}

void DeveloperData::UserIdentificationManualSettings::DescribeJson(JsonFields& fields) { fields("Android", Android); }

void DeveloperData::DescribeJson(JsonFields& fields) {
    fields("CustomAdminPanel", CustomAdminPanel);
    fields("CustomPrivacyTemplate", CustomPrivacyTemplate);
    fields("CustomPrivacyPopup", CustomPrivacyPopup);
    fields("PreATTPopupActive", PreATTPopupActive);
    fields("CustomPreATTPopups", CustomPreATTPopups);
    fields("CustomUpdateTemplate", CustomUpdateTemplate);
    fields("DateTimeAPIAutoRequest", DateTimeAPIAutoRequest);
    fields("AutoLocalization", AutoLocalization);
    fields("AssetBundleManagerActive", AssetBundleManagerActive);
    fields("AssetBundleHash", AssetBundleHash);
    // A nested record, read through its own DescribeJson.
    fields("UserIdentificationManual", UserIdentificationManual);
}

}  // namespace Kleb::Brenic::Core
