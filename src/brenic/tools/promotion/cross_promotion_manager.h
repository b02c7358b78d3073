#pragma once

#include "brenic/core/reflection_helper.h"
#include "brenic/tools/promotion/base_cross_promotion_manager.h"

namespace Kleb::Brenic::Tools {

/// The maker's other applications, with one reward for installing each. The template "CrossPromotionList" shows them.
class CrossPromotionManager {
public:
    static BaseCrossPromotionManager& Instance() {
        return Core::Internal::ReflectionHelper::Service<BaseCrossPromotionManager>();
    }
    static void Init() { Instance(); }

    static std::vector<CrossPromotionItem> GetCrossPromotionList() { return Instance().GetCrossPromotionList(); }
    static void ShowDownloadPopup(const std::string& appBundleId) { Instance().ShowDownloadPopup(appBundleId); }
    static void CollectReward(const std::string& appBundleId) { Instance().CollectReward(appBundleId); }
    /// Without any, collecting pays nothing.
    static void SetPromotionActions(std::vector<CrossPromotionAction> actions) {
        Instance().SetActions(std::move(actions));
    }
};

}  // namespace Kleb::Brenic::Tools
