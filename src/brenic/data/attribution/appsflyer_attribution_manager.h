/*
 * Declares the provider that talks to the SDK, with the state that lets callers log events before
 * the SDK is set up.
 */
#pragma once

#include "brenic/data/attribution/base_attribution_manager.h"

namespace Kleb::Brenic::Data {

/// The attribution provider.
class AppsflyerAttributionManager : public GameData::Internal::BaseAttributionManager {
public:
    void EarlyInit() override;
    void Init() override;
    std::string GetInstallID() override;
    void SetConversionData(const std::optional<GameData::AppsFlyer::Dictionary>& reported) override;
    void LogEvent(Text name, const std::optional<GameData::EventParams>& params) override;
    void LogAdRevenue(Text adNetwork, Monetization::Mediations mediation, double revenue, Text currency,
                      const GameData::AppsFlyer::ExtraParams& extraParams) override;

private:
    void SubmitQueuedObjects();

    bool _isInitialized = false;
    // In order of arrival and in memory only, so the queue does not outlast the process. An event
    // without parameters keeps that apart from an empty list.
    std::vector<std::pair<std::string, std::optional<GameData::EventParams>>> _eventQueue;
};

}  // namespace Kleb::Brenic::Data
