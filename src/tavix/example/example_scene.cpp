/*
 * Registers the example scene and the templates it is made of, each as a name with a function that
 * builds the objects. The scene holds a camera, a help text and a context creator that refers to
 * the scene context's template by name; that context refers to further templates in the same way.
 * Only the text ties a name to its template, so a rename has to be made on both sides.
 */
#include "tavix/example/example_scene.h"

#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/ui/node.h"
#include "tavix/example/example_installers.h"
#include "tavix/example/example_view.h"
#include "tavix/servicelocator/context_creators.h"

namespace Kleb::Tavix::Example {
namespace {

using ServiceLocator::Context;

constexpr Color kBackground = Color::Hex(0x14171F);
constexpr Color kCard = Color::Hex(0x2F56C9);
constexpr const char* kKeys =
    "Watch the console.\n\n"
    "<b>Escape</b>, <b>Return</b>   send an event\n"
    "<b>S</b>, <b>D</b>   spawn, despawn a component\n"
    "<b>X</b>, <b>C</b>   spawn, despawn an object\n"
    "<b>Space</b>   follow the stream\n"
    "<b>P</b>   pause the stream\n\n"
    "A view opens after ten seconds.";

TextStyle Style(float size) { return {.family = "Noto Sans", .weight = FontWeight::Regular, .size = size}; }

void BuildSceneContext(Node root) {
    // Install() reads the template names from the installer's fields, so they are set before the
    // installer goes to the context.
    auto* installer = root.Add<ExampleMonoInstaller>();
    installer->monoClassPrefab = "ExampleMonoClass";
    installer->monoPoolablePrefab = "ExampleMonoPoolableClass";
    installer->subcontextPrefab = "ExampleSubcontext";
    installer->viewPrefab = "ExampleView";
    auto* gameInstaller = root.Add<GameExampleMonoInstaller>();
    gameInstaller->settingsContext = "ExampleSettingsContext";

    auto* context = root.Add<Context>();
    context->AddInstaller(installer);
    context->AddInstaller(gameInstaller);
    context->AddViewer();
}

void BuildSubcontext(Node root) {
    root.Add<Context>()->AddInstaller<ExampleInstaller>();
    // ExampleInstaller looks for this component among the context's children, so without it there
    // would be nothing to register.
    root.Child("ExampleMonoInitializableClass").Add<ExampleMonoInitializableClass>();
}

void BuildView(Node view) {
    view.Stretch(Insets::All(8)).Rounded(18, kCard).Add<ExampleView>();
    view.Child("Title").AlongTop(90).Text("This view fills the safe area,\nabove the banner.", Style(18),
                                          Color::White());
}

void BuildScene() {
    // ExampleMonoInstaller registers Camera::Main(), so the camera is made, and marked as main,
    // before the context creator.
    auto* camera = Node::Root("Camera").Add<Camera>();
    camera->isMain = true;
    camera->background = kBackground;
    Node::Root("Keys").AsCanvas(1).Child("Text").Stretch().Text(kKeys, Style(48), Color::White());
    Node::Root("SceneContextCreator").Add<ServiceLocator::SceneContextCreator>()->contextPrefab = "ExampleSceneContext";
}

}  // namespace

// Stores builders only; no object of the scene is made here.
void RegisterExampleScene() {
    Templates::Register("ExampleSceneContext", BuildSceneContext);
    Templates::Register("ExampleSubcontext", BuildSubcontext);
    // C++ evaluates the object of a call before its arguments, so the Context is added first and
    // the installer second.
    Templates::Register("ExampleSettingsContext",
                        [](Node root) { root.Add<Context>()->AddInstaller(root.Add<ExampleViewMonoInstaller>()); });
    Templates::Register("ExampleMonoClass", [](Node root) { root.Add<ExampleMonoClass>(); });
    Templates::Register("ExampleMonoPoolableClass", [](Node root) { root.Add<ExampleMonoPoolableClass>(); });
    Templates::Register("ExampleView", BuildView);
    Scenes::Register(kExampleSceneName, BuildScene);
}

}  // namespace Kleb::Tavix::Example
