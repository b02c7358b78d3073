/*
 * Builds the update prompt in code and registers the builder under the name
 * "ForceUpdateImmediate". The screen is one opaque panel with a picture, a title, a message and a
 * button that is handed to ForceUpdatePanel.
 */
#include "brenic/tools/force_update_panel.h"
#include "brenic/tools/templates/tool_look.h"
#include "brenic/tools/templates/tool_templates.h"
#include "engine/runtime/device.h"
#include "engine/scene/scenes.h"

namespace Kleb::Brenic::Tools {
namespace {

using namespace Look;

void BuildPrompt(SceneObject* root) {
    const Node panel = Node(root).Stretch().Fill(kPaper).Blocks();
    panel.Child("Glow").At(0, 420).Size(900, 900).Picture("glow", Color::White());
    panel.Child("Icon").At(0, 420).Picture("app_icon");
    panel.Child("Title").At(0, 60).Size(940, 130).Text("Time to update", Heading(88), kInk);
    const std::string message =
        "A new version of " + Device::Get().productName + " is ready. Update to keep playing; your progress is safe.";
    panel.Child("Message").At(0, -140).Size(820, 240).Text(message, Body(), kQuietInk);
    // The right side of an assignment is evaluated first, so the button exists before
    // ForceUpdatePanel is added.
    panel.Add<ForceUpdatePanel>()->updateButton =
        PillButton(panel.Child("UpdateButton").At(0, -440).Size(640, 160), "Update");
}

}  // namespace

void RegisterUpdateTemplate() { Templates::Register("ForceUpdateImmediate", BuildPrompt); }

}  // namespace Kleb::Brenic::Tools
