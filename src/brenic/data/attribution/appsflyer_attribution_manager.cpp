/*
 * Connects the game to the AppsFlyer SDK. EarlyInit picks the host, sets up the SDK and sends the
 * events that waited in memory, and Init later starts the SDK. Conversion answers travel from the
 * receiver through the AppsFlyer facade to SetConversionData, which compares them with the stored
 * JSON and, if they are new, caches, stores, logs and announces them.
 */
#include "brenic/data/attribution/appsflyer_attribution_manager.h"

#include "brenic/admin/super_user.h"
#include "brenic/core/config/brenic_data.h"
#include "brenic/core/config/resource_data.h"
#include "brenic/core/listener_control_extensions.h"
#include "brenic/core/log.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/data/analytics/event_rate.h"
#include "brenic/data/remote_config/rc.h"
#include "brenic/startup/initializer.h"
#include "engine/runtime/device.h"
#include "engine/storage/prefs.h"
#include "platform/sdk/appsflyer.h"

namespace Kleb::Brenic::Data {

using namespace GameData;
using Sdk = Platform::AppsFlyerSdk;

/// Takes the SDK's answers.
class AppsFlyerMono : public Sdk::Receiver {
public:
    using Text = const std::string&;

    void onConversionDataSuccess(Text text) override {
        // This answer alone changes state; the other three callbacks just leave a debug line.
        Sdk::Get().DebugLog("onConversionDataSuccess", text);
        AppsFlyer::SetConversionData(Sdk::Get().CallbackStringToDictionary(text));
    }
    void onConversionDataFail(Text text) override { Sdk::Get().DebugLog("onConversionDataFail", text); }
    void onAppOpenAttribution(Text text) override { Sdk::Get().DebugLog("onAppOpenAttribution", text); }
    void onAppOpenAttributionFailure(Text text) override { Sdk::Get().DebugLog("onAppOpenAttributionFailure", text); }

protected:
    // An answer can arrive after the scene has changed, so the receiver's object has to outlive
    // the scene it was made in.
    void OnCreate() override { Object()->KeepAcrossScenes(); }
};

namespace {

// Stored once af_id_set has been logged, so that the event goes out once per installation and not
// once per run.
constexpr std::string_view kIdSetKey = "BRX.Appsflyer.IdSet";
constexpr int kTrackingAuthorizationTimeout = 60;
// The SDK's numbers for the mediation networks.
constexpr int kLevelPlayCode = 2;
constexpr int kMaxCode = 3;

// The initial values are also the fallback host, used when the remote record cannot be read or was
// fetched by another app version.
struct AppsflyerHostData {
    std::string Prefix;
    std::string Name = "attribution.example";

