#pragma once

#include <atomic>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/math/math.h"

namespace Engine {

enum class RuntimePlatform { Android, IOS, Desktop, Editor };
ENGINE_ENUM_NAMES(RuntimePlatform, Android, IOS, Desktop, Editor)

enum class Reachability { NotReachable, Carrier, LocalNetwork };

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
ENGINE_ENUM_NAMES(ScreenOrientation, Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation)

/// What the application knows of the device that it runs on and of its own build. The host fills it in.
struct Device {
    static Device& Get();

    RuntimePlatform platform = RuntimePlatform::Android;
    bool isDebugBuild = false;
    std::string productName;
    std::string version = "1.0";
    std::string bundleIdentifier;

    std::string uniqueIdentifier;
    std::string model;
    std::string name;
    std::string operatingSystem;
    std::string processorType;
    int processorCount = 8;
    int processorFrequencyMhz = 2400;
    int systemMemoryMb = 8192;
    std::string graphicsDeviceVendor;
    std::string graphicsDeviceName;
    int graphicsMemoryMb = 2048;
    float batteryLevel = 1;
    /// ISO 639-1, such as "de".
    std::string language = "en";
    std::atomic<Reachability> reachability = Reachability::LocalNetwork;
    /// The way the device is being held.
    ScreenOrientation orientation = ScreenOrientation::Portrait;

    /// The link that started the application, if any; later links raise the event.
    std::string launchUrl;
    Event<const std::string&> deepLinkActivated;
    /// The host's handler for web and mail addresses.
    Delegate<const std::string&> openUrl;
    Event<> lowMemory;

    bool IsOnline() const { return reachability != Reachability::NotReachable; }
    bool IsEditor() const { return platform == RuntimePlatform::Editor; }
};

/// The surface that the game draws on, whatever the size of the window that shows it. Screen points are pixels from
/// the bottom left.
struct Screen {
    static Screen& Get();

    int width = 1080;
    int height = 2400;
    float dpi = 420;
    /// What the notch and the system bars take.
    Insets unsafe;

    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = false;
    bool autorotateToLandscapeLeft = false;
    bool autorotateToLandscapeRight = false;
    bool neverSleep = false;

    Vec2 Size() const { return {width, height}; }
    Rect Area() const { return {Vec2(0), Size()}; }
    Rect SafeArea() const { return unsafe.Shrink(Area()); }
};

}  // namespace Engine
