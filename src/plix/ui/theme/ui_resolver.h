#pragma once

#include <string_view>

#include "engine/render/sprite.h"
#include "plix/ui/theme/ui_resources.h"

namespace Plix {

/// Gives the image, label or sprite renderer on its object the look of the current theme. One that was inactive when
/// the theme changed catches up when it is enabled.
class UIResolver : public Component {
public:
    UIColor lightModeColor;
    UIColor darkModeColor;
    /// With a light sprite, the theme chooses between these two instead, and they are shown untinted.
    Sprite lightModeSprite;
    Sprite darkModeSprite;
    UIFont font;

    explicit UIResolver(UIColor light = {}, UIColor dark = {}, UIFont fontKey = {})
        : lightModeColor(light), darkModeColor(dark), font(fontKey) {}

    /// Null means the scene's palettes.
    void Resolve(const UIResources* uiResources = nullptr);
    /// Changes the keys, and with them the colour now.
    void SetColors(UIColor light, UIColor dark);
    static bool IsOneOrTwoDigitNumber(std::string_view input);

protected:
    void OnEnable() override;

private:
    void RepairKeys();

    bool _isEnabled = false;
    bool _isDark = false;
};

/// On the face of a button: adds the colours for being pressed (2) and for a switch that is off (3).
class UIResolverButton : public UIResolver {
public:
    using UIResolver::UIResolver;

    UIColor lightModeColor2{};
    UIColor darkModeColor2{};
    UIColor lightModeColor3{};
    UIColor darkModeColor3{};
};

}  // namespace Plix
