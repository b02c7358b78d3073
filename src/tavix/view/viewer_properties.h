#pragma once

#include <string>

#include "tavix/brenic/native_data.h"

namespace Kleb::Tavix::View {

enum class ReferenceScreen { Standard916 = 0, Narrow9195 = 1 };

/// The settings of the canvas on which a context shows its views.
struct ViewerProperties {
    /// Only required by child canvases.
    bool overrideSorting = false;
    /// The engine has a single sorting layer and always blends in gamma space without snapping, so these two, and the
    /// two switches below, change nothing here.
    int sortingLayerId = 0;
    std::string sortingLayerName;
    int sortingOrder = 0;
    bool hasRaycaster = true;
    bool pixelPerfect = false;
    bool forceGammaColorSpace = false;
    ReferenceScreen referenceScreen = ReferenceScreen::Standard916;

    static Rect SafeArea() { return Brenic::NativeData::SafeArea(); }
    static Vec2 ScreenSize() { return Brenic::NativeData::ScreenSize(); }
};

}  // namespace Kleb::Tavix::View
