/*
 * Selects at run time which interpreters the mediation modules get. ForThisPlatform returns a
 * locator for the device, and that locator's Init provides either the Android interpreter or a
 * placeholder. The pre-bid and max modules each have their own locator classes, which share names
 * and are told apart by the Max namespace.
 */
#include "brenic/monetization/ad_manager_registry.h"
#include "brenic/monetization/mediation/amazon_interpreter_android.h"
#include "brenic/monetization/mediation/max/max_ad_manager.h"
#include "brenic/monetization/mediation/max/max_interpreter_android.h"
#include "brenic/monetization/mediation/max/max_interpreter_placeholder.h"
#include "brenic/monetization/mediation/module_reflection_helper.h"
#include "engine/runtime/device.h"
#include "platform/sdk/amazon_ads.h"

// Which class implements each service of the mediation modules, on each platform.
namespace Kleb::Brenic::Monetization::Internal {
namespace {

bool IsAndroid() { return Device::Get().platform == RuntimePlatform::Android; }

}  // namespace

// The fallback choice. The Android subclass replaces it without calling it, so one locator
// provides one implementation.
void BaseAssemblyLocator::Init() { Provide<BaseAmazonInterpreter, AmazonInterpreterPlaceholder>(); }

class AssemblyLocatorPlaceholder : public BaseAssemblyLocator {};

class AssemblyLocatorAndroid : public BaseAssemblyLocator {
    void Init() override { Provide<BaseAmazonInterpreter, AmazonInterpreterAndroid>(); }
};

std::unique_ptr<BaseAssemblyLocator> BaseAssemblyLocator::ForThisPlatform() {
    // Being on Android is not enough: if the pre-bid SDK is not found there, the placeholder is
    // used.
    if (IsAndroid() && Platform::AmazonAds::Amazon::Find()) return std::make_unique<AssemblyLocatorAndroid>();
    return std::make_unique<AssemblyLocatorPlaceholder>();
}

namespace Max {

// Inside Max this name means that module's own base class, not the one above.
void BaseAssemblyLocator::Init() { Provide<BaseMaxInterpreter, MaxInterpreterPlaceholder>(); }

class AssemblyLocatorAndroid : public BaseAssemblyLocator {
    void Init() override { Provide<BaseMaxInterpreter, MaxInterpreterAndroid>(); }
};

std::unique_ptr<BaseAssemblyLocator> BaseAssemblyLocator::ForThisPlatform() {
    if (IsAndroid()) return std::make_unique<AssemblyLocatorAndroid>();
    // The base class serves as the placeholder locator itself, with no subclass for it.
    return std::make_unique<BaseAssemblyLocator>();
}

}  // namespace Max

// Registers the manager under "Max" only if its SDK is found; otherwise the registry gets no entry
// from here.
void RegisterMediationModules() {
    if (Platform::MaxSdkAndroid::Find()) Static<AdManagerRegistry>().Register<Max::MaxAdManager>("Max");
}

}  // namespace Kleb::Brenic::Monetization::Internal
