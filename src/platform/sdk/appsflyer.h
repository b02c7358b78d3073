#pragma once

#include <optional>
#include <string>

#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"
#include "platform/provider.h"

namespace Platform {

/// The attribution SDK, which tells what campaign brought the user. It belongs to the main thread.
class AppsFlyerSdk : public Provided<AppsFlyerSdk> {
public:
    /// Values may be null.
    using Dictionary = OrderedMap<std::string, std::optional<std::string>>;

    /// The component that gets the SDK's answers.
    class Receiver : public Component {
    public:
        virtual void onConversionDataSuccess(const std::string& text) = 0;
        virtual void onConversionDataFail(const std::string& text) = 0;
        virtual void onAppOpenAttribution(const std::string& text) = 0;
        virtual void onAppOpenAttributionFailure(const std::string& text) = 0;
    };

    struct AdRevenueData {
        std::string monetizationNetwork;
        int mediationNetwork = 0;
        std::string currency;
        double revenue = 0;
    };

    virtual void SetHost(const std::string& prefix, const std::string& name) = 0;
    virtual void SetIsDebug(bool isDebug) = 0;
    virtual void InitSdk(const std::string& devKey, const std::string& appleAppId, Receiver* receiver) = 0;
    virtual void EnableTcfDataCollection(bool enabled) = 0;
    virtual void SetOutOfStore(const std::string& source) = 0;
    virtual void WaitForTrackingAuthorization(int timeoutSeconds) = 0;
    virtual std::string GetInstallId() = 0;
    /// Nothing leaves the device before this.
    virtual void StartSdk() = 0;

    virtual void SendEvent(const std::string& name, const std::optional<Dictionary>& values) = 0;
    virtual void LogAdRevenue(const AdRevenueData& data, const OrderedMap<std::string, std::string>& extras) = 0;
    /// Prints only in debug mode.
    virtual void DebugLog(const std::string& method, const std::string& text) = 0;
    /// Nothing when the text is no dictionary.
    virtual std::optional<Dictionary> CallbackStringToDictionary(const std::string& text) = 0;
};

}  // namespace Platform
