/*
 * Fits a panel to the safe area, less the share taken by the bottom strip. Creation, changes of
 * the strip and ReapplyBannerArea all lead to Apply, which recomputes the anchors from the current
 * screen.
 */
#include "brenic/tools/device/brx_safe_area_adjuster.h"

#include "brenic/monetization/bottom_area/bottom_area.h"
#include "brenic/tools/device/native_data.h"
#include "engine/runtime/device.h"

namespace Kleb::Brenic::Tools {

using Monetization::BottomArea;

void BrxSafeAreaAdjuster::OnCreate() {
    Apply(BottomArea::RelativeSafeHeight());
    BottomArea::AddListener({this, &BrxSafeAreaAdjuster::Apply});
}

// Must name the same object and method as in OnCreate for the listener to be found.
void BrxSafeAreaAdjuster::OnDestroy() { BottomArea::RemoveListener({this, &BrxSafeAreaAdjuster::Apply}); }

void BrxSafeAreaAdjuster::ReapplyBannerArea(bool bannerAreaDisabled) {
    isBannerAreaDisabled = bannerAreaDisabled;
    Apply(BottomArea::RelativeSafeHeight());
}

void BrxSafeAreaAdjuster::Apply(float relativeSafeHeight, float) {
    const Vec2 screen = Screen::Get().Size();
    Rect area = NativeData::SafeArea();
    // With a safe area from 100 to 2100 and a share of 0.1, the lower edge rises by 200 to 300.
    if (!isBannerAreaDisabled) area.min.y += area.Height() * relativeSafeHeight;

    SceneObject& panel = *Object();
    panel.anchorMin = {area.min.x / screen.x, isScaleForIphone ? 0 : area.min.y / screen.y};
    panel.anchorMax = area.max / screen;
    if (!isAutoScale) return;
    // Uses the height left after the strip: 1800 of a 2400 pixel screen gives a scale of 0.75.
    const float scale = Clamp01(area.Height() / screen.y);
    panel.SetScale(scale);
    panel.sizeDelta = panel.Size() * (1 - scale);
}

}  // namespace Kleb::Brenic::Tools
