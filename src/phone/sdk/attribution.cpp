/*
 * Plays the part of the AppsFlyer SDK: calls are logged through one service, and answers are made
 * from settings and the device's identifier. InitSdk keeps the receiver, and StartSdk later hands
 * it the conversion data as JSON text, or a failure, on the main thread, so init has to come
 * before start. The module provides the SDK only when its setting is on.
 */
#include "engine/core/format.h"
#include "engine/core/ordered_json.h"
#include "engine/runtime/device.h"
#include "engine/storage/digest.h"
#include "phone/kit/service.h"
#include "phone/modules.h"
#include "platform/sdk/appsflyer.h"

namespace Phone {
namespace {

constexpr Service kService("attribution");
constexpr std::size_t kInstallIdLength = 20;
constexpr float kConversionDelay = 0.5f;

// Reads the setting at each call, so the campaign counts as it stands when the answer goes out. A
// campaign of "spring" gives "Non-organic" with that name; an empty one gives "Organic" with a
// campaign key that is present but null.
Json ConversionOfThisInstall() {
    const std::string campaign = Settings::Get("attribution.campaign");
    if (campaign.empty()) return {{"af_status", "Organic"}, {"campaign", nullptr}};
    return {{"af_status", "Non-organic"}, {"campaign", campaign}, {"media_source", "local_ads"}, {"af_cpi", "0.42"}};
}

class SimulatedAttribution : public AppsFlyerSdk {
public:
    void SetHost(const std::string& prefix, const std::string& name) override {
        kService.Enter("setHost", {{"prefix", prefix}, {"name", name}});
    }

    void SetIsDebug(bool isDebug) override {
        kService.Enter("setIsDebug", {{"debug", isDebug}});
        _isDebug = isDebug;
    }

    void InitSdk(const std::string& devKey, const std::string& appleAppId, Receiver* receiver) override {
        kService.Enter("init", {{"dev_key", devKey}, {"app_id", appleAppId}});
        _receiver = receiver;
    }

    void EnableTcfDataCollection(bool enabled) override {
        kService.Enter("enableTcfDataCollection", {{"enabled", enabled}});
    }
    void SetOutOfStore(const std::string& source) override { kService.Enter("setOutOfStore", {{"source", source}}); }
    void WaitForTrackingAuthorization(int timeoutSeconds) override {
        kService.Enter("waitForTrackingAuthorization", {{"timeout", timeoutSeconds}});
    }

    std::string GetInstallId() override {
        kService.Enter("getInstallId");
        if (kService.Fails("getInstallId")) return "";
        // The id follows from the device's identifier alone, so it stays the same for as long as
        // that does.
        return Sha256("attribution" + Device::Get().uniqueIdentifier).substr(0, kInstallIdLength);
    }

    void StartSdk() override {
        kService.Enter("start");
        // Holds its own copy of the receiver, so a later InitSdk does not change who gets this
        // answer. Without a receiver nobody is told.
        const auto answer = [receiver = _receiver] {
            if (!receiver) return;
            // Checked when the answer runs, not when start is called: a device that goes offline
            // during the delay gets the failure.
            if (kService.Fails("start") || !Device::Get().IsOnline())
                return receiver->onConversionDataFail("No answer");
            // The replace handler swaps invalid UTF-8 in the campaign for a replacement character,
            // where the default one would throw.
            receiver->onConversionDataSuccess(
                ConversionOfThisInstall().dump(-1, ' ', false, Json::error_handler_t::replace));
        };
        kService.AnswerOnMainThread("start", answer, kConversionDelay);
    }

    void SendEvent(const std::string& name, const std::optional<Dictionary>& values) override {
        Json params;
        // Without values params stays JSON null, not an empty object; a key without a value is
        // logged as null.
        for (const auto& [key, value] : values.value_or(Dictionary())) params[key] = value ? Json(*value) : Json();
        kService.Enter("sendEvent", {{"name", name}, {"params", params}});
    }

    void LogAdRevenue(const AdRevenueData& data, const OrderedMap<std::string, std::string>& extras) override {
        // Made an object at once, so that no extras are logged as an empty object and not as null.
        Json params = Json::object();
        for (const auto& [key, value] : extras) params[key] = value;
        kService.Enter("logAdRevenue", {{"network", data.monetizationNetwork},
                                        {"mediation", data.mediationNetwork},
                                        {"currency", data.currency},
                                        {"revenue", data.revenue},
                                        {"params", params}});
    }

    void DebugLog(const std::string& method, const std::string& text) override {
        if (_isDebug) Console::Log(Format("Attribution: {} called with {}", method, text));
    }

    std::optional<Dictionary> CallbackStringToDictionary(const std::string& text) override {
        const Json json = ParseOrderedJson(text);
        if (!json.is_object()) return std::nullopt;
        Dictionary dictionary;
        for (const auto& [key, value] : json.items()) {
            // Creating the entry before the null test keeps the key of a null member, with no
            // value. Texts are taken bare and other values as their JSON, so the number 0.42 and
            // the text "0.42" read alike.
            auto& entry = dictionary[key];
            if (!value.is_null()) entry = value.is_string() ? value.get<std::string>() : value.dump();
        }
        return dictionary;
    }

private:
    bool _isDebug = false;
    Ref<Receiver> _receiver;
};

}  // namespace

Module AttributionModule() {
    return {{"attribution"},
            {{"sdk.attribution", "on", "whether the build has the attribution SDK", Settings::Switch()},
             {"attribution.campaign", "", "the campaign that brought this player; empty for none"}},
            [] {
                if (Settings::GetBool("sdk.attribution"))
                    AppsFlyerSdk::Provide(std::make_unique<SimulatedAttribution>());
            }};
}

}  // namespace Phone
