/*
 * Creates service objects through one locator, chosen by platform. The first lookup builds the
 * locator, which maps a base type to its implementation; CreateService then calls that
 * implementation's factory.
 */
#include "brenic/core/reflection_helper.h"

#include "brenic/core/base_assembly_locator.h"
#include "engine/core/format.h"
#include "engine/runtime/device.h"

namespace Kleb::Brenic::Core::Internal {
namespace {

struct LocatorSlot {
    std::unique_ptr<BaseAssemblyLocator> assemblyLocator;

    LocatorSlot() {
        const RuntimePlatform platform = Device::Get().platform;
        const std::string suffix = platform == RuntimePlatform::Desktop ? "Placeholder" : EnumName(platform);
        const std::string name = "Kleb.Brenic.Core.Internal.AssemblyLocator" + suffix;
        // Desktop looks for the locator ending in "Placeholder", other platforms for the one
        // ending in their own name. The long name is tried first, then the bare one.
        assemblyLocator = BaseAssemblyLocator::Create(
            Format("{}, Brenic.{}, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null", name, suffix));
        if (!assemblyLocator) assemblyLocator = BaseAssemblyLocator::Create(name);
        if (!assemblyLocator) throw std::logic_error("This build has no " + name);
        // Init runs before the locator answers its first lookup.
        assemblyLocator->Init();
    }
};

}  // namespace

// A type the locator does not hold is an exception, not a null result, so callers use the
// reference unchecked.
const ServiceType& BaseAssemblyLocator::GetServiceType(const std::type_info& baseType) const {
    const auto entry = _serviceTypes.find(baseType);
    if (entry == _serviceTypes.end()) throw std::out_of_range("No implementation of " + TypeName(baseType));
    return entry->second;
}

const ServiceType& ReflectionHelper::GetServiceType(const std::type_info& baseType) {
    return Static<LocatorSlot>().assemblyLocator->GetServiceType(baseType);
}

void* ReflectionHelper::CreateService(const std::type_info& baseType) {
    const ServiceType& service = GetServiceType(baseType);
    // Straight to the console, since the framework's log is itself made here.
    Console::Log("Instance created: " + ShortTypeName(*service.type));
    return service.create(nullptr);
}

}  // namespace Kleb::Brenic::Core::Internal
