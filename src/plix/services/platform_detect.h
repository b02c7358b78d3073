#pragma once

#include "engine/runtime/device.h"
#include "plix/plix.h"

/// Which platform the game runs on.
namespace Plix::PlatformDetect {

// Megabytes of system memory.
constexpr int AndroidMemorySizePerformanceThreshold = 5000;
constexpr int IOSMemorySizePerformanceThreshold = 3500;

inline bool IsAndroid() { return Device::Get().platform == RuntimePlatform::Android; }
inline bool IsIOS() { return Device::Get().platform == RuntimePlatform::IOS; }
inline bool IsEditor() { return Device::Get().IsEditor(); }

inline bool IsLowPerformanceDevice() {
    const int threshold = IsIOS() ? IOSMemorySizePerformanceThreshold : AndroidMemorySizePerformanceThreshold;
    return Device::Get().systemMemoryMb < threshold;
}

}  // namespace Plix::PlatformDetect
