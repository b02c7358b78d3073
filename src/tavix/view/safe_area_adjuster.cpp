/*
 * Turns a safe area in pixels into anchors, which are fractions of the screen. Calculate picks the
 * area and the screen size, either from the device or from a table of reference devices, and
 * stores both. Apply works from these stored values, so it can run again by itself whenever the
 * bottom area reports a new height.
 */
#include "tavix/view/safe_area_adjuster.h"

#include <algorithm>

#include "engine/runtime/device.h"
#include "tavix/brenic/bottom_area.h"
#include "tavix/view/viewer_properties.h"

namespace Kleb::Tavix::View {
namespace {

// In pixels, from the bottom left corner.
struct Area {
    float x, y, width, height;
};

struct ReferenceDevice {
    SimulateType type;
    /// In portrait.
    Vec2 resolution;
    // On the first device below, 102 + 2202 = 2304 of 2436 pixels, which leaves 132 free at the
    // top.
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

Vec2 GetNormalScreenSize() { return Screen::Get().Size(); }
Vec2 Turned(Vec2 size) { return {size.y, size.x}; }
// The type must be in the table. None is not, so callers have to rule it out first.
const ReferenceDevice& DeviceOf(SimulateType type) {
    return *std::ranges::find(kDevices, type, &ReferenceDevice::type);
}
bool isLandscape(SimulateType type) { return GetNormalScreenSize() == Turned(DeviceOf(type).resolution); }

SimulateType GetSimulateTypeFromCurrentResolution() {
    for (const ReferenceDevice& device : kDevices) {
        // Either orientation matches, but only with the exact pixel size.
        if (device.resolution == GetNormalScreenSize() || isLandscape(device.type)) return device.type;
    }
    return SimulateType::None;
}

Vec2 GetSimulationResolution(SimulateType type) {
    return isLandscape(type) ? Turned(DeviceOf(type).resolution) : DeviceOf(type).resolution;
}

Rect GetSimulationSafeArea(SimulateType type) {
    const Area& area = isLandscape(type) ? DeviceOf(type).landscape : DeviceOf(type).portrait;
    return {{area.x, area.y}, {area.x + area.width, area.y + area.height}};
}

Rect RecalculateSafeAreaForBanner(Rect safeArea, float relativeBannerHeight) {
    // Only the bottom edge moves: with a safe height of 2202 from y = 102 and a share of 0.1, it
    // rises to 322.2.
    safeArea.min.y += safeArea.Height() * relativeBannerHeight;
    return safeArea;
}

}  // namespace

void SafeAreaAdjuster::Calculate() {
    const bool maySimulate = Device::Get().IsEditor() && simulateOnPlay;
    if (maySimulate) simulateType = GetSimulateTypeFromCurrentResolution();
    const bool simulates = maySimulate && simulateType != SimulateType::None;
    // Area and size must be set before Apply, which divides one by the other.
    _safeArea = simulates ? GetSimulationSafeArea(simulateType) : ViewerProperties::SafeArea();
    _screenSize = simulates ? GetSimulationResolution(simulateType) : GetNormalScreenSize();
    Apply(Brenic::BottomArea::RelativeSafeHeight(), 0);
}

void SafeAreaAdjuster::Apply(float relativeSafeHeight, float) {
    // Calculate can run several times, but the listener is added only on the first.
    if (!std::exchange(_isSubscribed, true))
        Brenic::BottomArea::AddPersistentListener({this, &SafeAreaAdjuster::Apply});
    const Rect area = isBannerAreaEnabled ? RecalculateSafeAreaForBanner(_safeArea, relativeSafeHeight) : _safeArea;
    // For example, 102 / 2436 gives about 0.042. With isScaleForIphone the bottom is 0, which
    // ignores the banner as well.
    Object()->anchorMin = Vec2(area.min.x, isScaleForIphone ? 0 : area.min.y) / _screenSize;
    Object()->anchorMax = area.max / _screenSize;
    if (isAutoScale) AdjustScale();
}

void SafeAreaAdjuster::AdjustScale() {
    // Uses the stored area, so the banner does not affect the scale: 2202 / 2436 gives about 0.9.
    const float rate = Clamp01(_safeArea.Height() / _screenSize.y);
    Object()->SetScale(rate);
    Object()->sizeDelta = Object()->Size() * (1 - rate);
}

void SafeAreaAdjuster::OnDestroy() { Brenic::BottomArea::RemovePersistentListener({this, &SafeAreaAdjuster::Apply}); }

}  // namespace Kleb::Tavix::View
