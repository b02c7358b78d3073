#pragma once

#include "brenic/data/remote_config/base_remote_config_manager.h"

namespace Kleb::Brenic::Data {

/// Stands in when the build has no remote-configuration SDK: values come from the cache and the defaults.
class RemoteConfigManagerPlaceholder : public GameData::Internal::BaseRemoteConfigManager {
public:
    void Init() override { FetchStatus = false; }
    void Fetch() override {}

private:
    std::string GetValueInternal(std::string_view key) const override { return GetDefaultValue(key).value_or(""); }
    std::string SerializeLastFetchedValues() const override {
        return GameData::Internal::SerializeValues(_lastFetched);
    }
    void PeriodicFetch(bool) override {}
};

}  // namespace Kleb::Brenic::Data
