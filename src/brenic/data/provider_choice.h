#pragma once

#include <memory>

#include "brenic/brenic.h"
#include "engine/core/static.h"

namespace Kleb::Brenic::GameData::Internal {

/// The provider behind a facade, made on first use: `Provider` when the build has its `Sdk`, else `Placeholder`.
template <class Base, class Sdk, class Provider, class Placeholder>
Base& ChooseProvider() {
    auto& instance = Static<std::unique_ptr<Base>>();
    if (!instance) instance.reset(Sdk::Find() ? static_cast<Base*>(new Provider()) : new Placeholder());
    return *instance;
}

}  // namespace Kleb::Brenic::GameData::Internal
