#pragma once

#include "brenic/core/json/brenic_json.h"
#include "engine/assets/resources.h"
#include "engine/core/static.h"

namespace Kleb::Brenic::Core::Internal {

/// The configuration asset in the resource of that name. On first use it is read, and handed to `complete`.
template <JsonSerializable T>
T& LoadAsset(const std::string& name, void (*complete)(T&) = nullptr) {
    auto& cached = Static<std::optional<T>>();
    if (!cached) {
        T asset = BrenicJson::Deserialize<T>(Resources::LoadText(name + ".json")).value();
        if (complete) complete(asset);
        cached = std::move(asset);
    }
    return *cached;
}

}  // namespace Kleb::Brenic::Core::Internal
