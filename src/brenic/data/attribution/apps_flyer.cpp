/*
 * Passes attribution calls to the one provider that suits the build, and keeps the conversion data
 * that both sides share. The stored JSON decides whether there is conversion data, while the
 * provider's cached record spares parsing it again. What the SDK reports goes through the
 * provider, which comes back here to store the text before it serves the waiting listeners.
 */
#include "brenic/data/attribution/apps_flyer.h"

#include "brenic/core/json/brenic_json.h"
#include "brenic/core/listener_control_extensions.h"
#include "brenic/data/attribution/appsflyer_attribution_manager.h"
#include "brenic/data/attribution/attribution_manager_placeholder.h"
#include "brenic/data/provider_choice.h"
#include "engine/storage/prefs.h"
#include "platform/sdk/appsflyer.h"

namespace Kleb::Brenic::GameData {
namespace {

using Internal::BaseAttributionManager;

BaseAttributionManager& Provider() {
    return Internal::ChooseProvider<BaseAttributionManager, Platform::AppsFlyerSdk, Data::AppsflyerAttributionManager,
                                    Data::AttributionManagerPlaceholder>();
}

}  // namespace

void ConversionData::DescribeJson(JsonFields& fields) {
    // Gives the text fields the same rule: an unset one is not written. The names are what stored
    // JSON is read by, so a renamed field loses its saved value unless the old name stays as the
    // alias. The provider compares this JSON as text, so a changed name or order can make an old
    // report look new.
    const auto add = [&](std::string_view name, auto& value, std::string_view alias) {
        fields(name, value, JsonAlias{alias}, JsonIgnoreIfDefaultValue{});
    };
    add("ReferrerID", ReferrerID, "ref");
    add("CampaignName", CampaignName, "cp");
    add("MediaSource", MediaSource, "ms");
    add("SiteId", SiteId, "st");
    add("RetargetingType", RetargetingType, "rt");
    add("Agency", Agency, "ag");
    add("AFStatus", AFStatus, "s");
    add("InstallTime", InstallTime, "int");
    add("ClickTime", ClickTime, "clt");
    // A number is never null, so it counts as its own default while it is 0.
    fields("CPI", CPI, JsonAlias{"cpi"}, JsonIgnoreIfDefaultValue{CPI == 0 ? &CPI : nullptr});
    add("Channel", Channel, "ch");
}

void AppsFlyer::EarlyInit() { Provider().EarlyInit(); }
void AppsFlyer::Init() { Provider().Init(); }
std::string AppsFlyer::GetInstallID() { return Provider().GetInstallID(); }

void AppsFlyer::LogEvent(const std::string& name) { Provider().LogEvent(name, std::nullopt); }
void AppsFlyer::LogEvent(const std::string& name, const EventParams& params) { Provider().LogEvent(name, params); }

void AppsFlyer::LogAdRevenue(const std::string& adNetwork, Monetization::Mediations mediation, double revenue,
                             const std::string& currency, const ExtraParams& extraParams) {
    Provider().LogAdRevenue(adNetwork, mediation, revenue, currency, extraParams);
}

void AppsFlyer::AddConversionListener(ConversionListener listener) {
    // With data stored, the listener runs before this returns and is not kept, so there is nothing
    // for RemoveConversionListener to take away later.
    if (HasConversionData()) return SafeInvoke(listener, ConversionData());
    Provider().OnConversionDataReceived += std::move(listener);
}

void AppsFlyer::RemoveConversionListener(const ConversionListener& listener) {
    if (!HasConversionData()) Provider().OnConversionDataReceived -= listener;
}

GameData::ConversionData AppsFlyer::ConversionData() {
    auto& cached = Provider().cachedConversionData;
    // Parsed on first need and then kept. If no record comes out, the cache stays empty and the
    // next call tries again.
    if (!cached) cached = BrenicJson::Deserialize<GameData::ConversionData>(GetConversionData());
    return cached.value_or(GameData::ConversionData());
}

void AppsFlyer::SetConversionData(const std::optional<Dictionary>& reported) { Provider().SetConversionData(reported); }
void AppsFlyer::SetConversionData(const std::string& json) {
    // Writes the text alone. The provider fills the cache itself before it calls this.
    Prefs::SetString(BaseAttributionManager::BRX_CONVERSION_DATA, json);
}
std::string AppsFlyer::GetConversionData() { return Prefs::GetString(BaseAttributionManager::BRX_CONVERSION_DATA); }
bool AppsFlyer::HasConversionData() { return Prefs::HasKey(BaseAttributionManager::BRX_CONVERSION_DATA); }

}  // namespace Kleb::Brenic::GameData
