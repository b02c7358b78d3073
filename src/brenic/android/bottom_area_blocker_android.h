/*
 * Drives one native Android view through Java calls. Create fills a static handle, Show and Hide
 * do nothing while it is empty, and Destroy empties it again.
 */
#pragma once

#include <utility>

#include "brenic/android/native_bridge_android.h"
#include "brenic/tools/native/base_bottom_area_blocker.h"

namespace Kleb::Brenic::Tools::Internal {

/// All instances share one view.
class BottomAreaBlockerAndroid : public BaseBottomAreaBlocker {
public:
    void Create(int height) override {
        // A second Create keeps the existing view and its height; a new height needs Destroy
        // first.
        if (View()) return;
        View() = JavaObject::New("com.kleb.nativeview.CustomNativeView", NativeBridgeAndroid::HostActivity());
        View().Call("createView", height);
    }
    void Destroy() override {
        // The handle is emptied before destroyView runs, so a later Create builds a new view even
        // if that call throws.
        if (View()) std::exchange(View(), {}).Call("destroyView");
    }
    void Show() override {
        if (View()) View().Call("showView");
    }
    void Hide() override {
        if (View()) View().Call("hideView");
    }

private:
    struct Shared {
        JavaObject customBottomView;
    };
    static JavaObject& View() { return Static<Shared>().customBottomView; }
};

}  // namespace Kleb::Brenic::Tools::Internal
