#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/future.h"

namespace Engine {

class SceneObject;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

/// The scenes that the application can show, one at a time. A scene is a function that creates its objects.
namespace Scenes {

/// Build indexes follow the order of registration; the application starts in scene 0.
void Register(std::string name, std::function<void()> build);
bool Exists(std::string_view name);
int Count();
const SceneInfo& Active();

/// Replaces the active scene at the start of the next frame. Both throw std::out_of_range for an unknown scene.
Future<> Load(std::string_view name);
Future<> Load(int buildIndex);

/// Raised when the old scene's objects are gone, before those of the next are made.
Event<const SceneInfo&>& Unloaded();
/// Raised after the new scene's OnCreate and OnEnable calls, before its OnStart calls.
Event<const SceneInfo&>& Loaded();

/// For the frame loop.
void FinishLoads();

}  // namespace Scenes

/// Subtrees that are built on demand, by name.
namespace Templates {

/// Fills in the fresh root object, which already has the template's name and its parent.
using Builder = std::function<void(SceneObject* root)>;

void Register(std::string name, Builder build);
bool Exists(std::string_view name);
/// Throws std::out_of_range for an unknown template.
SceneObject* Instantiate(std::string_view name, SceneObject* parent = nullptr);
/// Builds a subtree that needs no registered name. Its components wake up once it is complete.
SceneObject* Instantiate(std::string name, SceneObject* parent, const Builder& build);

}  // namespace Templates
}  // namespace Engine
