#pragma once

#include <map>
#include <memory>
#include <typeinfo>

#include "brenic/monetization/ad_interfaces.h"

namespace Kleb::Brenic::Monetization::Internal {

struct AdManagerType {
    const std::type_info* type;
    std::shared_ptr<IAdManager> (*create)();
};

/// The ad managers of the mediation modules that this build contains, by qualified name. Reach it with Static.
struct AdManagerRegistry {
    /// `module` is a mediation's name with a capital, such as "Max".
    static std::string QualifiedName(const std::string& module) {
        return "Kleb.Brenic.Monetization.Internal." + module + "." + module + "AdManager, Brenic.Mediation." + module +
               ".Core, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    }

    template <std::derived_from<IAdManager> Manager>
    void Register(const std::string& module) {
        types[QualifiedName(module)] = {&typeid(Manager),
                                        []() -> std::shared_ptr<IAdManager> { return std::make_shared<Manager>(); }};
    }

    std::map<std::string, AdManagerType> types;
};

}  // namespace Kleb::Brenic::Monetization::Internal
