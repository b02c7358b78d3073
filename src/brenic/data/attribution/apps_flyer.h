#pragma once

#include "brenic/data/analytics/event_param.h"
#include "brenic/data/attribution/conversion_data.h"
#include "brenic/monetization/ad_types.h"
#include "engine/core/delegate.h"
#include "engine/core/ordered_map.h"

namespace Kleb::Brenic::GameData {

/// Attribution: tells which campaign brought the user, and reports back what the user is worth. Events wait until
/// EarlyInit, and the SDK itself starts only with Init, after consent.
class AppsFlyer {
public:
    using ConversionListener = Delegate<const GameData::ConversionData&>;
    using Dictionary = OrderedMap<std::string, std::optional<std::string>>;
    using ExtraParams = OrderedMap<std::string, std::string>;

    static void EarlyInit();
    static void Init();
    static std::string GetInstallID();

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const EventParams& params);
    /// Neither queued nor sampled, and sent by debug builds too.
    static void LogAdRevenue(const std::string& adNetwork, Monetization::Mediations mediation, double revenue,
                             const std::string& currency, const ExtraParams& extraParams = {});

    /// Called once: now when conversion data is stored, or else when it arrives.
    static void AddConversionListener(ConversionListener listener);
    static void RemoveConversionListener(const ConversionListener& listener);
    static GameData::ConversionData ConversionData();
    /// Takes what the SDK reported.
    static void SetConversionData(const std::optional<Dictionary>& reported);

    // The stored JSON.
    static void SetConversionData(const std::string& json);
    static std::string GetConversionData();
    static bool HasConversionData();
};

}  // namespace Kleb::Brenic::GameData
