#pragma once

#include "brenic/data/analytics/base_analytics_manager.h"

namespace Kleb::Brenic::Data {

/// The analytics provider. It queues everything until FirebaseSDK has started, and lets through only the user
/// properties that remote configuration lists.
class FirebaseAnalyticsManager : public GameData::Internal::BaseAnalyticsManager {
public:
    void SetUserProperty(Text name, Text value) override;
    void SetUserId(Text userId) override;
    void SetCustomKey(Text key, Text value) override;
    void LogException(Text exception) override;
    void CrashlyticsLog(Text message) override;
    void LogEvent(Text name, const std::optional<GameData::EventParams>& params) override;
    std::string GetServiceLog() const override;
    std::string GetAppId() const override;
    void LogAdImpressionEvent(Text platform, Text source, Text adUnitName, Text format, std::optional<double> value,
                              Text currency) override;

private:
    void InitInternal() override;
    void ClearUserProperty(Text name);
    GameData::EventParams WithAttachedProperties(Text eventName, GameData::EventParams params);
};

}  // namespace Kleb::Brenic::Data
