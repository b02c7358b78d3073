#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/static.h"
#include "tavix/tavix.h"

/// The only way from this framework to the application framework: four facades, each of which chooses on first use
/// between a wrapper that forwards and a placeholder that does nothing. So the rest runs without that framework.
namespace Kleb::Tavix::Brenic {

struct IWrapper {
    virtual ~IWrapper() = default;
};

/// The wrapper classes by their qualified names.
struct WrapperRegistry {
    static std::string KeyOf(const std::string& fullName) { return fullName + ", Tavix.Brenic, Version=1.0.0.0"; }

    std::map<std::string, std::function<std::unique_ptr<IWrapper>()>> classes;
};

/// The implementation behind a facade. Throws std::bad_cast when the registered class is no `Interface`.
template <class Interface, class Placeholder>
Interface& Implementation() {
    struct Choice {
        Choice() {
            const auto& classes = Static<WrapperRegistry>().classes;
            const auto found = classes.find(WrapperRegistry::KeyOf(Interface::kWrapperName));
            wrapper = found != classes.end() ? found->second() : std::make_unique<Placeholder>();
        }
        std::unique_ptr<IWrapper> wrapper;
    };
    return dynamic_cast<Interface&>(*Static<Choice>().wrapper);
}

}  // namespace Kleb::Tavix::Brenic
