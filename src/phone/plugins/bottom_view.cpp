/*
 * Offers a Java class whose objects each look after one strip across the foot of the screen. The
 * constructor makes the Java object only; the strip itself comes with createView, and the other
 * methods then show, hide or destroy it.
 */
#include "engine/runtime/device.h"
#include "engine/scene/scenes.h"
#include "engine/ui/node.h"
#include "phone/kit/java_stub.h"
#include "phone/kit/system_sheet.h"
#include "phone/modules.h"

namespace Phone {
namespace {

constexpr Service kBottomView("bottom_view");
constexpr const char* kClass = "com.kleb.nativeview.CustomNativeView";
// Above the application, and below the advertisements and the system's sheets.
constexpr int kSortingOrder = SystemSheet::kSortingOrder - 100;

/// An invisible strip that swallows touches.
SceneObject* CreateView(int pixels) {
    return Templates::Instantiate("BottomView", nullptr, [=](SceneObject* root) {
        root->MakeSystemObject();
        const Node strip = Node(root).AsCanvas(kSortingOrder, Canvas::Space::Overlay).Child("Strip").Stretch().Blocks();
        // The top anchor is a share of the screen's height, so 240 pixels on a screen 2400 high
        // give 0.1, the lowest tenth.
        strip->anchorMax.y = static_cast<float>(pixels) / Screen::Get().Size().y;
    });
}

JavaObject NewView() {
    // The closures outlive this function and must see the same view, so they share one pointer to
    // the reference. showView and hideView count on createView having run, while destroyView also
    // accepts that there is no view.
    const auto view = std::make_shared<Ref<SceneObject>>();
    return JavaStub(kBottomView, kClass)
        .Method("createView", [view](const JavaArgs& args) { *view = CreateView(args.at(0).As<int>()); })
        .Method("showView", [view] { (*view)->SetActive(true); })
        .Method("hideView", [view] { (*view)->SetActive(false); })
        .Method("destroyView",
                [view] {
                    if (*view) (*view)->Destroy();
                })
        .Object();
}

}  // namespace

Module BottomViewModule() {
    return {.services = {"bottom_view"},
            .install = [] { JavaStub(kBottomView, kClass).Constructor(NewView).Register(); }};
}

}  // namespace Phone
