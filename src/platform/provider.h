#pragma once

#include <memory>
#include <stdexcept>

#include "engine/core/static.h"
#include "platform/platform.h"

namespace Platform {

/// Gives a platform interface the static `Get()` through which the application finds the host's implementation.
///
///     class ReviewManager : public Provided<ReviewManager> { public: virtual ... };
///     ReviewManager::Provide(std::make_unique<SimulatedReviews>());
template <class T>
class Provided {
public:
    virtual ~Provided() = default;

    /// Null when the host has none.
    static T* Find() { return Static<Slot>().implementation.get(); }
    /// Throws when the host has none.
    static T& Get() {
        if (T* implementation = Find()) return *implementation;
        throw std::logic_error("This device lacks a service that the application needs");
    }
    static void Provide(std::unique_ptr<T> implementation) {
        Static<Slot>().implementation = std::move(implementation);
    }

private:
    struct Slot {
        std::unique_ptr<T> implementation;
    };
};

}  // namespace Platform
