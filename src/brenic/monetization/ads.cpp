/*
 * Picks a mediation manager for banners, interstitials and rewarded ads, and hands the game's
 * calls to it. EarlyInit installs placeholders and notes the module names, from an admin's record
 * or from remote configuration. Init turns the names into managers, starts their SDKs, and watches
 * progress and purchases; each such change ends in ReloadAdComponents. EarlyInit has to come
 * first: it makes the choice that Init resolves, and until it has run the accessors throw, because
 * at() finds no manager.
 */
#include "brenic/monetization/ads.h"

#include "brenic/admin/super_user.h"
#include "brenic/core/user_data.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/data/remote_config/rc.h"
#include "brenic/monetization/ad_manager_registry.h"
#include "brenic/monetization/ad_placeholders.h"
#include "brenic/monetization/banner_config.h"
#include "brenic/monetization/controllers/rewarded_inter_controller.h"
#include "engine/core/static.h"
#include "engine/core/type_name.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::Monetization {
namespace {

using namespace Monetization::Internal;
using Admin::SuperUser;
using GameData::RemoteConfigManager;

struct ServedType {
    AdType type;
    const char* remoteName;
    void (IAdManager::*load)();
};

// The order matters, because the names are saved in it: "max,placeholder,max" means that only
// interstitials have no module.
constexpr ServedType kServedTypes[] = {
    {AdType::Banner, "banner", &IAdManager::LoadBannerComponent},
    {AdType::Inter, "interstitial", &IAdManager::LoadInterstitialComponent},
    {AdType::Rewarded, "rewarded", &IAdManager::LoadRewardedComponent},
};
/// What is tried when the chosen module does not exist.
constexpr const char* kMediationOrder[] = {"max"};

struct AdsState {
    // The names as chosen, and after InitAdManagers the names of the modules really found.
    std::map<AdType, std::string> activeMediations;
    std::map<AdType, std::shared_ptr<IAdManager>> activeAdManagers;
    AdType lastShownFullscreenAdType = AdType::Unknown;
    bool lowLevelInterstitialPreparation = false;
    bool isChosenByAdmin = false;
    bool isInitialized = false;
};

AdsState& State() { return Static<AdsState>(); }

void ChooseAsAdminForced() {
    const JsonObject forced = BrenicJson::Deserialize(SuperUser::GetForcedMediation());
    for (const ServedType& served : kServedTypes) {
        // The keys here are the enum names, so interstitials are "Inter" and not "interstitial". A
        // type with a null entry gets the placeholder.
        const JsonObject name = forced.Member(EnumName(served.type));
        State().activeMediations[served.type] = name.IsNull() ? Ads::DefaultMediation : name.StringValue();
    }
    // Makes ResolveManager respect a "placeholder" instead of falling back on the mediation order.
    State().isChosenByAdmin = true;
}

void ChooseAsConfigured() {
    const JsonMap names = RemoteConfigManager::GetJsonDictionary<JsonObject>(
        GameData::RC::BRX_active_mediations, {{"banner", "max"}, {"interstitial", "max"}, {"rewarded", "max"}});
    for (const ServedType& served : kServedTypes) {
        const JsonObject* name = names.Find(served.remoteName);
        // A type that the configuration leaves out is noted as "placeholder", yet ResolveManager
        // still tries "max" for it, since no admin chose it.
        State().activeMediations[served.type] = name ? ToLower(name->StringValue()) : Ads::DefaultMediation;
    }
}

const AdManagerType* GetAdManagerType(const std::string& mediationName) {
    // Without this, substr(1) on an empty name would throw.
    if (mediationName.empty()) return nullptr;
    const std::string module = ToUpper(mediationName.substr(0, 1)) + mediationName.substr(1);
    const auto& types = Static<AdManagerRegistry>().types;
    const auto found = types.find(AdManagerRegistry::QualifiedName(module));
    return found == types.end() ? nullptr : &found->second;
}

// For a reference to a polymorphic class, typeid gives the class of the object itself and not
// IAdManager, which is what the comparison with the registry needs.
const std::type_info& TypeOf(const IAdManager& manager) { return typeid(manager); }

/// One instance of a module serves every type that names it.
std::shared_ptr<IAdManager> GetAdManagerInstance(const AdManagerType& type) {
    for (const auto& [adType, manager] : State().activeAdManagers) {
        if (TypeOf(*manager) == *type.type) return manager;
    }
    return type.create();
}

/// Leaves in `name` the module that was really found.
std::shared_ptr<IAdManager> ResolveManager(std::string& name) {
    std::vector<std::string> candidates{name};
    // Only an admin can ask for no module at all.
    if (!State().isChosenByAdmin || name != Ads::DefaultMediation) {
        candidates.insert(candidates.end(), std::begin(kMediationOrder), std::end(kMediationOrder));
    }
    // A configured "levelplay" is tried first and then "max". An admin's "placeholder" is the only
    // candidate, so it normally ends at the placeholder below.
    for (const std::string& candidate : candidates) {
        if (const AdManagerType* type = GetAdManagerType(candidate)) {
            name = candidate;
            return GetAdManagerInstance(*type);
        }
    }
    name = Ads::DefaultMediation;
    return std::make_shared<AdManagerPlaceholder>();
}

void InitAdManagers() {
    // The flag is set before the work, so a repeated call creates no second set of managers.
    if (std::exchange(State().isInitialized, true)) return;
    std::vector<std::string> names;
    for (const ServedType& served : kServedTypes) {
        // A reference into the map, so that the name corrected by ResolveManager is also the one
        // that ActiveMediations shows.
        std::string& name = State().activeMediations[served.type];
        const std::shared_ptr<IAdManager> manager = ResolveManager(name);
        // Has to be stored before the next type is resolved, because GetAdManagerInstance looks
        // here for a manager to share.
        State().activeAdManagers[served.type] = manager;
        manager->InitializeSDK();
        names.push_back(name);
    }
    const std::string current = Join(names, ",");
    // With the default, a first start on which all three types resolve to "max" saves nothing and
    // sends no event.
    if (const std::string latest = Prefs::GetString(Ads::LATEST_MEDIATIONS_KEY, "max,max,max"); current != latest) {
        Prefs::SetString(Ads::LATEST_MEDIATIONS_KEY, current);
        GameData::Analytics::LogEvent("mediation_changed", {{"new", current}, {"old", latest}});
    }
    Ads::ReloadAdComponents();
}

// With a minimum of 10, a banner is far away at progress 9 and no longer at 10.
bool IsBannerFarAway(int progress) { return Ads::BannerMinimumLevel() > progress; }
/// Interstitials begin to load one level early.
bool IsInterstitialFarAway(int progress) { return Ads::InterstitialMinimumLevel() > std::int64_t{progress} + 1; }

// Works once: each progress below the minimum is ignored, and the first that reaches it reloads
// the components and ends the watch.
void WatchBannerLevel(int progress) {
    if (IsBannerFarAway(progress)) return;
    Ads::ReloadAdComponents();
    UserData::RemoveProgressListener(&WatchBannerLevel);
}

void WatchInterstitialLevel(int progress) {
    // With a minimum of 10 this returns at progress 8, as 10 > 9, and goes on at 9, as 10 > 10 is
    // false. The sum is made in 64 bits, so the highest progress does not overflow.
    if (IsInterstitialFarAway(progress)) return;
    Ads::ReloadAdComponents();
    UserData::RemoveProgressListener(&WatchInterstitialLevel);
}

// The new status is not used, so one handler can serve both the no-ads and the pro status.
void OnEntitlementChanged(bool) { Ads::ReloadAdComponents(); }

}  // namespace

