#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace Engine {

/// Owns all scene objects and makes the calls of a component's life.
class World {
public:
    static World& Get();
    World();
    ~World();

    /// The hidden parent of the top-level objects. Search from here to search everything.
    SceneObject& Root() { return *_root; }

    /// The first active object of that name; "Parent/Name" also names an ancestor. Null when there is none.
    SceneObject* FindActive(std::string_view path);

    /// Changes whenever an object is made, moves to another parent or place among its siblings, turns active or
    /// inactive or is destroyed, whenever a component is added or destroyed, and whenever a graphic starts or stops
    /// catching pointers. What is worked out from the ancestors of an object and their components holds until then.
    std::uint64_t ShapeVersion() const { return _shapeVersion; }

    /// Runs `build` while no component wakes up, and then wakes the new ones together. So a builder can add
    /// components and set their fields in any order before OnCreate sees them.
    void Assemble(const std::function<void()>& build);

    // The rest is for the engine.

    void ChangeShape() { ++_shapeVersion; }

    /// Makes the calls that bring these components in step with their enabled and active states.
    void Refresh(const std::vector<Component*>& components);
    /// Puts a component that wakes back on the lists of calls, at its place in their order.
    void Rejoin(Component& component);
    void DestroyLater(SceneObject* object) { _doomedObjects.emplace_back(object); }
    void DestroyLater(Component* component) { _doomedComponents.emplace_back(component); }
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void DestroySceneObjects(bool includingPersistent);

    void Update(bool paused);
    void LateUpdate(bool paused);
    /// Also frees what has been destroyed, as much of it as a frame has time for: a whole level would cost a frame of
    /// play.
    void EndFrame();
    /// Frees the rest of what has been destroyed, at once.
    void FreeDestroyed();
    /// How many objects and components have been destroyed and are not yet freed, counting those below an object as
    /// one with it until it is taken apart.
    std::size_t Unfreed() const { return _graveyard.size() + _freeing.size(); }
    void SendPause(bool paused);
    void SendFocus(bool focused);
    void SendQuit();

private:
    void Create(Component& component);
    void SyncRunning(Component& component);
    void Retire(Component& component);
    void StartNewcomers(bool paused);
    void Broadcast(const std::function<void(Component&)>& call);

    std::unique_ptr<SceneObject> _root;
    /// In the order of enabling. Those that stopped running leave at the end of the frame.
    std::vector<Component*> _running;
    /// The same, less those that are known to have no Update, or no LateUpdate, and those asleep. In the order of
    /// their `_callOrder`.
    std::vector<Component*> _updating;
    std::vector<Component*> _lateUpdating;
    std::uint32_t _lastCallOrder = 0;
    /// The places that the loops over the two lists have reached, which a component that joins ahead of them moves on.
    std::size_t _updatingAt = 0;
    std::size_t _lateUpdatingAt = 0;
    /// Whether a component may have stopped running since the end of the last frame.
    bool _someStopped = false;
    std::vector<Ref<SceneObject>> _doomedObjects;
    std::vector<Ref<Component>> _doomedComponents;
    /// Destroyed, but kept in memory until the frame ends, because their code may still be on the stack.
    std::vector<std::unique_ptr<Tracked>> _graveyard;
    /// Out of the graveyard and waiting to be freed, the oldest first: an object is taken apart, its children freed
    /// one by one, each before its parent, and all before what was destroyed after it.
    std::deque<std::unique_ptr<Tracked>> _freeing;
    std::vector<Component*> _asleep;
    int _assembling = 0;
    std::uint64_t _shapeVersion = 1;
    /// Whether a running component may still wait for OnStart.
    bool _startsPending = false;
};

}  // namespace Engine
