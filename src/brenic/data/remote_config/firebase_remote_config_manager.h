#pragma once

#include "brenic/data/remote_config/base_remote_config_manager.h"

namespace Kleb::Brenic::Data {

/// Fetches remote values once at start-up, and again when the application goes to the background and they are old.
class FirebaseRemoteConfigManager : public GameData::Internal::BaseRemoteConfigManager {
public:
    void Init() override;
    void Fetch() override;

private:
    std::string GetValueInternal(std::string_view key) const override;
    std::string SerializeLastFetchedValues() const override;
    void PeriodicFetch(bool paused) override;

    void OnFetchEnded();
    static bool IsRefetchDue();
};

}  // namespace Kleb::Brenic::Data
