#pragma once

#include "brenic/core/base_assembly_locator.h"
#include "engine/core/console.h"
#include "engine/core/static.h"
#include "engine/core/type_name.h"

namespace Kleb::Brenic::Monetization::Internal {

/// What ReflectionHelper is to the core, for a module with a locator of its own. `Locator::ForThisPlatform()` makes it.
template <class Locator>
class ModuleReflectionHelper {
public:
    static const ServiceType& GetServiceType(const std::type_info& baseType) {
        auto& locator = Static<std::unique_ptr<Locator>>();
        if (!locator) (locator = Locator::ForThisPlatform())->Init();
        return locator->GetServiceType(baseType);
    }

    /// A new object each time, announced on the console.
    template <class T>
    static std::unique_ptr<T> GetServiceInstance() {
        const ServiceType& service = GetServiceType(typeid(T));
        Console::Log("Instance created: " + ShortTypeName(*service.type));
        return std::unique_ptr<T>(static_cast<T*>(service.create(nullptr)));
    }
};

/// The services that all mediation modules share.
class BaseAssemblyLocator : public Core::Internal::BaseAssemblyLocator {
public:
    static std::unique_ptr<BaseAssemblyLocator> ForThisPlatform();
    void Init() override;
};
using MediationModuleReflectionHelper = ModuleReflectionHelper<BaseAssemblyLocator>;

namespace Max {

class BaseAssemblyLocator : public Core::Internal::BaseAssemblyLocator {
public:
    static std::unique_ptr<BaseAssemblyLocator> ForThisPlatform();
    void Init() override;
};
using MaxReflectionHelper = ModuleReflectionHelper<BaseAssemblyLocator>;

}  // namespace Max

/// Tells Ads of the mediation modules whose SDK the build has.
void RegisterMediationModules();

}  // namespace Kleb::Brenic::Monetization::Internal
