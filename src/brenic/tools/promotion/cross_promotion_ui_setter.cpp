#include "brenic/tools/promotion/cross_promotion_ui_setter.h"

#include "brenic/core/periodic_updater.h"
#include "brenic/tools/promotion/cross_promotion_manager.h"
#include "engine/scene/scenes.h"

namespace Kleb::Brenic::Tools {
namespace {

constexpr float kRecheckSeconds = 1;

}  // namespace

using enum CrossPromotionItemStatus;

void CrossPromotionField::Fill(const CrossPromotionItem& item) {
    downloadButton->onClick.Clear();
    downloadButton->onClick += [id = item.BundleId] { CrossPromotionManager::ShowDownloadPopup(id); };
    collectButton->onClick.Clear();
    collectButton->onClick += {this, [this, id = item.BundleId] {
                                   CrossPromotionManager::CollectReward(id);
                                   ShowStatus(Collected);
                               }};
    ShowStatus(item.Status);
    iconImage->sprite = item.Icon;
    rewardText->text = item.RewardText;
    titleText->text = item.Name;
}

void CrossPromotionField::ShowStatus(CrossPromotionItemStatus status) {
    downloadButtonObject->SetActive(status == NotInstalled);
    collectButtonObject->SetActive(status == InstalledButNotCollected);
    itemCollectedSign->SetActive(status == Collected);
}

void CrossPromotionUISetter::OnStart() {
    _crossPromotionList = CrossPromotionManager::GetCrossPromotionList();
    for (const CrossPromotionItem& item : _crossPromotionList) {
        SceneObject* row = Templates::Instantiate(crossPromotionFieldPrefab, crossPromotionLayoutTransform);
        _crossPromotionFields.emplace_back(row->RequireComponent<CrossPromotionField>())->Fill(item);
    }
    Core::PeriodicUpdater::AddPeriodicUpdateListener({this, &CrossPromotionUISetter::Recheck}, kRecheckSeconds, true);
}

void CrossPromotionUISetter::OnDestroy() {
    Core::PeriodicUpdater::RemovePeriodicUpdateListener({this, &CrossPromotionUISetter::Recheck});
}

void CrossPromotionUISetter::Recheck(float) {
    const std::vector<CrossPromotionItem> fresh = CrossPromotionManager::GetCrossPromotionList();
    for (std::size_t i = 0; i < std::min(fresh.size(), _crossPromotionList.size()); ++i) {
        if (fresh[i].Status != _crossPromotionList[i].Status)
            _crossPromotionFields[i]->Fill(_crossPromotionList[i] = fresh[i]);
    }
}

}  // namespace Kleb::Brenic::Tools
