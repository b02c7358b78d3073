#pragma once

#include <optional>
#include <string>

#include "brenic/brenic.h"

namespace Kleb::Brenic {
class JsonFields;
}

namespace Kleb::Brenic::GameData {

/// Where this installation came from. What is unknown is left out of the stored JSON.
struct ConversionData {
    using Field = std::optional<std::string>;

    Field ReferrerID;
    Field CampaignName;
    Field MediaSource;
    Field SiteId;
    Field RetargetingType;
    Field Agency;
    Field AFStatus;
    Field InstallTime;
    Field ClickTime;
    double CPI = 0;
    Field Channel;

    void DescribeJson(JsonFields& fields);
};

}  // namespace Kleb::Brenic::GameData
