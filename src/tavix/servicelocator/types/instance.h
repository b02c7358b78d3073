#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "tavix/servicelocator/types/descriptor.h"
#include "tavix/servicelocator/types/lifecycle.h"

namespace Kleb::Tavix::ServiceLocator {

/// How the framework hands out an object: scene objects and components belong to the scene, all else is shared.
template <class T>
using Handle = std::conditional_t<std::is_base_of_v<Tracked, T>, Ref<T>, std::shared_ptr<T>>;

/// The address that stands for an object, through whichever of its bases it is seen.
template <class T>
const void* IdentityOf(const T* object) {
    if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const void*>(object);
    return object;
}

/// An object of any type, as the container sees it. It does not own the object, but knows when it is gone.
struct Instance {
    template <class T>
    static Instance Of(const Ref<T>& object) {
        return Describe(&*object, [object] { return bool(object); });
    }

    template <class T>
    static Instance Of(const std::shared_ptr<T>& object) {
        if (!object) throw std::invalid_argument("There is no " + TypeKey(typeid(T)).FullName() + " to work with");
        return Describe(object.get(), [weak = std::weak_ptr(object)] { return !weak.expired(); });
    }

    const void* identity = nullptr;
    TypeKey runTimeType;
    /// The description of the run-time type if it has one, else of the static type, and the object as that type.
    const TypeInfo* type = nullptr;
    void* object = nullptr;
    IInitializable* initializable = nullptr;
    IRefreshable* refreshable = nullptr;
    IDismissible* dismissible = nullptr;
    std::function<bool()> isAlive;

private:
    template <class T>
    static Instance Describe(T* pointer, std::function<bool()> isAlive) {
        Instance instance{IdentityOf(pointer), typeid(*pointer), &TypeOf<T>(), pointer};
        instance.isAlive = std::move(isAlive);
        if constexpr (std::is_polymorphic_v<T>) {
            instance.initializable = dynamic_cast<IInitializable*>(pointer);
            instance.refreshable = dynamic_cast<IRefreshable*>(pointer);
            instance.dismissible = dynamic_cast<IDismissible*>(pointer);
            if (const TypeInfo* exact = TypeInfo::Find(instance.runTimeType)) {
                instance.type = exact;
                instance.object = dynamic_cast<void*>(pointer);
            }
        }
        return instance;
    }
};

/// A created service: the object as the type that it was registered as, and what keeps it alive.
struct Service {
    template <class T>
    static Service Of(const Ref<T>& object) {
        return {Instance::Of(object), object.Get()};
    }
    template <class T>
    static Service Of(const std::shared_ptr<T>& object) {
        return {Instance::Of(object), object.get(), object};
    }

    Instance instance;
    void* address = nullptr;
    std::shared_ptr<void> owned;
};

}  // namespace Kleb::Tavix::ServiceLocator
