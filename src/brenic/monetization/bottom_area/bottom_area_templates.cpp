/*
 * Describes the objects from which the bottom area's strips are made: the safe strip with its two
 * penalty banners, and the banner's background with its close button. Both start inactive and with
 * no height; BottomArea shows and sizes them later. RegisterTemplates has to run before a
 * BottomArea is constructed, since its constructor instantiates them.
 */
#include "brenic/core/localization/localized_text.h"
#include "brenic/monetization/bottom_area/bottom_area.h"
#include "brenic/monetization/bottom_area/penalty_skin.h"
#include "brenic/monetization/bottom_area/strips.h"
#include "brenic/tools/templates/tool_look.h"
#include "engine/scene/scenes.h"
#include "engine/ui/node.h"

namespace Kleb::Brenic::Monetization {
namespace {

namespace Look = Tools::Look;

constexpr Color kAlarm = Color::Hex(0xEE2B55);
constexpr float kIconSize = 96;
constexpr float kMargin = 48;
constexpr float kCloseSize = 64;

Node AddPenaltyBanner(Node skin, std::string name, const char* textKey, Color color) {
    const Node banner = skin.Child(std::move(name)).Stretch().Fill(color);
    banner.Child("Icon").At(Anchor::kLeft, kMargin + kIconSize / 2).Size(kIconSize, kIconSize).Picture("icon_wifi_off");
    const Node text = banner.Child("Text").Stretch();
    // The icon is centred at 48 + 48 = 96 and so ends at 144. The text starts at 96 + 84 = 180,
    // which leaves a gap of 36.
    text->SetOffsets({kIconSize + 1.75f * kMargin, kMargin / 4}, {-kMargin, -kMargin / 4});
    text.Text("", Look::Heading(42, TextAlign::Left), Color::White()).Add<InternalLocalizedText>(textKey);
    return banner;
}

void BuildSafeArea(Node root) {
    const Node skin = root.AlongBottom(0).Inactive().Child("PenaltySkin").Stretch().Inactive();
    const Node soft = AddPenaltyBanner(skin, "SoftPenaltyBanner", "SoftPenalty", Look::kInk);
    const Node hard = AddPenaltyBanner(skin, "HardPenaltyBanner", "HardPenalty", kAlarm);
    // Finds the icon by the name that AddPenaltyBanner gives it. The component sits on the hard
    // banner itself, so its pictures change only while that banner is enabled.
    hard.Add<NoConnectionHardBanner>(Node(hard->Find("Icon")).Get<Image>(),
                                     std::vector{Sprite::Named("icon_wifi_off"), Sprite::Named("icon_warning")});
    root.Add<SafeArea>(skin.Add<PenaltySkin>(soft, hard));
}

void BuildBannerArea(Node root) {
    root.AlongBottom(0).Inactive().Fill(Color::Clear());
    // The button's bottom right corner is placed 8 above the strip's top edge and 8 in from its
    // right end, so the button stands clear of the ad.
    const Node close = root.Child("BannerClose").Pivot(Anchor::kBottomRight).At(Anchor::kTopRight, -8, 8);
    // The handler is empty here; BannerArea::Init adds the real one.
    close.Size(kCloseSize, kCloseSize).Rounded(kCloseSize / 2, Look::kInk).OnClick({});
    close.Child("Icon").Stretch(Insets::All(kCloseSize / 5)).Picture("icon_close");
    root.Add<BannerArea>(root.Get<Image>(), close.Get<Button>());
}

}  // namespace

void BottomArea::RegisterTemplates() {
    Templates::Register("SafeArea", BuildSafeArea);
    Templates::Register("BannerArea", BuildBannerArea);
}

}  // namespace Kleb::Brenic::Monetization
