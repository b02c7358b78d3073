#pragma once

#include <string>
#include <vector>

#include "brenic/core/localization/text_table.h"

namespace Kleb::Brenic {
class JsonFields;
}

namespace Kleb::Brenic::Core {

/// The switches of the application's developer, from DeveloperData.json. A Custom field names a template that replaces
/// or extends the framework's own; "" is none.
struct DeveloperData {
    struct UserIdentificationManualSettings {
        bool Android = false;

        void DescribeJson(JsonFields& fields);
    };

    std::string CustomAdminPanel;
    std::string CustomPrivacyTemplate;
    std::string CustomPrivacyPopup;
    bool PreATTPopupActive = false;
    std::vector<std::string> CustomPreATTPopups;
    std::string CustomUpdateTemplate;
    bool DateTimeAPIAutoRequest = true;
    Core::LocalizationData LocalizationData;
    bool AutoLocalization = true;
    bool AssetBundleManagerActive = false;
    std::string AssetBundleHash;
    UserIdentificationManualSettings UserIdentificationManual;

    /// Throws when the resource is missing.
    static DeveloperData& Instance();

    void DescribeJson(JsonFields& fields);
};

}  // namespace Kleb::Brenic::Core
