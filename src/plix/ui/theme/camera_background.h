#pragma once

#include "engine/render/camera.h"
#include "plix/services/actions.h"
#include "plix/ui/theme/ui_resources.h"

namespace Plix {

/// Clears the screen in the theme's colour, which costs far less than drawing an image behind the picture.
class CameraBackground : public HubListener {
public:
    CameraBackground(UIColor light, UIColor dark) : _light(light), _dark(dark) {}

protected:
    void OnEnable() override { Listen(Actions::OnUpdateUIMode, {this, &CameraBackground::Resolve}); }
    void OnStart() override { Resolve(); }

private:
    void Resolve() {
        if (Camera* camera = Camera::Main()) camera->background = UIResources::Instance()->ByMode(_light, _dark);
    }

    UIColor _light;
    UIColor _dark;
};

}  // namespace Plix
