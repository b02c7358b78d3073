/*
 * Takes components through creation, enabling, starting, updates and destruction, then frees their
 * memory a little per frame. Refresh creates components and then settles which of them run.
 * SyncRunning lists those that begin to run, Update and LateUpdate walk the lists, and
 * StartNewcomers makes the OnStart calls ahead of both walks. The lists hold plain pointers and
 * keep stopped components until EndFrame, which destroys what is doomed, prunes the lists and only
 * then starts freeing. That order keeps a freed component from being read through them.
 */
#include "engine/scene/world.h"

#include <chrono>

#include "engine/core/strings.h"

namespace Engine {
namespace {

/// The time that a frame spends freeing what has been destroyed, once it has freed one object or component: the objects
/// of a whole level take milliseconds to free.
constexpr std::chrono::microseconds kFreeingPerFrame{500};

// Searches depth first and skips an inactive child together with everything below it.
SceneObject* FindActiveBelow(const SceneObject& parent, std::string_view path) {
    const std::size_t slash = path.find('/');
    for (SceneObject* child : parent.Children()) {
        if (!child->IsActiveInHierarchy()) continue;
        if (child->name == path) return child;
        const bool leads = slash != std::string_view::npos && child->name == path.substr(0, slash);
        // For "A/B", only "B" is sought below a child named "A", at any depth, while the whole
        // path is still sought below other children.
        if (SceneObject* found = FindActiveBelow(*child, leads ? path.substr(slash + 1) : path)) return found;
    }
    return nullptr;
}

}  // namespace

World& World::Get() { return Static<World>(); }

World::World() : _root(new SceneObject()) {}

World::~World() = default;

SceneObject* World::FindActive(std::string_view path) { return FindActiveBelow(*_root, path); }

void World::Assemble(const std::function<void()>& build) {
    const auto finish = [this] {
        // Only the outermost call wakes anything: a nested one takes the count from 2 to 1 and
        // leaves the components waiting. The list is emptied before Refresh, so an OnCreate that
        // assembles more starts with a fresh one.
        if (--_assembling == 0) Refresh(std::exchange(_asleep, {}));
    };
    ++_assembling;
    try {
        build();
    } catch (...) {
        // What was added before the exception still wakes, and the count is back in balance.
        finish();
        throw;
    }
    finish();
}

void World::Refresh(const std::vector<Component*>& components) {
    if (_assembling > 0) {
        _asleep.insert(_asleep.end(), components.begin(), components.end());
        return;
    }
    // Two passes, so that OnCreate has run for all the active ones before the first OnEnable of
    // the batch.
    for (Component* component : components) Create(*component);
    for (Component* component : components) SyncRunning(*component);
}

void World::Create(Component& component) {
    // A component of an inactive object is passed over here and gets its OnCreate at a later
    // Refresh, once the object is active.
    if (component._created || component._destroying || !component._object->_activeInHierarchy) return;
    component._created = true;
    Guarded([&] { component.OnCreate(); });
}

void World::SyncRunning(Component& component) {
    // Disabling the component alone leaves its sequences running; an inactive object stops them.
    if (!component._object->_activeInHierarchy) component.StopAllSequences();
    const bool running = component._created && !component._destroying && component.IsActiveAndEnabled();
    // The new state is stored before the callback, so a nested call finds nothing left to change.
    if (std::exchange(component._running, running) == running) return;
    // The mark lasts until EndFrame, so a component that is disabled and enabled again within a
    // frame keeps its place and is not listed twice.
    if (running && !std::exchange(component._listed, true)) {
        _running.push_back(&component);
        // The numbers only grow, so appending keeps both update lists sorted, as the binary search
        // in Rejoin needs.
        component._callOrder = ++_lastCallOrder;
        component._resting = component._asleep;
        if (!component._asleep) {
            if (component._usesUpdate) _updating.push_back(&component);
            if (component._usesLateUpdate) _lateUpdating.push_back(&component);
        }
    }
    _startsPending = _startsPending || (running && !component._started);
    _someStopped = _someStopped || !running;
    Guarded([&] { running ? component.OnEnable() : component.OnDisable(); });
}

void World::Retire(Component& component) {
    // With this mark set, SyncRunning finds the component not running, so OnDisable comes before
    // OnDestroy. It also makes a second call return at once.
    if (std::exchange(component._destroying, true)) return;
    SyncRunning(component);
    if (component._created) Guarded([&] { component.OnDestroy(); });
    component.StopAllSequences();
}

void World::DestroyNow(Component& component) {
    if (component._destroying) return;
    // The callbacks run while the component is still attached to its object; it is taken off
    // afterwards, and the graveyard then owns it.
    Retire(component);
    component.Expire();
    std::erase(component._object->_components, &component);
    std::erase(component._object->_visuals, &component);
    ChangeShape();
    _graveyard.emplace_back(&component);
}

void World::DestroyNow(SceneObject& object) {
    if (object._destroying) return;
    // The whole subtree is marked before any callback, so a callback that destroys an object
    // inside it returns at once.
    object.Visit(true, [](SceneObject& inner) { inner._destroying = true; });
    object.UpdateActivity();
    for (Component* component : object.ComponentsBelow(true)) Retire(*component);
    object.Visit(true, [](SceneObject& inner) {
        inner.Expire();
        for (Component* component : inner._components) component->Expire();
    });
    object.Detach();
    ChangeShape();
    // One entry holds the whole subtree, because the children and components below stay attached
    // to this object.
    _graveyard.emplace_back(&object);
}

void World::DestroySceneObjects(bool includingPersistent) {
    // Goes over a copy, because destroying an object detaches it from the root.
    for (SceneObject* object : std::vector(_root->_children)) {
        if (includingPersistent || !object->_persistent) DestroyNow(*object);
    }
}

// The loops go by index, because the calls enable further components.
void World::StartNewcomers(bool paused) {
    // Cleared before the loop: an OnStart may enable a component at a place already passed, and
    // the flag set by that brings the next call back for it.
    if (!std::exchange(_startsPending, false)) return;
    bool held = false;
    for (std::size_t i = 0; i < _running.size(); ++i) {
        Component& component = *_running[i];
        if (component._started || !component._running) continue;
        if (paused && !component.RunsWhilePaused()) {
            // Those held back by the pause keep the flag set, so that a later call looks for them
            // again.
            held = true;
            continue;
        }
        component._started = true;
        Guarded([&] { component.OnStart(); });
    }
    _startsPending = _startsPending || held;
}

void World::Rejoin(Component& component) {
    // One that is not listed joins the lists when it runs again.
    if (!component._listed) return;
    const auto join = [&](std::vector<Component*>& list, std::size_t& at) {
        // With orders 2, 5, 9 and the loop at index 1, a component of order 3 lands at index 1 and
        // the loop's index becomes 2, still on 5, so 5 is not called twice. One of order 7 lands
        // at index 2 and gets its turn next.
        const auto place = std::ranges::upper_bound(list, component._callOrder, {}, &Component::_callOrder);
        // Its turn in a loop that has passed its place is over for this frame.
        if (static_cast<std::size_t>(place - list.begin()) <= at) ++at;
        list.insert(place, &component);
    };
    if (component._usesUpdate) join(_updating, _updatingAt);
    if (component._usesLateUpdate) join(_lateUpdating, _lateUpdatingAt);
}

void World::Update(bool paused) {
    StartNewcomers(paused);
    for (_updatingAt = 0; _updatingAt < _updating.size(); ++_updatingAt) {
        Component& component = *_updating[_updatingAt];
        // Entries stay until EndFrame, so each turn checks the state anew. One enabled by an
        // Update joins the end of the list, but is passed over until its OnStart has run.
        if (!component._usesUpdate || !component._running || !component._started || component._asleep) continue;
        if (!paused || component.RunsWhilePaused()) Guarded([&] { component.Update(); });
    }
}

void World::LateUpdate(bool paused) {
    // Lets a component enabled during Update have its OnStart before this loop reaches it.
    StartNewcomers(paused);
    for (_lateUpdatingAt = 0; _lateUpdatingAt < _lateUpdating.size(); ++_lateUpdatingAt) {
        Component& component = *_lateUpdating[_lateUpdatingAt];
        if (!component._usesLateUpdate || !component._running || !component._started || component._asleep) continue;
        if (!paused || component.RunsWhilePaused()) Guarded([&] { component.LateUpdate(); });
    }
}

void World::EndFrame() {
    // Callbacks may doom more while these are destroyed. The additions go to fresh lists, and the
    // loop repeats until both are empty.
    while (!_doomedComponents.empty() || !_doomedObjects.empty()) {
        for (const auto& component : std::exchange(_doomedComponents, {})) {
            if (component) DestroyNow(*component);
        }
        for (const auto& object : std::exchange(_doomedObjects, {})) {
            if (object) DestroyNow(*object);
        }
    }
    if (std::exchange(_someStopped, false)) {
        // The assignment also clears the mark by which the two update lists drop their stopped
        // components below, so this has to come first.
        std::erase_if(_running, [](Component* component) { return !(component->_listed = component->_running); });
    }
    // Those asleep rest off the lists, so that the loops do not read them at all.
    const auto leaves = [](Component* component, bool uses) {
        if (!component->_listed || !uses) return true;
        component->_resting = component->_asleep;
        return component->_asleep;
    };
    std::erase_if(_updating, [&](Component* component) { return leaves(component, component->_usesUpdate); });
    std::erase_if(_lateUpdating, [&](Component* component) { return leaves(component, component->_usesLateUpdate); });
    for (auto& destroyed : std::exchange(_graveyard, {})) _freeing.push_back(std::move(destroyed));
    const auto end = std::chrono::steady_clock::now() + kFreeingPerFrame;
    do {
        if (_freeing.empty()) break;
        // An object goes after its children, as its destructor would free them: its components may be reached from
        // theirs as they go.
        auto* object = dynamic_cast<SceneObject*>(_freeing.front().get());
        if (object && !object->_children.empty()) {
            const std::vector<SceneObject*> children = std::exchange(object->_children, {});
            // Pushed in reverse to keep their order: P with children A and B turns the queue P
            // into A, B, P. P has given up its children by then, so its destructor does not free
            // them again.
            for (auto child = children.rbegin(); child != children.rend(); ++child) _freeing.emplace_front(*child);
            continue;
        }
        _freeing.pop_front();
    } while (std::chrono::steady_clock::now() < end);
}

void World::FreeDestroyed() {
    // Empties the graveyard without waiting for a frame's end, so no code of a destroyed component
    // may be on the stack.
    _graveyard.clear();
    _freeing.clear();
}

void World::Broadcast(const std::function<void(Component&)>& call) {
    // Goes over a copy, so components enabled by a call do not receive this one. Those stopped by
    // an earlier call are skipped.
    for (Component* component : std::vector(_running)) {
        if (component->_running) Guarded([&] { call(*component); });
    }
}

void World::SendPause(bool paused) {
    Broadcast([=](Component& component) { component.OnApplicationPause(paused); });
}

void World::SendFocus(bool focused) {
    Broadcast([=](Component& component) { component.OnApplicationFocus(focused); });
}

void World::SendQuit() {
    Broadcast([](Component& component) { component.OnApplicationQuit(); });
}

}  // namespace Engine
