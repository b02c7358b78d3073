#pragma once

#include <functional>
#include <optional>

#include "engine/scene/component.h"
#include "tavix/servicelocator/exceptions.h"

namespace Kleb::Tavix::ServiceLocator {

/// Where a copy of a template goes.
struct PrefabPlacement {
    Ref<SceneObject> parent;
    /// In the world. Without them the copy keeps the template's local placement.
    std::optional<std::pair<Vec2, float>> positionAndRotation;
};

/// Something to make copies of: one of the engine's templates, by name, or an object of the scene.
class Prefab {
public:
    Prefab() = default;
    Prefab(const char* templateName) : _name(templateName) {}
    explicit Prefab(SceneObject* original) : _name(original->name), _original(original) {}

    const std::string& Name() const { return _name; }
    bool IsSceneObject() const { return _original || _original.IsExpired(); }
    /// False when there is no such template, or the object has been destroyed.
    explicit operator bool() const;

    /// Throws when there is nothing to copy.
    SceneObject* Copy(const PrefabPlacement& placement) const;

    /// The copy itself, or its component. When it has none, the copy stays in the scene.
    template <class T>
    T* CopyAs(const PrefabPlacement& placement) const {
        SceneObject* copy = Copy(placement);
        if constexpr (std::is_same_v<T, SceneObject>) {
            return copy;
        } else {
            if (T* component = copy->GetComponent<T>()) return component;
            throw ComponentNotFoundInPrefabException(_name, typeid(T));
        }
    }

private:
    std::string _name;
    Ref<SceneObject> _original;
};

/// Gives the template when it is first needed, and again only after that one has been destroyed.
class PrefabGetter {
public:
    PrefabGetter() = default;
    PrefabGetter(Prefab prefab) : _get([prefab] { return prefab; }) {}
    PrefabGetter(const char* templateName) : PrefabGetter(Prefab(templateName)) {}
    template <std::invocable F>
    PrefabGetter(F get) : _get(std::move(get)) {}

    const Prefab& Get();

private:
    std::function<Prefab()> _get;
    Prefab _prefab;
};

}  // namespace Kleb::Tavix::ServiceLocator
