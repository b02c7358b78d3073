#include "plix/ui/widgets/button_info.h"

#include "plix/ui/theme/ui_resolver.h"

namespace Plix {
namespace {

constexpr float kPressedY = -6;

void SetKeys(const Component& graphic, UIColor light, UIColor dark) {
    graphic.Object()->RequireComponent<UIResolver>()->SetColors(light, dark);
}

}  // namespace

void ButtonInfo::StartBroadcast(std::vector<BroadcastItem> items) {
    if (!Object()->IsActiveInHierarchy()) return;
    _broadcastTexts.Stop();
    std::erase_if(items, [](const BroadcastItem& item) { return item.text.empty(); });
    if (!items.empty()) _broadcastTexts = StartSequence(Broadcast(std::move(items)));
}

Sequence ButtonInfo::Broadcast(std::vector<BroadcastItem> items) {
    while (true) {
        for (const BroadcastItem& item : items) {
            infoText->text = item.text;
            co_await WaitForSeconds(item.duration);
        }
    }
}

void ButtonInfo::SetClickStateWithAnimation(ClickState state) {
    SceneObject* face = outline->Object();
    face->SetLocalPosition({face->LocalPosition().x, state == ClickState::ClickDown ? kPressedY : 0});
}

void ButtonInfo::Apply(const Scheme& scheme) {
    SetKeys(*shadow, scheme.outlineLightModeColor, scheme.outlineDarkModeColor);
    SetKeys(*outline, scheme.outlineLightModeColor, scheme.outlineDarkModeColor);
    SetKeys(*color, scheme.colorLightModeColor, scheme.colorDarkModeColor);
    SetKeys(*infoText, scheme.textLightModeColor, scheme.textDarkModeColor);
}

}  // namespace Plix
