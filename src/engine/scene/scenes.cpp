/*
 * Keeps the registered scenes and templates and builds their objects on request. Load() only
 * queues a scene and returns a future; FinishLoads(), called by the frame loop, clears the old
 * scene, builds the new one and then resolves that future. Templates are built at once, under a
 * root object made for them. All of it shares one SceneState.
 */
#include "engine/scene/scenes.h"

#include <algorithm>
#include <map>

#include "engine/core/format.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

struct Scene {
    std::string name;
    std::function<void()> build;
};

struct PendingLoad {
    int buildIndex;
    Future<> done;
};

struct SceneState {
    std::vector<Scene> scenes;
    // The transparent comparison lets a string_view be looked up without making a string.
    std::map<std::string, Templates::Builder, std::less<>> templates;
    std::vector<PendingLoad> pending;
    SceneInfo active;
    Event<const SceneInfo&> unloaded;
    Event<const SceneInfo&> loaded;
};

SceneState& State() { return Static<SceneState>(); }

int IndexOf(std::string_view name) {
    const auto& scenes = State().scenes;
    // An unknown name gives the number of scenes, one past the last index, which is what Exists()
    // tests for. Of two scenes with the same name, the first is found.
    return static_cast<int>(std::ranges::find(scenes, name, &Scene::name) - scenes.begin());
}

}  // namespace

void Scenes::Register(std::string name, std::function<void()> build) {
    State().scenes.push_back({std::move(name), std::move(build)});
}

bool Scenes::Exists(std::string_view name) { return IndexOf(name) < Count(); }
int Scenes::Count() { return static_cast<int>(State().scenes.size()); }
const SceneInfo& Scenes::Active() { return State().active; }
Event<const SceneInfo&>& Scenes::Unloaded() { return State().unloaded; }
Event<const SceneInfo&>& Scenes::Loaded() { return State().loaded; }

Future<> Scenes::Load(std::string_view name) {
    if (!Exists(name)) throw std::out_of_range(Format("There is no scene \"{}\"", name));
    return Load(IndexOf(name));
}

Future<> Scenes::Load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= Count()) throw std::out_of_range(Format("There is no scene {}", buildIndex));
    State().pending.push_back({buildIndex});
    return State().pending.back().done;
}

void Scenes::FinishLoads() {
    SceneState& state = State();
    // Takes the whole queue first, so a Load() called by a builder or a listener waits for the
    // next call instead of changing the list under this loop.
    for (const PendingLoad& load : std::exchange(state.pending, {})) {
        // The index is -1 until the first load, which has nothing to clear away and raises no
        // Unloaded.
        if (state.active.buildIndex >= 0) {
            World::Get().DestroySceneObjects(false);
            RaiseGuarded(state.unloaded, state.active);
        }
        const Scene& scene = state.scenes[static_cast<std::size_t>(load.buildIndex)];
        state.active = {scene.name, load.buildIndex};
        Guarded([&] { World::Get().Assemble(scene.build); });
        RaiseGuarded(state.loaded, state.active);
        // Resolved after the Loaded event, so its listeners have run before the future is done.
        load.done.Resolve();
    }
}

// A name registered again replaces the earlier builder, whereas a scene of the same name is added
// beside the first.
void Templates::Register(std::string name, Builder build) { State().templates[std::move(name)] = std::move(build); }

bool Templates::Exists(std::string_view name) { return State().templates.contains(name); }

SceneObject* Templates::Instantiate(std::string_view name, SceneObject* parent) {
    const auto found = State().templates.find(name);
    if (found == State().templates.end()) throw std::out_of_range(Format("There is no template \"{}\"", name));
    return Instantiate(found->first, parent, found->second);
}

SceneObject* Templates::Instantiate(std::string name, SceneObject* parent, const Builder& build) {
    SceneObject* root = SceneObject::Create(std::move(name), parent);
    // The root already hangs in the hierarchy here; Assemble() holds back the waking of the
    // components until the builder has finished.
    World::Get().Assemble([&] { build(root); });
    return root;
}

}  // namespace Engine
