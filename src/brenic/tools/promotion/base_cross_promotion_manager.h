#pragma once

#include <string>
#include <vector>

#include "brenic/brenic.h"
#include "engine/core/delegate.h"
#include "engine/render/sprite.h"

namespace Kleb::Brenic::Tools {

enum class CrossPromotionItemStatus { NotInstalled = 0, InstalledButNotCollected = 1, Collected = 2 };

struct CrossPromotionItem {
    /// The package id on this platform.
    std::string BundleId;
    std::string Name;
    std::string RewardText;
    Sprite Icon;
    CrossPromotionItemStatus Status = CrossPromotionItemStatus::NotInstalled;
};

struct CrossPromotionAction {
    std::string ActionText;
    /// Pays the reward.
    Engine::Action Action;
};

/// The work behind CrossPromotionManager.
class BaseCrossPromotionManager {
public:
    using Text = const std::string&;

    virtual ~BaseCrossPromotionManager() = default;

    std::vector<CrossPromotionItem> GetCrossPromotionList();
    void ShowDownloadPopup(Text appBundleId) { ShowPopup(appBundleId); }
    void CollectReward(Text appBundleId);
    static bool IsRewardCollected(Text appBundleId);

    void SetActions(std::vector<CrossPromotionAction> actions) { _actions = std::move(actions); }
    /// Always the same one for the same id.
    CrossPromotionAction GetAction(Text appBundleId) const;

protected:
    virtual void ShowPopup(Text appBundleId) = 0;
    virtual bool IsAppInstalled(Text appId) = 0;

private:
    CrossPromotionItemStatus StatusOf(Text appBundleId);

    std::vector<CrossPromotionAction> _actions;
};

class CrossPromotionManagerPlaceholder : public BaseCrossPromotionManager {
protected:
    void ShowPopup(Text) override {}
    bool IsAppInstalled(Text) override { return false; }
};

}  // namespace Kleb::Brenic::Tools
