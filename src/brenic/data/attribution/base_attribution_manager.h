/*
 * Sets out what the AppsFlyer facade asks of a provider, and holds the conversion state that the
 * two share.
 */
#pragma once

#include "brenic/data/attribution/apps_flyer.h"
#include "engine/core/event.h"

namespace Kleb::Brenic::GameData::Internal {

/// The provider behind AppsFlyer.
class BaseAttributionManager {
public:
    using Text = const std::string&;
    // HasConversionData tests for this key, so renaming it makes existing installations count as
    // having no data.
    static constexpr std::string_view BRX_CONVERSION_DATA = "BRX.Appsflyer.Conversion";

    Event<const ConversionData&> OnConversionDataReceived;
    std::optional<ConversionData> cachedConversionData;

    // ChooseProvider owns the provider through a pointer to this base, so deleting it needs a
    // virtual destructor.
    virtual ~BaseAttributionManager() = default;
    virtual void EarlyInit() = 0;
    virtual void Init() = 0;
    virtual std::string GetInstallID() = 0;
    virtual void SetConversionData(const std::optional<AppsFlyer::Dictionary>& reported) = 0;
    virtual void LogEvent(Text name, const std::optional<EventParams>& params) = 0;
    virtual void LogAdRevenue(Text adNetwork, Monetization::Mediations mediation, double revenue, Text currency,
                              const AppsFlyer::ExtraParams& extraParams) = 0;
};

}  // namespace Kleb::Brenic::GameData::Internal
