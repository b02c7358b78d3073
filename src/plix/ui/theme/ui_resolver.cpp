/*
 * Looks up colours, sprites and fonts by key for the components on the same object, according to
 * the saved dark mode setting. Resolve does the work and remembers the mode it used. SetColors
 * runs it after changing the keys, and OnEnable runs it when the look may be out of date.
 */
#include "plix/ui/theme/ui_resolver.h"

#include <algorithm>

#include "engine/render/drawables/sprite_renderer.h"
#include "engine/ui/label.h"
#include "plix/gameplay/data/user_data.h"

namespace Plix {
namespace {

/// A key without a name is spelt as its number.
template <class Key>
void Repair(Key& key, Key fallback) {
    // The constructor's default font key is 0, which has no name: it is spelt "0" and so becomes
    // ExtraBold48.
    if (UIResolver::IsOneOrTwoDigitNumber(EnumName(key))) key = fallback;
}

}  // namespace

bool UIResolver::IsOneOrTwoDigitNumber(std::string_view input) {
    // The size test also rules out empty text, for which all_of would be true.
    return (input.size() == 1 || input.size() == 2) &&
           std::ranges::all_of(input, [](char c) { return c >= '0' && c <= '9'; });
}

void UIResolver::RepairKeys() {
    Repair(lightModeColor, UIColor::BasicWhite);
    Repair(darkModeColor, UIColor::BasicWhite);
    Repair(font, UIFont::ExtraBold48);
}

void UIResolver::Resolve(const UIResources* uiResources) {
    // Comes before the lookups, because at() throws for a key that the palette lacks.
    RepairKeys();
    _isDark = UserData::DarkMode();
    const UIResources& palettes = uiResources ? *uiResources : *UIResources::Instance();
    const UIColor key = _isDark ? darkModeColor : lightModeColor;

    const auto resolvePicture = [&](auto* picture) {
        if (!picture) return;
        if (lightModeSprite) picture->sprite = _isDark ? darkModeSprite : lightModeSprite;
        picture->color = palettes.UIColors.at(lightModeSprite ? UIColor::BasicWhite : key);
    };
    resolvePicture(GetComponent<Image>());
    if (auto* label = GetComponent<Label>()) {
        label->color = palettes.UIColors.at(key);
        palettes.UIFonts.at(font).ApplyTo(label->style);
    }
    resolvePicture(GetComponent<SpriteRenderer>());
}

void UIResolver::SetColors(UIColor light, UIColor dark) {
    lightModeColor = light;
    darkModeColor = dark;
    Resolve();
}

void UIResolver::OnEnable() {
    // The first enabling resolves in any case, later ones when the mode has changed since the last
    // Resolve.
    if (!std::exchange(_isEnabled, true) || _isDark != UserData::DarkMode()) Resolve();
}

}  // namespace Plix
