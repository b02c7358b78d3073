#include "brenic/tools/promotion/cross_promotion_ui_setter.h"
#include "brenic/tools/templates/tool_look.h"
#include "brenic/tools/templates/tool_templates.h"
#include "engine/scene/scenes.h"

namespace Kleb::Brenic::Tools {
namespace {

using namespace Look;

constexpr const char* kRow = "CrossPromotionField";

void BuildRow(SceneObject* root) {
    const Node row = Node(root).Size(0, 220).Rounded(kCardRadius, Color::White());
    auto* field = row.Add<CrossPromotionField>();
    field->iconImage = row.Child("Icon").At(Anchor::kLeft, 116).Size(160, 160).Add<Image>();
    field->iconImage->preserveAspect = true;
    field->titleText =
        row.Child("Title").Stretch({224, 36, 320, 104}).Text("", Heading(50, TextAlign::Left), kInk).Get<Label>();
    field->rewardText =
        row.Child("Reward").Stretch({224, 116, 320, 40}).Text("", Heading(40, TextAlign::Left), kSuccess).Get<Label>();

    const auto slot = [&](const char* name) { return row.Child(name).At(Anchor::kRight, -166).Size(260, 108); };
    field->downloadButton = PillButton(slot("Download"), "Get");
    field->collectButton = PillButton(slot("Collect"), "Collect", kSuccess);
    field->downloadButtonObject = field->downloadButton->Object();
    field->collectButtonObject = field->collectButton->Object();
    field->itemCollectedSign = slot("Collected").Picture("check_mark").Object();
}

void BuildList(SceneObject* root) {
    const Node list = Node(root).Stretch();
    auto* setter = list.Add<CrossPromotionUISetter>();
    setter->crossPromotionLayoutTransform = list.ScrollColumn(26, Insets::All(40)).Object();
    setter->crossPromotionFieldPrefab = kRow;
}

}  // namespace

void RegisterCrossPromotionTemplates() {
    Templates::Register("CrossPromotionList", BuildList);
    Templates::Register(kRow, BuildRow);
}

}  // namespace Kleb::Brenic::Tools
