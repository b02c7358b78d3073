#pragma once

#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "plix/ui/theme/ui_resources.h"

namespace Plix {

enum class ClickState { ClickUp = 0, ClickDown = 1 };

/// The strip under a side button, which shows short texts in turn. Its four graphics each have a UIResolver.
class ButtonInfo : public Component {
public:
    struct BroadcastItem {
        std::string text;
        /// Seconds.
        float duration = 0;
    };

    struct Scheme {
        UIColor outlineLightModeColor, outlineDarkModeColor;
        UIColor colorLightModeColor, colorDarkModeColor;
        UIColor textLightModeColor, textDarkModeColor;
    };

    Ref<Image> outline;
    Ref<Image> shadow;
    Ref<Image> color;
    Ref<Label> infoText;
    Scheme defaultScheme{UIColor::P_300, UIColor::P400, UIColor::P_600, UIColor::P, UIColor::P200, UIColor::P_400};
    Scheme greenScheme{UIColor::G200, UIColor::G200, UIColor::G, UIColor::G, UIColor::P_600, UIColor::P_600};

    /// Replaces the running cycle, skipping empty texts. Does nothing while the strip is not shown.
    void StartBroadcast(std::vector<BroadcastItem> items);
    void SetClickStateWithAnimation(ClickState state);
    void MakeColorGreen() { Apply(greenScheme); }
    void MakeColorDefault() { Apply(defaultScheme); }

private:
    Sequence Broadcast(std::vector<BroadcastItem> items);
    void Apply(const Scheme& scheme);

    SequenceHandle _broadcastTexts;
};

}  // namespace Plix
