#include "brenic/tools/promotion/base_cross_promotion_manager.h"

#include <algorithm>

#include "brenic/core/config/brenic_data.h"
#include "brenic/core/config/resource_data.h"
#include "brenic/tools/core_names.h"
#include "brenic/tools/stable_hash.h"
#include "engine/runtime/device.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::Tools {
namespace {

// Each collected id is followed by a comma.
constexpr const char* kRewardsKey = "BRX.CrossPromotionRewards";

Sprite IconOf(const std::string& iOSbundleId) {
    const auto& icons = Core::ResourceData::Instance().AppIconData;
    return icons.contains(iOSbundleId) ? Sprite::Named(icons.at(iOSbundleId)) : Sprite();
}

}  // namespace

std::vector<CrossPromotionItem> BaseCrossPromotionManager::GetCrossPromotionList() {
    const auto& applications = Core::BrenicData::Instance().AllAppRelatedIds;
    if (applications.empty()) Log::Error(Tag::CROSSPROMO, "App related ids are not set");
    std::vector<CrossPromotionItem> items;
    for (const auto& application : applications) {
        const std::string& id =
            Device::Get().platform == RuntimePlatform::Android ? application.androidBundleId : application.iOSbundleId;
        items.push_back(
            {id, application.appName, GetAction(id).ActionText, IconOf(application.iOSbundleId), StatusOf(id)});
    }
    return items;
}

CrossPromotionItemStatus BaseCrossPromotionManager::StatusOf(Text appBundleId) {
    using enum CrossPromotionItemStatus;
    if (!IsAppInstalled(appBundleId)) return NotInstalled;
    return IsRewardCollected(appBundleId) ? Collected : InstalledButNotCollected;
}

void BaseCrossPromotionManager::CollectReward(Text appBundleId) {
    if (IsRewardCollected(appBundleId))
        return Log::Warning(Tag::CROSSPROMO, "Reward already collected for " + appBundleId);
    Prefs::SetString(kRewardsKey, Prefs::GetString(kRewardsKey) + appBundleId + ",");
    Prefs::Save();
    SafeInvoke(GetAction(appBundleId).Action);
}

bool BaseCrossPromotionManager::IsRewardCollected(Text appBundleId) {
    return std::ranges::count(Split(Prefs::GetString(kRewardsKey), ","), appBundleId) > 0;
}

CrossPromotionAction BaseCrossPromotionManager::GetAction(Text appBundleId) const {
    if (_actions.empty()) return {};
    return _actions[static_cast<std::size_t>(std::abs(std::int64_t{StableHash(appBundleId)})) % _actions.size()];
}

}  // namespace Kleb::Brenic::Tools
