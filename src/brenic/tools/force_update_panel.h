#pragma once

#include "brenic/tools/device/native_data.h"
#include "engine/runtime/device.h"
#include "engine/ui/selectable.h"

namespace Kleb::Brenic::Tools {

/// The update prompt, whose one button leads to the store.
class ForceUpdatePanel : public Component {
public:
    Ref<Button> updateButton;

    static void OpenStorePage() { Device::Get().openUrl(NativeData::StoreURL()); }

protected:
    void OnCreate() override { updateButton->onClick += &OpenStorePage; }
};

}  // namespace Kleb::Brenic::Tools
