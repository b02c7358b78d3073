#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/placement.h"

namespace Engine {

class CloneScope;
class Component;

/// A node of the scene: a name, a placement, components and ordered children. The scene owns it; keep a Ref.
class SceneObject final : public Tracked, public Placement {
public:
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    ~SceneObject() override;

    /// Copies the subtree under `parent`, with the same local placement and name.
    SceneObject* Clone(SceneObject* parent = nullptr) const;
    /// Destroys the subtree at the end of the frame.
    void Destroy();
    void DestroyImmediately();
    void DestroyChildren();

    /// Lets this object's top-level ancestor outlive the scene.
    void KeepAcrossScenes();
    /// Marks this object's top-level ancestor as the device's rather than the application's: it outlives the scene,
    /// and runs on real time even while the application is paused.
    void MakeSystemObject();
    bool RunsWhilePaused() const override;

    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Hierarchy. A top-level object has no parent. Later siblings are drawn over earlier ones.
    SceneObject* Parent() const;
    void SetParent(SceneObject* parent, bool keepWorldPlacement = true);
    /// Changes with the hierarchy, so copy it before a loop that moves or destroys children at once.
    const std::vector<SceneObject*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    SceneObject* Child(int index) const { return _children.at(static_cast<std::size_t>(index)); }
    /// Follows a path such as "Bar/Icon"; null when there is no such child.
    SceneObject* Find(std::string_view path) const;
    /// The first object of that name anywhere below, or null.
    SceneObject* FindDescendant(std::string_view wanted) const;
    /// True for the object itself too.
    bool IsInside(const SceneObject* ancestor) const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// This object and all below it, parents first. `visit` must not change the hierarchy.
    void Visit(bool includeInactive, const std::function<void(SceneObject&)>& visit);

    // Placement beyond the fields of Placement. The answers are always current: a world pose is kept only as long as
    // the placements above it stay as they were.
    Pose WorldPose() const { return CurrentPose(); }
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);
    Vec2 Position() const { return WorldPose().toWorld.origin; }
    void SetPosition(Vec2 position);
    float Rotation() const;
    void SetRotation(float degrees);
    /// The product of the scales down to here.
    Vec2 WorldScale() const;
    void SetScale(float uniform) { localScale = Vec2(uniform); }
    Vec2 ToWorld(Vec2 localPoint) const { return WorldPose().toWorld.Point(localPoint); }
    Vec2 ToLocal(Vec2 worldPoint) const { return WorldPose().toWorld.Inverse().Point(worldPoint); }
    Rect LocalRect() const { return WorldPose().rect; }
    Rect WorldRect() const;
    Vec2 Size() const { return LocalRect().Size(); }
    /// Sets the size whatever the anchors are.
    void SetSize(Vec2 size) { sizeDelta += size - Size(); }
    /// Places the rectangle's corners relative to their anchors.
    void SetOffsets(Vec2 min, Vec2 max);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto* component = new T(std::forward<Args>(args)...);
        if constexpr (std::is_copy_constructible_v<T>) {
            Attach(component, [](const Component& from) -> Component* { return new T(static_cast<const T&>(from)); });
        } else {
            Attach(component, nullptr);
        }
        return component;
    }

    // The searches take any class or interface of a component, and give null or nothing when there is none.
    const std::vector<Component*>& Components() const { return _components; }
    /// The components that have a say in drawing, in the same order. The walks of the scene for each picture and each
    /// touch read only these: most components of most objects are none, and each one read costs a cache miss.
    const std::vector<Component*>& Visuals() const { return _visuals; }

    template <class T>
    T* GetComponent() const {
        for (Component* component : _components) {
            if (auto* match = dynamic_cast<T*>(component)) return match;
        }
        return nullptr;
    }

    /// Throws when there is none.
    template <class T>
    T* RequireComponent() const {
        if (T* component = GetComponent<T>()) return component;
        throw std::logic_error("A component is missing on \"" + name + "\"");
    }

    template <class T>
    T* GetOrAddComponent() {
        T* component = GetComponent<T>();
        return component ? component : AddComponent<T>();
    }

    /// Looks at this object first.
    template <class T>
    T* GetComponentInParent() const {
        T* component = GetComponent<T>();
        return component || !_parent ? component : _parent->GetComponentInParent<T>();
    }

    /// Includes this object's own.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> matches;
        for (Component* component : ComponentsBelow(includeInactive)) {
            if (auto* match = dynamic_cast<T*>(component)) matches.push_back(match);
        }
        return matches;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        const auto matches = GetComponentsInChildren<T>(includeInactive);
        return matches.empty() ? nullptr : matches.front();
    }

private:
    friend class World;

    SceneObject() = default;
    void Attach(Component* component, Component* (*copy)(const Component&));
    std::vector<Component*> ComponentsBelow(bool includeInactive);
    void CopyInto(SceneObject& copy, CloneScope& scope) const;
    void Detach();
    void UpdateActivity();
    SceneObject& TopLevel();
    const Pose& CurrentPose() const;
    Pose ParentPose() const;

    /// Top-level objects hang below the world's hidden root.
    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    std::vector<Component*> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _persistent = false;
    bool _system = false;
    bool _destroying = false;
    // After the flags, which every walk reads for each child, so that they keep sharing a cache line with the lists.
    std::vector<Component*> _visuals;

public:
    // Here rather than first, where they kept the placement, the flags and the lists, which the walks of the scene read
    // for each object that they pass, a cache line further apart.
    std::string name;
    /// What physics queries and cameras select by.
    std::string layer = "Default";

private:
    /// A world pose worked out, with what it came from: this object's placement and the revision of its parent's pose.
    /// Interface code asks for the same poses many times a frame, and each answer would otherwise go up to the root.
    struct WorkedPose {
        Placement placement;
        /// Tells every pose ever worked out from all others; none yet is 0.
        std::uint64_t revision = 0;
        std::uint64_t parentRevision = 0;
        Pose pose;
    };

    // Last, since the walks of the scene work out their poses on the way down and never read it.
    mutable WorkedPose _worked;
};

}  // namespace Engine