void Ads::EarlyInit() {
    // The placeholders come first, so that the game can call them even when the choice is unreadable.
    const auto placeholder = std::make_shared<AdManagerPlaceholder>();
    for (const ServedType& served : kServedTypes) State().activeAdManagers[served.type] = placeholder;
    SuperUser::HasForcedMediation() ? ChooseAsAdminForced() : ChooseAsConfigured();
    ReloadAdComponents();
}

void Ads::Init() {
    // Must precede the level checks below, since the banner's minimum level comes from this
    // record.
    BannerConfig::Refresh();
    RemoteConfigManager::AddFetchListener(Action(&BannerConfig::Refresh));
    InitAdManagers();
    const int progress = UserData::GetProgress();
    // A player who has reached the level needs no watcher, because InitAdManagers has just
    // reloaded the components.
    if (IsBannerFarAway(progress)) UserData::AddProgressListener(&WatchBannerLevel);
    // If a low-level preparation was asked for before Init, there is nothing left to wait for.
    if (IsInterstitialFarAway(progress) && !LowLevelInterstitialPreparation()) {
        UserData::AddProgressListener(&WatchInterstitialLevel);
    }
    UserData::AddNoAdsStatusListener(&OnEntitlementChanged);
    UserData::AddProStatusListener(&OnEntitlementChanged);
}

IBannerController& Ads::Banner() { return State().activeAdManagers.at(AdType::Banner)->Banner(); }
IInterstitialController& Ads::Interstitial() { return State().activeAdManagers.at(AdType::Inter)->Interstitial(); }
IRewardedController& Ads::RewardedVideo() { return State().activeAdManagers.at(AdType::Rewarded)->RewardedVideo(); }
IRewardedInter& Ads::RewardedInter() { return RewardedInterController::Instance(); }

int Ads::BannerMinimumLevel() { return BannerConfig::BannerMinLevel(); }
int Ads::InterstitialMinimumLevel() { return GameData::RC::BRX_inter_min_level.GetIntValue(); }
std::map<AdType, std::string>& Ads::ActiveMediations() { return State().activeMediations; }
AdType& Ads::LastShownFullscreenAdType() { return State().lastShownFullscreenAdType; }
bool Ads::LowLevelInterstitialPreparation() { return State().lowLevelInterstitialPreparation; }

void Ads::ReloadAdComponents() {
    const auto& managers = State().activeAdManagers;
    for (const ServedType& served : kServedTypes) {
        // A type without a manager is skipped, so a call before EarlyInit does nothing.
        if (const auto found = managers.find(served.type); found != managers.end()) (*found->second.*served.load)();
    }
}

void Ads::ShowTestSuite(std::string_view mediation) {
    for (const auto& [type, manager] : State().activeAdManagers) {
        // Looks for the name inside the class name, ignoring case: "Max" is found in MaxAdManager.
        // The first match opens its panel and ends the search.
        if (Contains(ToLower(ShortTypeName(TypeOf(*manager))), ToLower(mediation))) return manager->OpenTestPanel();
    }
}

void Ads::PrepareForLowLevelInterstitial() {
    // Does nothing on a second call, or when the player is near enough for interstitials to load
    // anyway.
    if (LowLevelInterstitialPreparation() || !IsInterstitialFarAway(UserData::GetProgress())) return;
    // Set before the reload, so that the managers can already see it when they decide.
    State().lowLevelInterstitialPreparation = true;
    UserData::RemoveProgressListener(&WatchInterstitialLevel);
    ReloadAdComponents();
}

}  // namespace Kleb::Brenic::Monetization