    void DescribeJson(JsonFields& fields) {
        fields("Prefix", Prefix, JsonAlias{"prefix"});
        fields("Name", Name, JsonAlias{"name"});
    }
    void Apply() const { Sdk::Get().SetHost(Prefix, Name); }
};

struct ConversionKey {
    const char* reportedAs;
    const char* parameter;
    /// Null for the cost, which is a number.
    ConversionData::Field ConversionData::* field;
};

// Each row links the SDK's key, the name of the event parameter and the member to fill.
// ReadConversion walks the rows in this order, so a new text field needs just a row here.
constexpr ConversionKey kConversionKeys[] = {
    {"campaign", "campaign", &ConversionData::CampaignName},
    {"af_referrer_uid", "referrer_id", &ConversionData::ReferrerID},
    {"media_source", "media_source", &ConversionData::MediaSource},
    {"af_siteid", "site_id", &ConversionData::SiteId},
    {"retargeting_conversion_type", "retargeting_type", &ConversionData::RetargetingType},
    {"af_status", "af_status", &ConversionData::AFStatus},
    {"install_time", "install_time", &ConversionData::InstallTime},
    {"click_time", "click_time", &ConversionData::ClickTime},
    {"af_cpi", "cpi", nullptr},
    {"af_channel", "channel", &ConversionData::Channel},
};

/// Fills the record, and gives an event parameter for each field that it filled.
EventParams ReadConversion(const AppsFlyer::Dictionary& reported, ConversionData& data) {
    EventParams params;
    // For example, campaign "spring", af_cpi "1.25" and a null af_channel set CampaignName to
    // "spring" and CPI to 1.25, and give the parameters campaign and cpi but no channel. A cost
    // that is not a number sets neither the field nor a parameter.
    for (const ConversionKey& key : kConversionKeys) {
        const auto* value = reported.Find(key.reportedAs);
        // The key may be missing, or present with a null value; both count as not reported.
        if (!value || !*value) continue;
        if (key.field) {
            data.*key.field = *value;
            params.emplace_back(key.parameter, **value);
        } else if (const auto cost = ParseDouble(**value)) {
            data.CPI = *cost;
            params.emplace_back(key.parameter, *cost);
        }
    }
    return params;
}

void CheckHostData() {
    try {
        const auto host = RemoteConfigManager::GetJsonClass(RC::BRX_appsflyer_host, AppsflyerHostData());
        // A record with both parts empty leaves the host as it is; one filled part is enough to
        // apply it.
        if (!host.Prefix.empty() || !host.Name.empty()) host.Apply();
    } catch (const std::exception&) {
        AppsflyerHostData().Apply();
    }
}

void ChooseHost() {
    // What an older version fetched may name a host that this one cannot use.
    if (RemoteConfigManager::LastSuccessfulFetchVersion() == Device::Get().version) {
        CheckHostData();
    } else {
        AppsflyerHostData().Apply();
    }
    // Added whichever branch ran, so a fetch that succeeds later in this run can still replace the
    // host.
    RemoteConfigManager::AddFetchListener([](bool succeeded) {
        if (succeeded) CheckHostData();
    });
}

void ReportOutOfStoreSource() {
    const Store store = ResourceData::GetStore();
    if (store == Store::PlayStore || store == Store::AppStore || store == Store::Arcade) return;
    // The three stores above need no report. Another one is sent by its enum name in lower case,
    // so SomeStore would go out as "somestore".
    Sdk::Get().SetOutOfStore(ToLower(EnumName(store)));
}

}  // namespace

void AppsflyerAttributionManager::EarlyInit() {
    Sdk& sdk = Sdk::Get();
    // Comes before InitSdk, so that the SDK is set up with the chosen host.
    ChooseHost();
    auto* receiver = SceneObject::Create(TypeName(typeid(AppsFlyerMono)))->AddComponent<AppsFlyerMono>();
    sdk.SetIsDebug(Admin::SuperUser::IsActive());
    sdk.InitSdk(BrenicData::Instance().AppsflyerDevKey, BrenicData::Instance().AppleAppId, receiver);
    sdk.EnableTcfDataCollection(true);
    // Must be set before SubmitQueuedObjects, or LogEvent would put the waiting events straight
    // back into the queue.
    _isInitialized = true;
    ReportOutOfStoreSource();
    // The wait has to be arranged before StartSdk, which is left to Init.
    sdk.WaitForTrackingAuthorization(kTrackingAuthorizationTimeout);

    const std::string installId = GetInstallID();
    // Without an id nothing is logged or marked, so the next run tries again.
    if (!installId.empty() && !Prefs::HasKey(kIdSetKey)) {
        Analytics::LogEvent("af_id_set", {{"id", installId}});
        Prefs::SetInt(kIdSetKey, 1);
    }
    SubmitQueuedObjects();
    Analytics::SetUserProperty("af_id", installId);
}

void AppsflyerAttributionManager::Init() { Sdk::Get().StartSdk(); }

std::string AppsflyerAttributionManager::GetInstallID() { return Sdk::Get().GetInstallId(); }

void AppsflyerAttributionManager::SubmitQueuedObjects() {
    // The queue is emptied before the loop starts, so an event that gets queued meanwhile cannot
    // disturb the iteration. Going through LogEvent applies the rate cap and the debug rule to
    // queued events as well.
    for (const auto& [name, params] : std::exchange(_eventQueue, {})) LogEvent(name, params);
}

void AppsflyerAttributionManager::LogEvent(Text name, const std::optional<EventParams>& params) {
    // Queued before the rate check, so a waiting event is checked once, when it is sent.
    if (!_isInitialized) return _eventQueue.push_back({name, params});
    if (!GameData::Internal::EventRate::CheckAppsflyerEvent(name)) {
        return Log::Info(Tag::DATA, Format("Skipped logging af event {} because of log rate cap.", name));
    }
    std::optional<Sdk::Dictionary> values;
    if (params) {
        // No parameter list leaves the values unset, while an empty list gives an empty
        // dictionary. If two parameters share a key, the later one wins.
        values.emplace();
        for (const EventParam& param : *params) {
            const auto [key, text] = param.ToAppsflyerParameter();
            (*values)[key] = text;
        }
    }
    // The level is tested first to spare the JSON text when it would not be logged.
    if (Log::CompareLevel(LogLevel::Info)) {
        Log::Info(Tag::DATA, "AF event is logged: " + name + (params ? Format(" ({})", ToJson(*params)) : ""));
    }
    if (!Initializer::IsDebug()) Sdk::Get().SendEvent(name, values);
}

void AppsflyerAttributionManager::LogAdRevenue(Text adNetwork, Monetization::Mediations mediation, double revenue,
                                               Text currency, const AppsFlyer::ExtraParams& extraParams) {
    // Whatever is not LevelPlay is reported as kMaxCode, so a further mediation network needs its
    // own case here.
    const int code = mediation == Monetization::Mediations::LevelPlay ? kLevelPlayCode : kMaxCode;
    Sdk::Get().LogAdRevenue({adNetwork, code, currency, revenue}, extraParams);
}

void AppsflyerAttributionManager::SetConversionData(const std::optional<AppsFlyer::Dictionary>& reported) {
    if (!reported) return;
    ConversionData data;
    const EventParams params = ReadConversion(*reported, data);
    // Set before the check for repeats, so the property is refreshed by each report that names a
    // campaign.
    if (data.CampaignName) Analytics::SetUserProperty("campaign_name", *data.CampaignName);
    const std::string json = BrenicJson::Serialize(data);
    // Stops a report with no known field, and one whose JSON equals the stored text. This is what
    // keeps a repeated report from logging af_conversion again.
    if (params.empty() || json == AppsFlyer::GetConversionData()) return;

    // The cache and the store are both up to date before the listeners run, so one that asks
    // AppsFlyer for the data gets the new record.
    cachedConversionData = data;
    AppsFlyer::SetConversionData(json);
    Analytics::LogEvent("af_conversion", params);
    // Taken out first, so each listener is called once. One that is added during the calls finds
    // stored data and is served at once.
    SafeInvoke(std::exchange(OnConversionDataReceived, {}), data);
}

}  // namespace Kleb::Brenic::Data
