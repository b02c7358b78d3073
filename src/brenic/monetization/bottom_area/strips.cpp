/*
 * Sizes the two strips and sets what they show: the penalty banner on the safe strip, the colour
 * and close button on the banner's background. Both strips turn pixels into canvas units through
 * SetPixelHeight, which also records the height that BottomArea reports. Init reads the banner
 * record once, so a record that is refreshed later does not change an existing strip.
 */
#include "brenic/monetization/bottom_area/strips.h"

#include "brenic/core/listener_control_extensions.h"
#include "brenic/monetization/banner_config.h"
#include "brenic/monetization/bottom_area/penalty_skin.h"
#include "brenic/tools/device/native_data.h"
#include "engine/core/strings.h"
#include "engine/runtime/device.h"

namespace Kleb::Brenic::Monetization {
namespace {

using Tools::Penalty;

constexpr std::pair<std::string_view, std::uint32_t> kHtmlColors[] = {
    {"black", 0x000000},  {"silver", 0xC0C0C0}, {"gray", 0x808080},   {"grey", 0x808080},    {"white", 0xFFFFFF},
    {"maroon", 0x800000}, {"red", 0xFF0000},    {"purple", 0x800080}, {"fuchsia", 0xFF00FF}, {"magenta", 0xFF00FF},
    {"green", 0x008000},  {"lime", 0x00FF00},   {"olive", 0x808000},  {"yellow", 0xFFFF00},  {"orange", 0xFFA500},
    {"navy", 0x000080},   {"blue", 0x0000FF},   {"teal", 0x008080},   {"aqua", 0x00FFFF},    {"cyan", 0x00FFFF},
};

/// What cannot be read is clear.
Color ParseHtmlColor(std::string_view text) {
    // Names are tried first and in any letter case; everything else goes to the general parser.
    for (const auto& [name, rgb] : kHtmlColors) {
        if (EqualsIgnoringCase(text, name)) return Color::Hex(rgb);
    }
    return Color::Parse(text).value_or(Color::Clear());
}

}  // namespace

// The inset adds to the strip's size but not to `relativeHeight`. For 150 pixels, an inset of 60,
// a screen 2000 high and a world scale of 1.5, `relativeHeight` is 0.075 and the strip is 210 /
// 1.5 = 140 units high.
void BottomStrip::SetPixelHeight(float pixels) {
    SceneObject& strip = *Object();
    // The division below uses the world scale, which includes the strip's own, so that is reset
    // first.
    strip.SetScale(1);
    relativeHeight = pixels / Screen::Get().Size().y;
    const float inset = Tools::NativeData::SafeArea().min.y;
    strip.SetOffsets(Vec2(0), {0, (pixels + inset) / strip.WorldScale().y});
}

SafeArea::SafeArea(PenaltySkin* penaltySkin) : _penaltySkin(penaltySkin) {}

void SafeArea::Init() {
    _softPenaltyActive = BannerConfig::BannerBackground().softPenalty;
    _hardPenaltyActive = BannerConfig::BannerBackground().hardPenalty;
}

void SafeArea::SetSize(Vec2 bannerSize) {
    // A 320 x 48 banner on a screen 1080 wide gives 1080 / 320 * 48 = 162 pixels. The zero size is
    // caught first, since it would divide by zero.
    SetPixelHeight(bannerSize == Vec2(0) ? 0 : Screen::Get().Size().x / bannerSize.x * bannerSize.y);
}

void SafeArea::ChangeSkin(Penalty penalty) {
    // The harder banner is tested first. If the record switches it off, the penalty goes on to the
    // test for the soft one.
    if (penalty >= Penalty::Red && _hardPenaltyActive) return _penaltySkin->ActivateHardBanner();
    if (penalty >= Penalty::Yellow && _softPenaltyActive) return _penaltySkin->ActivateSoftBanner();
    _penaltySkin->DeactivateAll();
}

void BannerArea::Init() {
    _bg->color = ParseHtmlColor(BannerConfig::BannerBackground().color);
    _closeButton->onClick += {this, &BannerArea::OnButtonClick};
    // There is no listener yet, so this hides the button.
    RefreshCloseButton();
}

void BannerArea::SetSize(float width, float height) {
    // Folding away comes with a width of 0 too, which must not reach the division.
    if (!Approximately(height, 0)) return SetPixelHeight(height * (Screen::Get().Size().x / width));
    Object()->SetScale(1);
    Object()->SetOffsets(Vec2(0), Vec2(0));
}

void BannerArea::SetSize(const Rect& rect) {
    Object()->anchorMin = Vec2(0);
    Object()->anchorMax = {1, rect.max.y / Screen::Get().Size().y};
    Object()->SetOffsets(Vec2(0), Vec2(0));
}

void BannerArea::AddCloseButtonListener(Action listener) {
    _closeButtonPress += std::move(listener);
    RefreshCloseButton();
}

void BannerArea::RemoveCloseButtonListener(const Action& listener) {
    _closeButtonPress -= listener;
    RefreshCloseButton();
}

void BannerArea::OnButtonClick() const { SafeInvoke(_closeButtonPress); }

}  // namespace Kleb::Brenic::Monetization
