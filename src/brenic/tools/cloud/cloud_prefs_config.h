#pragma once

#include <string>
#include <vector>

#include "brenic/brenic.h"
#include "engine/core/enum_names.h"
#include "engine/core/ordered_map.h"

namespace Kleb::Brenic {
class JsonFields;
}

namespace Kleb::Brenic::Tools::Cloud {

enum class DataType { String = 0, Int = 1, Float = 2 };
ENGINE_ENUM_NAMES(DataType, String, Int, Float)

/// A change of a Primary key may be sent sooner.
enum class UpdatePriority { Secondary = 0, Primary = 1 };
ENGINE_ENUM_NAMES(UpdatePriority, Secondary, Primary)

/// Latest and First both take the server's value. A First key is not sent again once the item service holds it.
enum class ComparisonType { Higher = 0, Lower = 1, Latest = 2, First = 3 };
ENGINE_ENUM_NAMES(ComparisonType, Higher, Lower, Latest, First)

struct KeyConfig {
    DataType dataType = DataType::String;
    UpdatePriority updatePriority = UpdatePriority::Secondary;

    void DescribeJson(JsonFields& fields);
};

struct KeyComparisonInfo {
    std::string key;
    ComparisonType comparisonType = ComparisonType::Higher;

    void DescribeJson(JsonFields& fields);
};

using KeyConfigDict = OrderedMap<std::string, KeyConfig>;

/// The application's own keys for cloud save, from CloudPrefsConfig.json.
struct CloudPrefsConfig {
    bool IsActive = false;
    KeyConfigDict TrackedKeys;
    /// The first of these keys that differs decides whether the cloud's set replaces the device's.
    std::vector<KeyComparisonInfo> SelectionRules;
    /// These keys are merged one by one, whichever set wins.
    std::vector<KeyComparisonInfo> CombinationRules;

    static CloudPrefsConfig& Instance();
    void DescribeJson(JsonFields& fields);
};

/// The remote record "BRX_user_data_config".
struct UserDataConfig {
    bool dbActive = false;
    /// Keeps the data in the HTTP item service instead of the platform's cloud.
    bool serverSave = false;
    std::string apiUrl = DeploymentUrl();
    /// Minutes since the cloud copy last changed.
    int primaryCooldown = 10;
    int secondaryCooldown = 300;
    int daysBeforeInitialSync = 2;

    static std::string DeploymentUrl();
    void DescribeJson(JsonFields& fields);
};

}  // namespace Kleb::Brenic::Tools::Cloud
