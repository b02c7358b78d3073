/*
 * Copies a font template into a text style, and finds the palette colour for the current mode.
 */
#include "plix/ui/theme/ui_resources.h"

#include "plix/gameplay/data/user_data.h"

namespace Plix {

void FontTemplate::ApplyTo(TextStyle& style) const {
    // Without an alternative material the defaults are written, which clears an outline or shadow
    // left by an earlier template.
    const FontMaterial material = alternativeMaterial.value_or(FontMaterial());
    style.weight = font.weight;
    style.embolden = font.heaviness * fontSizeMax;
    style.outlineWidth = material.outlineWidth;
    style.outlineColor = material.outlineColor;
    style.shadowOffset = material.shadowOffset;
    style.shadowColor = material.shadowColor;
    style.size = fontSizeMax;
    style.minSize = enableAutoSizing ? fontSizeMin : 0;
}

Color UIResources::ByMode(UIColor light, UIColor dark) const {
    return UIColors.at(UserData::DarkMode() ? dark : light);
}

}  // namespace Plix
