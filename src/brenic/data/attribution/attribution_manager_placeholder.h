/*
 * Answers the provider's calls without an SDK: the install ID is empty and an event ends as a log
 * line. It does not raise OnConversionDataReceived, so listeners that wait for it are not called.
 */
#pragma once

#include "brenic/core/log.h"
#include "brenic/data/attribution/base_attribution_manager.h"

namespace Kleb::Brenic::Data {

/// Stands in when the build has no attribution SDK.
class AttributionManagerPlaceholder : public GameData::Internal::BaseAttributionManager {
public:
    void EarlyInit() override {}
    void Init() override {}
    std::string GetInstallID() override { return ""; }
    void SetConversionData(const std::optional<GameData::AppsFlyer::Dictionary>&) override {
        // Makes the next AppsFlyer::ConversionData call read the stored JSON again.
        cachedConversionData.reset();
    }

    void LogEvent(Text name, const std::optional<GameData::EventParams>&) override {
        Log::Info(Tag::DATA, "Cannot log " + name + " event to attribution SDK. Reason: Placeholder");
    }

    void LogAdRevenue(Text, Monetization::Mediations, double, Text, const GameData::AppsFlyer::ExtraParams&) override {
        LogEvent("AdRevenue", std::nullopt);
    }
};

}  // namespace Kleb::Brenic::Data
