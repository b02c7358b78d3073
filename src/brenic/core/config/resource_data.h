#pragma once

#include <string>
#include <vector>

#include "brenic/core/config/store.h"
#include "brenic/core/localization/text_table.h"

namespace Kleb::Brenic {
class JsonFields;
}

namespace Kleb::Brenic::Core {

/// From an application's name to that of its sprite.
using AppIconData = StrStrDict;

/// The framework's own resources, from ResourceData.json.
struct ResourceData {
    int BrenicVersion = 0;
    int BrenicEdition = 0;

    // Names for Templates::Instantiate.
    std::string AdminPanel;
    std::string AdminPanelButton;
    std::string ScreenShotButton;
    std::string HeaderArea;
    std::string LoadingBlocker;
    std::string Canvas;
    std::string SafeArea;
    std::string BannerArea;
    std::string ForceUpdateImmediate;
    std::string PrivacyPanel;
    std::string PrivacyPopup;
    std::vector<std::string> PreATTPopups;
    std::string FaqPanel;

    Store BuildStore = Store::Unknown;
    bool AdsAvailable = true;
    bool AnalyticsAvailable = true;
    Core::InternalLocalizationData InternalLocalizationData;
    Core::AppIconData AppIconData;

    /// Throws when the resource is missing.
    static ResourceData& Instance();
    /// The store that the build was made for, or else the one that installed it.
    static Store GetStore();
    static bool IsAdsAvailable() { return Instance().AdsAvailable; }
    static bool IsAnalyticsAvailable() { return Instance().AnalyticsAvailable; }

    void DescribeJson(JsonFields& fields);
};

}  // namespace Kleb::Brenic::Core
