#include "tavix/servicelocator/types/prefab.h"

#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "tavix/tools/safe_listener_extensions.h"

namespace Kleb::Tavix::ServiceLocator {

Prefab::operator bool() const { return IsSceneObject() ? bool(_original) : Templates::Exists(_name); }

SceneObject* Prefab::Copy(const PrefabPlacement& placement) const {
    if (!*this) throw std::invalid_argument("The template \"" + _name + "\" to copy does not exist");
    SceneObject* copy = nullptr;
    World::Get().Assemble([&] {
        copy = _original ? _original->Clone(placement.parent) : Templates::Instantiate(_name, placement.parent);
        if (!placement.positionAndRotation) return;
        copy->SetPosition(placement.positionAndRotation->first);
        copy->SetRotation(placement.positionAndRotation->second);
    });
    return copy;
}

const Prefab& PrefabGetter::Get() {
    if (!_prefab) _prefab = Tools::SafeListenerExtensions::SafeInvoke(_get);
    return _prefab;
}

}  // namespace Kleb::Tavix::ServiceLocator
