/*
 * Shows one toast at a time: a request from any thread is moved to the main thread, where it
 * destroys the toast before it, builds a new one on a canvas of its own and sets a timer to take
 * that one down.
 */
#include "phone/kit/toast.h"

#include "engine/core/workers.h"
#include "engine/scene/scenes.h"
#include "engine/ui/node.h"
#include "phone/kit/system_sheet.h"
#include "phone/kit/ui_thread.h"

namespace Phone {
namespace {

constexpr float kToastSeconds = 2.5f;

struct Current {
    Ref<SceneObject> toast;
};

void Build(Node root, const std::string& text) {
    root->MakeSystemObject();
    root.AsCanvas(SystemSheet::kSortingOrder + 1, Canvas::Space::Overlay).Get<Canvas>()->expand = true;
    const TextStyle style{
        .family = "Noto Sans", .weight = FontWeight::Regular, .size = 36, .ellipsis = true, .richText = false};
    const Node bubble =
        root.Child("Bubble").At(Anchor::kBottom, 0, 320).Size(900, 132).Rounded(66, Color::Hex(0x2E3036, 0.95f));
    bubble.Child("ToastText").Stretch({48, 8, 48, 8}).Text(text, style, Color::White());
}

}  // namespace

void ShowToast(std::string text) {
    PostToMainThread([text = std::move(text)] {
        Ref<SceneObject>& toast = Static<Current>().toast;
        if (toast) toast->Destroy();
        toast = Templates::Instantiate("Toast", nullptr, [&](SceneObject* root) { Build(root, text); });
        // The timer keeps the toast it was set for, not whichever is current. A toast shown at 0 s
        // and replaced at 1 s therefore leaves the newer one alone at 2.5 s, and that one stays
        // until about 3.5 s.
        RunLater(kToastSeconds, [shown = toast] {
            if (shown) shown->Destroy();
        });
    });
}

}  // namespace Phone
