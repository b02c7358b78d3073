#include "tavix/view/safe_area_adjuster.h"

#include "engine/runtime/device.h"
#include "tavix/brenic/bottom_area.h"
#include "tavix/view/viewer_properties.h"

namespace Kleb::Tavix::View {
namespace {

struct Area {
    float x, y, width, height;
};

struct ReferenceDevice {
    SimulateType type;
    /// In portrait.
    Vec2 resolution;
    Area portrait;
    Area landscape;
};

constexpr ReferenceDevice kDevices[] = {
    {SimulateType::IPhoneXAndXs, {1125, 2436}, {0, 102, 1125, 2202}, {132, 63, 2172, 1062}},
    {SimulateType::IPhoneXR, {828, 1792}, {0, 68, 828, 1636}, {88, 42, 1616, 786}},
    {SimulateType::IPhoneXsMax, {1242, 2688}, {0, 102, 1242, 2454}, {132, 63, 2424, 1179}},
    {SimulateType::IPadPro11, {1668, 2388}, {0, 40, 1668, 2348}, {0, 40, 2388, 1628}},
    {SimulateType::IPadPro1293Rd, {2048, 2732}, {0, 40, 2048, 2692}, {0, 40, 2732, 2008}},
};

const ReferenceDevice* DeviceWithResolution(Vec2 screen) {
    for (const ReferenceDevice& device : kDevices) {
        if (device.resolution == screen || device.resolution == Vec2(screen.y, screen.x)) return &device;
    }
    return nullptr;
}

Rect GetSimulationSafeArea(const ReferenceDevice& device, Vec2 screen) {
    const Area& area = screen == device.resolution ? device.portrait : device.landscape;
    return {{area.x, area.y}, {area.x + area.width, area.y + area.height}};
}

Rect RecalculateSafeAreaForBanner(Rect safeArea, float relativeBannerHeight) {
    safeArea.min.y += safeArea.Height() * relativeBannerHeight;
    return safeArea;
}

}  // namespace

void SafeAreaAdjuster::Calculate() {
    _screenSize = Screen::Get().Size();
    const ReferenceDevice* simulated = nullptr;
    if (Device::Get().IsEditor() && simulateOnPlay) {
        simulated = DeviceWithResolution(_screenSize);
        simulateType = simulated ? simulated->type : SimulateType::None;
    }
    _safeArea = simulated ? GetSimulationSafeArea(*simulated, _screenSize) : ViewerProperties::SafeArea();
    Apply(Brenic::BottomArea::RelativeSafeHeight(), 0);
}

void SafeAreaAdjuster::Apply(float relativeSafeHeight, float) {
    if (!std::exchange(_isSubscribed, true))
        Brenic::BottomArea::AddPersistentListener({this, &SafeAreaAdjuster::Apply});
    const Rect area = isBannerAreaEnabled ? RecalculateSafeAreaForBanner(_safeArea, relativeSafeHeight) : _safeArea;
    Object()->anchorMin = Vec2(area.min.x, isScaleForIphone ? 0 : area.min.y) / _screenSize;
    Object()->anchorMax = area.max / _screenSize;
    if (isAutoScale) AdjustScale();
}

void SafeAreaAdjuster::AdjustScale() {
    const float rate = Clamp01(_safeArea.Height() / _screenSize.y);
    Object()->SetScale(rate);
    Object()->sizeDelta = Object()->Size() * (1 - rate);
}

void SafeAreaAdjuster::OnDestroy() { Brenic::BottomArea::RemovePersistentListener({this, &SafeAreaAdjuster::Apply}); }

}  // namespace Kleb::Tavix::View
