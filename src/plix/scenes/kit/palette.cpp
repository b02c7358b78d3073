/*
 * Fills the tables that palette keys are looked up in, and adds the theme's camera background and
 * the colour matrices to the same node. Colours come first, because the font outlines copy theirs
 * out of the finished map. Fonts are made by small functions that each fix a weight and turn a
 * size into a template with its shrinking limit.
 */
#include "plix/scenes/kit/palette.h"

#include "plix/scenes/kit/tones.h"
#include "plix/ui/theme/camera_background.h"
#include "plix/ui/theme/color_correction_handler.h"

namespace Plix::Kit {
namespace {

using Colors = std::map<UIColor, Color>;

// Walks the enumerators upwards from `lightest`, so UIColor must declare each run without gaps,
// from light to dark. The third orange, for example, lands two values after O_200. A list that is
// too long would write over the keys that follow the run.
void AddShades(Colors& colors, UIColor lightest, std::initializer_list<std::uint32_t> shades) {
    int key = static_cast<int>(lightest);
    for (const std::uint32_t rgb : shades) colors[static_cast<UIColor>(key++)] = Color::Hex(rgb);
}

Colors MakeColors() {
    // These keys lie outside the runs below. The two at a tenth of full opacity repeat the first
    // and the last purple shade, so change them together with those.
    Colors colors{{UIColor::BasicWhite, Color::White()},           {UIColor::Y, Color::Hex(0xFFC531)},
                  {UIColor::Gray, Color::Hex(0x77709C)},           {UIColor::P900A80, Color::Hex(0x0F0733, 0.8f)},
                  {UIColor::P_600A10, Color::Hex(0xFDFCFF, 0.1f)}, {UIColor::P700A10, Color::Hex(0x161033, 0.1f)}};
    // clang-format off
    AddShades(colors, UIColor::P_600, {0xFDFCFF, 0xF1EDFF, 0xE6DFFF, 0xCFC2FF, 0xB5A3FF, 0x8A68FF, 0x6C4DF0,
                                       0x5B3ED6, 0x4B30B8, 0x4A3A9F, 0x372A7C, 0x2B2160, 0x201848, 0x161033});
    // Purple, green and red have fourteen shades each, in matching steps.
    AddShades(colors, UIColor::G_600, {0xF2FFFC, 0xDBFCF4, 0xB9F7E9, 0x90F1DC, 0x63ECD0, 0x3CD9BB, 0x1FC2A4,
                                       0x16AF94, 0x0E917C, 0x0B7A69, 0x096356, 0x074D43, 0x053831, 0x03241F});
    AddShades(colors, UIColor::R_600, {0xFFF6F7, 0xFFE5E9, 0xFFCBD3, 0xFFA7B4, 0xFF8FA0, 0xFF7D8F, 0xFF5470,
                                       0xEE2B55, 0xCB1F47, 0xA9183B, 0x871330, 0x660E24, 0x470A19, 0x2B060F});
    // Orange has only these five, so a tone can't ask for a paler or darker one.
    AddShades(colors, UIColor::O_200, {0xFFE680, 0xFFBB4D, 0xFF9F1C, 0xDF7C08, 0xC46A05});
    // clang-format on
    return colors;
}

// An outline key that is absent from `colors` makes at() throw, so a new outlined font needs its
// colour in MakeColors first.
std::map<UIFont, FontTemplate> MakeFonts(const Colors& colors) {
    // Translations run longer, so every text may shrink this far.
    constexpr float kSmallestShare = 0.45f;
    // Gives back a function that holds the font by value, since the parameter is gone by the time
    // a size is asked for. A size of 60 gives a template that may shrink to 27.
    const auto sized = [](FontAsset font) {
        return [font](float size, std::optional<FontMaterial> material = {}) {
            return FontTemplate{font, material, true, size, size * kSmallestShare};
        };
    };
    // The three makers share one weight and differ only in the second number of FontAsset.
    const auto medium = sized({FontWeight::Bold, 0});
    const auto bold = sized({FontWeight::Bold, 0.008f});
    const auto black = sized({FontWeight::Bold, 0.02f});
    const auto outline = [&](float width, UIColor key) { return FontMaterial{width, colors.at(key)}; };
    const FontMaterial shadow{.shadowOffset = {0, -5}, .shadowColor = Color::Black().WithAlpha(0.15f)};

    using enum UIFont;
    // clang-format off
    return {{Medium38, medium(38)}, {Medium40, medium(40)}, {Medium44, medium(44)}, {Medium54, medium(54)},
            {Medium98, medium(98)},
            {ExtraBold40, bold(40)}, {ExtraBold48, bold(48)}, {ExtraBold54, bold(54)}, {ExtraBold56, bold(56)},
            {ExtraBold58, bold(58)}, {ExtraBold62, bold(62)},
            {Black34, black(34)}, {Black36, black(36)}, {Black44, black(44)}, {Black54, black(54)},
            {Black60, black(60)}, {Black74, black(74)}, {Black84, black(84)}, {Black108, black(108)},
            {Black132, black(132)}, {Black140, black(140)}, {Black144, black(144)},
            {Black36O2P, black(36, outline(2, UIColor::P))}, {Black36O2P_300, black(36, outline(2, UIColor::P_300))},
            {Black300O12P_300, black(300, outline(12, UIColor::P_300))},
            {Black68S05BA15, black(68, shadow)}, {Black74S05BA15, black(74, shadow)},
            {Black84S05BA15, black(84, shadow)}, {Black96S05BA15, black(96, shadow)}};
    // clang-format on
}

void BuildColorCorrection(Node node) {
    // Each row holds the shares of red, green and blue that make up one channel of the result. The
    // colour (0.4, 0.6, 0.2) keeps its red, gets 0.1 + 0.45 = 0.55 green and -0.18 + 0.27 + 0.2 =
    // 0.29 blue. Equal red and green pass unchanged. Pure red gives a blue of -0.45, so results
    // can leave the range from 0 to 1.
    auto* handler = node.Add<ColorCorrectionHandler>();
    // Every row adds up to 1, so that greys stay grey.
    // clang-format off
    // Moves the difference between red and green, which most colour-blind players miss, into blue and brightness.
    handler->correctionProfile = {1, 0, 0,   0.25f, 0.75f, 0,   -0.45f, 0.45f, 1};
    using enum VisionTypeNames;
    // Same layout as above. Normal changes nothing, while the three equal rows of Achromatopsia
    // turn any colour into a grey: pure red becomes 0.299 in every channel.
    handler->testProfiles = {
        {Normal,        {1, 0, 0,                 0, 1, 0,                 0, 0, 1}},
        {Protanopia,    {0.567f, 0.433f, 0,       0.558f, 0.442f, 0,       0, 0.242f, 0.758f}},
        {Protanomaly,   {0.817f, 0.183f, 0,       0.333f, 0.667f, 0,       0, 0.125f, 0.875f}},
        {Deuteranopia,  {0.625f, 0.375f, 0,       0.7f, 0.3f, 0,           0, 0.3f, 0.7f}},
        {Deuteranomaly, {0.8f, 0.2f, 0,           0.258f, 0.742f, 0,       0, 0.142f, 0.858f}},
        {Tritanopia,    {0.95f, 0.05f, 0,         0, 0.433f, 0.567f,       0, 0.475f, 0.525f}},
        {Tritanomaly,   {0.967f, 0.033f, 0,       0, 0.733f, 0.267f,       0, 0.183f, 0.817f}},
        {Achromatopsia, {0.299f, 0.587f, 0.114f,  0.299f, 0.587f, 0.114f,  0.299f, 0.587f, 0.114f}},
        {Achromatomaly, {0.618f, 0.32f, 0.062f,   0.163f, 0.775f, 0.062f,  0.163f, 0.321f, 0.516f}},
    };
    // clang-format on
}

}  // namespace

void BuildPalette(Node node) {
    auto* resources = node.Add<UIResources>();
    resources->UIColors = MakeColors();
    resources->UIFonts = MakeFonts(resources->UIColors);
    // The bottom bar paints its background with the same tone, so the two match in either theme.
    node.Add<CameraBackground>(kBackdrop.light, kBackdrop.dark);
    BuildColorCorrection(node);
}

}  // namespace Plix::Kit
