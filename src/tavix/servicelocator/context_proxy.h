#pragma once

#include <algorithm>

#include "tavix/servicelocator/context.h"

namespace Kleb::Tavix::ServiceLocator {

/// A window on a spawned sub-context that shows only the types that its factory exposes.
class ContextProxy {
public:
    ContextProxy() = default;
    ContextProxy(Context* context, std::vector<TypeKey> exposedTypes)
        : _context(context), _exposedTypes(std::move(exposedTypes)) {}

    template <class T>
    T& Resolve() const {
        if (std::ranges::count(_exposedTypes, TypeKey(typeid(T))) == 0)
            throw ServiceInstanceNotFoundException(typeid(T));
        return _context->Resolve<T>();
    }

private:
    Ref<Context> _context;
    std::vector<TypeKey> _exposedTypes;
};

}  // namespace Kleb::Tavix::ServiceLocator
