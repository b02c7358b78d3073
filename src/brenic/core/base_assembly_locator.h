#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <typeindex>

#include "brenic/brenic.h"
#include "engine/scene/component.h"

namespace Kleb::Brenic::Core::Internal {

/// A class that implements a platform service.
struct ServiceType {
    const std::type_info* type;
    /// Gives the new object as a pointer to the service's base. A component is added to `host`, which then owns it.
    void* (*create)(SceneObject* host);
};

/// The table that says which class implements each platform service. This base provides the placeholders, and the
/// locator of a platform replaces those for which it has something better. See startup/assembly_locators.cpp.
class BaseAssemblyLocator {
public:
    /// The locator of that name, or null. A name without a module is looked for in the core module alone.
    static std::unique_ptr<BaseAssemblyLocator> Create(std::string_view typeName);

    virtual ~BaseAssemblyLocator() = default;
    virtual void Init();
    /// Throws std::out_of_range for a service that is not in the table.
    const ServiceType& GetServiceType(const std::type_info& baseType) const;

protected:
    template <class Base, std::derived_from<Base> Implementation>
    void Provide() {
        _serviceTypes[typeid(Base)] = {&typeid(Implementation), []([[maybe_unused]] SceneObject* host) -> void* {
                                           if constexpr (std::derived_from<Base, Component>) {
                                               return static_cast<Base*>(host->AddComponent<Implementation>());
                                           } else {
                                               return static_cast<Base*>(new Implementation());
                                           }
                                       }};
    }

private:
    std::map<std::type_index, ServiceType> _serviceTypes;
};

}  // namespace Kleb::Brenic::Core::Internal
