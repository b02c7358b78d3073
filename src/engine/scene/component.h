#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/static.h"
#include "engine/scene/scene_object.h"
#include "engine/time/sequence.h"

namespace Engine {

/// Behaviour or looks attached to a scene object, which owns it. Override the calls that you need; an exception from
/// one is logged and goes no further.
///
/// Cloning uses the copy constructor, and points the Refs that lead into the cloned subtree at their copies.
class Component : public Tracked {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;

    SceneObject* Object() const { return _object; }
    const std::string& Name() const { return _object->name; }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _enabled && _object->IsActiveInHierarchy(); }
    /// Whether it has had OnCreate, which waits until its object is first active.
    bool IsCreated() const { return _created; }

    /// Takes the component off its object at the end of the frame.
    void Destroy();
    void DestroyImmediately();

    template <class T>
    T* GetComponent() const {
        return _object->GetComponent<T>();
    }

    /// Takes a Sequence or a lambda that is one. It ends when the component is destroyed or its object deactivated.
    template <class S>
    SequenceHandle StartSequence(S sequence) {
        _hasSequences = true;
        return Engine::StartSequence(this, std::move(sequence));
    }
    void StopAllSequences();

    /// Leaves Update and LateUpdate out from the next call on, until Wake. For a component whose calls would do nothing
    /// until something wakes it; it keeps its place in the order of the calls. A copy starts awake.
    void Sleep() { _asleep = true; }
    void Wake();

    bool RunsWhilePaused() const override { return _object->RunsWhilePaused(); }
    /// Whether it marked itself as having a say in drawing. A copy keeps the mark.
    bool IsVisual() const { return _isVisual; }

protected:
    /// Once, as soon as the object is active: inside AddComponent, or when the scene, template or clone that holds it
    /// is complete. All components that wake together get OnCreate before any gets OnEnable.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first Update.
    virtual void OnStart() {}
    /// Every frame while active, enabled and awake, in the order of enabling.
    virtual void Update() { _usesUpdate = false; }
    /// After all updates, tweens and sequences of the frame.
    virtual void LateUpdate() { _usesLateUpdate = false; }
    virtual void OnDisable() {}
    /// Only for a component that got OnCreate.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    /// For the components that have a say in drawing, so that the walks of the scene for each picture and each touch
    /// tell them from the rest without a cast.
    void MarkVisual() { _isVisual = true; }

private:
    friend class SceneObject;
    friend class World;

    SceneObject* _object = nullptr;
    Component* (*_copy)(const Component&) = nullptr;
    bool _enabled = true;
    bool _isVisual = false;
    bool _created = false;
    bool _running = false;
    bool _started = false;
    bool _destroying = false;
    bool _listed = false;
    bool _hasSequences = false;
    bool _usesUpdate = true;
    bool _usesLateUpdate = true;
    bool _asleep = false;
    /// Asleep, and off the lists of calls, which it joins again on waking.
    bool _resting = false;
    /// Where it stands in the order of the calls: it grows with each component that joins them.
    std::uint32_t _callOrder = 0;
};

/// Gives a component a static `Instance()`, which reads as null until OnCreate has called `SetInstance(this)`.
template <class T>
class SingleInstance {
public:
    static Ref<T> Instance() { return Static<Slot>().instance; }

protected:
    static void SetInstance(T* instance) { Static<Slot>().instance = instance; }

private:
    struct Slot {
        Ref<T> instance;
    };
};

}  // namespace Engine
