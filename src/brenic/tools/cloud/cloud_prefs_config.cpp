/*
 * Maps the cloud save settings to JSON fields, both for the rules bundled with the application and
 * for the remote record, and gives access to the bundled ones.
 */
#include "brenic/tools/cloud/cloud_prefs_config.h"

#include "brenic/core/json/brenic_json.h"
#include "engine/assets/resources.h"
#include "platform/deployment.h"

namespace Kleb::Brenic::Tools::Cloud {

void KeyConfig::DescribeJson(JsonFields& fields) {
    fields("dataType", dataType);
    fields("updatePriority", updatePriority);
}

void KeyComparisonInfo::DescribeJson(JsonFields& fields) {
    fields("key", key);
    fields("comparisonType", comparisonType);
}

CloudPrefsConfig& CloudPrefsConfig::Instance() {
    struct Loaded {
        // The bundled text has to parse, since no default configuration stands in for it. Instance
        // hands out a reference that can be written through, so its callers share any change.
        CloudPrefsConfig config =
            BrenicJson::Deserialize<CloudPrefsConfig>(Resources::LoadText("CloudPrefsConfig.json")).value();
    };
    return Static<Loaded>().config;
}

void CloudPrefsConfig::DescribeJson(JsonFields& fields) {
    fields("IsActive", IsActive);
    fields("TrackedKeys", TrackedKeys);
    fields("SelectionRules", SelectionRules);
    fields("CombinationRules", CombinationRules);
}

// Gives apiUrl its starting value whenever a UserDataConfig is made with its defaults.
std::string UserDataConfig::DeploymentUrl() { return Platform::Deployment::Get().cloudSaveUrl; }

// Each setting goes by two names, so apiUrl may also arrive as api_url.
void UserDataConfig::DescribeJson(JsonFields& fields) {
    fields("dbActive", dbActive, JsonAlias{"db_active"});
    fields("serverSave", serverSave, JsonAlias{"server_save"});
    fields("apiUrl", apiUrl, JsonAlias{"api_url"});
    fields("primaryCooldown", primaryCooldown, JsonAlias{"primary_cooldown"});
    fields("secondaryCooldown", secondaryCooldown, JsonAlias{"secondary_cooldown"});
    fields("daysBeforeInitialSync", daysBeforeInitialSync, JsonAlias{"days_before_initial_sync"});
}

}  // namespace Kleb::Brenic::Tools::Cloud
