#pragma once

#include <memory>
#include <typeinfo>

#include "brenic/brenic.h"
#include "engine/core/static.h"

namespace Kleb::Brenic::Core::Internal {

struct ServiceType;

/// Finds this platform's implementation of a service, so that no caller has to name one.
class ReflectionHelper {
public:
    /// Throws when the platform has no locator, or the locator does not know the service.
    static const ServiceType& GetServiceType(const std::type_info& baseType);

    /// A new object each time, announced on the console.
    template <class T>
    static std::unique_ptr<T> GetServiceInstance() {
        return std::unique_ptr<T>(static_cast<T*>(CreateService(typeid(T))));
    }

    /// What a facade uses: the one instance, obtained on first use and kept.
    template <class T>
    static T& Service() {
        auto& instance = Static<std::unique_ptr<T>>();
        if (!instance) instance = GetServiceInstance<T>();
        return *instance;
    }

private:
    static void* CreateService(const std::type_info& baseType);
};

}  // namespace Kleb::Brenic::Core::Internal
