#pragma once

#include "brenic/tools/promotion/base_cross_promotion_manager.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"

namespace Kleb::Brenic::Tools {

/// The row of one application.
class CrossPromotionField : public Component {
public:
    Ref<Image> iconImage;
    Ref<Label> titleText;
    Ref<Label> rewardText;
    Ref<Button> downloadButton;
    Ref<Button> collectButton;
    /// One of these three is shown, by the status.
    Ref<SceneObject> downloadButtonObject, collectButtonObject, itemCollectedSign;

    void Fill(const CrossPromotionItem& item);

private:
    void ShowStatus(CrossPromotionItemStatus status);
};

/// Lists the applications, and checks every second whether one has been installed.
class CrossPromotionUISetter : public Component {
public:
    Ref<SceneObject> crossPromotionLayoutTransform;
    /// The name of a row's template.
    std::string crossPromotionFieldPrefab;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Recheck(float);

    std::vector<CrossPromotionItem> _crossPromotionList;
    std::vector<Ref<CrossPromotionField>> _crossPromotionFields;
};

}  // namespace Kleb::Brenic::Tools
