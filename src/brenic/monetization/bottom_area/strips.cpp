#include "brenic/monetization/bottom_area/strips.h"

#include "brenic/core/listener_control_extensions.h"
#include "brenic/monetization/banner_config.h"
#include "brenic/monetization/bottom_area/penalty_skin.h"
#include "brenic/tools/device/native_data.h"
#include "engine/runtime/device.h"

namespace Kleb::Brenic::Monetization {

using Tools::Penalty;

void BottomStrip::SetPixelHeight(float pixels) {
    SceneObject& strip = *Object();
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
    SetPixelHeight(bannerSize == Vec2(0) ? 0 : Screen::Get().Size().x / bannerSize.x * bannerSize.y);
}

void SafeArea::ChangeSkin(Penalty penalty) {
    if (penalty >= Penalty::Red && _hardPenaltyActive) return _penaltySkin->ActivateHardBanner();
    if (penalty >= Penalty::Yellow && _softPenaltyActive) return _penaltySkin->ActivateSoftBanner();
    _penaltySkin->DeactivateAll();
}

void BannerArea::Init() {
    _bg->color = Color::Parse(BannerConfig::BannerBackground().color).value_or(Color::Clear());
    _closeButton->onClick += {this, &BannerArea::OnButtonClick};
    RefreshCloseButton();
}

void BannerArea::SetSize(float width, float height) {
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
