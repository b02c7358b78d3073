#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"
#include "engine/text/text_style.h"
#include "plix/plix.h"

namespace Plix {

// clang-format off
/// Purple, green, red and orange, each from its lightest shade (_600) to its darkest (700). A80 and A10 are opacities.
enum class UIColor {
    BasicWhite = 0,
    P_600 = 100, P_500, P_400, P_300, P_200, P_100, P, P100, P200, P300, P400, P500, P600, P700,
    P900A80, P_600A10, P700A10,
    G_600 = 200, G_500, G_400, G_300, G_200, G_100, G, G100, G200, G300, G400, G500, G600, G700,
    R_600 = 300, R_500, R_400, R_300, R_200, R_100, R, R100, R200, R300, R400, R500, R600, R700,
    O_200 = 400, O_100, O, O100, O200,
    Y = 500,
    Gray = 600,
};
ENGINE_ENUM_NAMES(UIColor, BasicWhite,
                  P_600, P_500, P_400, P_300, P_200, P_100, P, P100, P200, P300, P400, P500, P600, P700,
                  P900A80, P_600A10, P700A10,
                  G_600, G_500, G_400, G_300, G_200, G_100, G, G100, G200, G300, G400, G500, G600, G700,
                  R_600, R_500, R_400, R_300, R_200, R_100, R, R100, R200, R300, R400, R500, R600, R700,
                  O_200, O_100, O, O100, O200, Y, Gray)

/// Weight and size; then O for an outline with its colour, or S for a soft shadow.
enum class UIFont {
    Medium38 = 200, Medium40 = 201, Medium54 = 203, Medium98 = 204, Medium44 = 205,
    ExtraBold48 = 300, ExtraBold54, ExtraBold56, ExtraBold58, ExtraBold62, ExtraBold40,
    Black36 = 400, Black54, Black60, Black84, Black132, Black140, Black300O12P_300, Black36O2P, Black36O2P_300,
    Black74, Black108, Black34, Black144, Black44,
    Black68S05BA15 = 500, Black84S05BA15, Black96S05BA15, Black74S05BA15,
};
ENGINE_ENUM_NAMES(UIFont, Medium38, Medium40, Medium54, Medium98, Medium44,
                  ExtraBold48, ExtraBold54, ExtraBold56, ExtraBold58, ExtraBold62, ExtraBold40,
                  Black36, Black54, Black60, Black84, Black132, Black140, Black300O12P_300, Black36O2P, Black36O2P_300,
                  Black74, Black108, Black34, Black144, Black44,
                  Black68S05BA15, Black84S05BA15, Black96S05BA15, Black74S05BA15)
// clang-format on

struct FontAsset {
    FontWeight weight = FontWeight::Bold;
    /// What is added to every side of a letter, as a share of the size.
    float heaviness = 0;
};

/// What is drawn around the letters. A font's own material is nothing at all.
struct FontMaterial {
    float outlineWidth = 0;
    Color outlineColor = Color::Black();
    Vec2 shadowOffset{0};
    Color shadowColor = Color::Clear();
};

struct FontTemplate {
    FontAsset font;
    std::optional<FontMaterial> alternativeMaterial;
    bool enableAutoSizing = true;
    float fontSizeMax = 0;
    float fontSizeMin = 0;

    /// Leaves alignment and wrapping as they are.
    void ApplyTo(TextStyle& style) const;
};

/// The palettes that both themes choose from.
class UIResources : public Component, public SingleInstance<UIResources> {
public:
    std::map<UIColor, Color> UIColors;
    std::map<UIFont, FontTemplate> UIFonts;

    /// The colour of whichever key belongs to the current theme.
    Color ByMode(UIColor light, UIColor dark) const;

protected:
    void OnCreate() override { SetInstance(this); }
};

}  // namespace Plix
