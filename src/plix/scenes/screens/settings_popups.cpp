/*
 * Builds the settings popup and the language popup. Small helpers make one kind of control each,
 * and the builders at the end put them on a card and store the parts that change later in fields
 * of the popup or its buttons. The settings card gets both its main menu part and its play part,
 * which occupy the same space, so one of them has to be hidden whenever the popup is shown. The
 * language list is built without rows: the popup gets the name of a template, and the template is
 * registered here.
 */
#include "engine/scene/scenes.h"
#include "engine/ui/scroll_view.h"
#include "plix/scenes/screens/screens.h"
#include "plix/ui/buttons/popup_buttons.h"
#include "plix/ui/buttons/settings_buttons.h"
#include "plix/ui/popups/popup_language.h"
#include "plix/ui/popups/popup_settings.h"
#include "plix/ui/support/button_help_and_support.h"
#include "plix/ui/theme/ui_resolver.h"

namespace Plix {
namespace {

// Shared by the rows of the settings and those of the language list.
constexpr float kRowWidth = 800;
constexpr float kRowHeight = 124;
constexpr const char* kLanguageRow = "LanguageRow";

// Fills the third color of the resolver, for light and dark mode. The image must already have its
// UIResolverButton, so call this after the button and its icon are made.
void SetOffTone(const Image* image, Kit::Tone tone) {
    auto* resolver = image->Object()->RequireComponent<UIResolverButton>();
    resolver->lightModeColor3 = tone.light;
    resolver->darkModeColor3 = tone.dark;
}

// Three of these stand 282 apart at a width of 236, with 46 between them. The name hangs below the
// button, outside its 150 units of height.
template <class T>
void BuildSwitch(Node card, float x, const char* key, const char* onGlyph, const char* offGlyph) {
    constexpr Kit::ButtonLook kLook{{UIColor::P200, UIColor::P700}, UIColor::P, UIColor::P100, Kit::kWhite};
    const Node node = card.Child(EnumName(T::kButtonName)).At(Anchor::kTop, x, -292).Size(236, 150);
    auto* button = Kit::MakeButton<T>(node, kLook);
    // Comes before the off tones, because button->icon is one of the two images that get one.
    Kit::AddIcon(button, onGlyph, 88, kLook.content);
    // The icon starts with the glyph for on. Both sprites are kept on the button so that it can
    // swap them without loading by name.
    button->onIcon = Sprite::Named(onGlyph);
    button->offIcon = Sprite::Named(offGlyph);
    SetOffTone(button->center, Kit::kWell);
    SetOffTone(button->icon, Kit::kQuiet);
    Kit::Caption(node.Child("Name").At(Anchor::kBottom, 0, -50).Size(260, 56), key, UIFont::Medium40, Kit::kQuiet);
}

template <class T>
T* MakeRow(Node card, float y, const char* key, const char* glyph) {
    const Node node = card.Child(EnumName(T::kButtonName)).At(Anchor::kTop, 0, y).Size(kRowWidth, kRowHeight);
    auto* button = Kit::MakeTextButton<T>(Kit::Plate(node, 40, Kit::kWell), key, Kit::kInk);
    // The insets keep the text clear of its neighbours: the icon ends at 68 + 32 = 100 from the
    // left, and a toggle begins at 100 + 70 = 170 from the right.
    const Node text = Node(button->onlyText).Stretch({124, 10, 190, 10});
    text.Get<Label>()->style.align = TextAlign::Left;
    text.Get<UIResolver>()->font = UIFont::ExtraBold48;
    button->iconOfText =
        Kit::Glyph(node.Child("Icon").At(Anchor::kLeft, 68, 0).Size(64, 64), glyph, Kit::kAccent).Object();
    return button;
}

// The component goes on the row and the visible parts on a child at its right end. The caller has
// to store the result in its button.
SettingsToggle* BuildToggle(Node row, ToggleType type) {
    constexpr Vec2 kSize{140, 76};
    const Node node = row.Child("Toggle").At(Anchor::kRight, -100, 0).Size(kSize.x, kSize.y);
    auto* toggle = row.Add<SettingsToggle>();
    toggle->toggleType = type;
    // The knob stops as far from the end of the track as from its long sides: (140 - 76) / 2 = 32
    // from the middle, which leaves 38, half the height. Off is the mirror image.
    toggle->onPosX = (kSize.x - kSize.y) / 2;
    toggle->offPosX = -toggle->onPosX;
    const auto track = [&](const char* name, Kit::Tone tone, Image::Fill fill) {
        auto* image = Kit::Glyph(node.Child(name).Stretch(), "toggle_track", tone).Get<Image>();
        image->fill = fill;
        return image;
    };
    // Off fills from the right and On from the left, so amounts that add up to 1, such as 0.7 and
    // 0.3, meet at one point along the track. The knob is made last to lie on top of both.
    toggle->outline = track("Off", {UIColor::P_200, UIColor::P300}, Image::Fill::FromRight);
    toggle->fill = track("On", UIColor::G, Image::Fill::FromLeft);
    toggle->circle = Kit::Glyph(node.Child("Knob").Size(62, 62), "circle", Kit::kWhite).Get<Image>();
    return toggle;
}

// Rows are 144 apart: their height of 124 and a gap of 20. The help row has a chevron where the
// others have a toggle.
void BuildRows(Node card) {
    auto* dark = MakeRow<ButtonSettingsDarkMode>(card, -540, "DarkMode", "icon_moon");
    dark->settingsToggle = BuildToggle(dark->Object(), ToggleType::DarkMode);
    auto* colorBlind = MakeRow<ButtonSettingsColorBlind>(card, -684, "ColorBlindMode", "icon_eye");
    colorBlind->settingsToggle = BuildToggle(colorBlind->Object(), ToggleType::ColorBlind);
    const Node help = MakeRow<ButtonHelpAndSupport>(card, -828, "HelpAndSupport", "icon_help")->Object();
    Kit::Glyph(help.Child("Chevron").At(Anchor::kRight, -64, 0).Size(52, 52), "icon_chevron_right", Kit::kQuiet);
}

void BuildMainMenuPart(Node card, PopupSettings* popup) {
    const Node language = card.Child("Language").At(Anchor::kTop, 0, -1005).Size(kRowWidth, 140);
    Kit::AddLabel(Kit::MakeButton<ButtonLanguage>(language, Kit::kGreenButton), "LanguageWord", "icon_language");

    // Reaches from -390 to 150, and the version from 170 to 390, so the two share one line without
    // touching. The texts are aligned to the outer ends.
    const Node privacy = card.Child("PrivacyPolicy").At(Anchor::kBottom, -120, 86).Size(540, 110);
    const Node text = Kit::MakeTextButton<ButtonPrivacyPolicy>(privacy, "PrivacyPolicy")->onlyText.Get();
    text.Get<Label>()->style.align = TextAlign::Left;
    text.Get<UIResolver>()->font = UIFont::Medium44;
    const Node version = card.Child("VersionRight").At(Anchor::kBottom, 280, 86).Size(220, 60);
    popup->versionNumberRight = Kit::Text(version, "", UIFont::Medium38, Kit::kQuiet, TextAlign::Right).Get<Label>();
}

void BuildPlayPart(Node card, PopupSettings* popup) {
    const Node onward = card.Child("Continue").At(Anchor::kTop, 0, -1020).Size(kRowWidth, 160);
    Kit::AddLabel(Kit::MakeButton<ButtonContinue>(onward, Kit::kGreenButton), "Continue", "icon_play");

    const Node home = card.Child("Home").At(Anchor::kTop, 0, -1205).Size(kRowWidth, 120);
    auto* button = Kit::MakeTextButton<ButtonHome>(home, "Home");
    button->iconOfText = Kit::Glyph(home.Child("Icon").Size(60, 60), "icon_home", Kit::kAccent).Object();
    // The text was made along with the button, before the icon, so the icon has to be moved in
    // front of it for the row to put it on the left.
    button->iconOfText->SetAsFirstSibling();
    // Replaces the placing that the text button gave its text. Only at its own width can the row
    // center icon and text as a pair.
    Node(button->onlyText).At(Anchor::kCenter).Size(0, 100).FitWidth();
    home.Row(20);
    const Node version = card.Child("VersionMiddle").At(Anchor::kBottom, 0, 66).Size(300, 56);
    popup->versionNumberMiddle = Kit::Text(version, "", UIFont::Medium38, Kit::kQuiet).Get<Label>();
}

// The template for one language: it leaves the name empty and hands the outline, the name and the
// check mark to the option, which has to fill and switch them.
void BuildLanguageRow(Node row) {
    auto* option = Kit::Plate(row.Size(kRowWidth, kRowHeight), 40, Kit::kWell).Blocks().Add<ButtonLanguageOption>();
    const Node outline = Kit::Glyph(row.Child("Selection").Stretch(), "rounded_outline", UIColor::G);
    // The 40 is the corner radius of the plate above, so that the outline follows its corners.
    // Change the two together.
    outline.Get<Image>()->borderScale = 40.0f / 64;
    option->selectionOutline = outline.Object();
    // The check mark takes up to 70 + 40 = 110 on the right. The same inset of 130 on both sides
    // keeps the name in the middle.
    option->languageName = Kit::Text(row.Child("Name").Stretch({130, 8, 130, 8}), "", UIFont::ExtraBold54).Get<Label>();
    option->checkCircle = row.Child("Check").At(Anchor::kRight, -70, 0).Size(80, 80).Picture("check_mark").Object();
}

}  // namespace

UIPopup* BuildSettingsPopup(Node parent) {
    auto* popup = Kit::MakePopup<PopupSettings>(parent, "Settings");
    const Node card = Kit::Card(popup, 1260, "Settings");
    popup->panelOutline = card.Object();
    Kit::CloseButton(card);
    BuildSwitch<ButtonSettingsSound>(card, -282, "Sound", "icon_sound", "icon_sound_off");
    BuildSwitch<ButtonSettingsMusic>(card, 0, "Music", "icon_music", "icon_music_off");
    BuildSwitch<ButtonSettingsHaptic>(card, 282, "Vibration", "icon_vibrate", "icon_vibrate_off");
    BuildRows(card);
    BuildMainMenuPart(card, popup);
    BuildPlayPart(card, popup);
    return popup;
}

UIPopup* BuildLanguagePopup(Node parent) {
    auto* popup = Kit::MakePopup<PopupLanguage>(parent, "Language");
    const Node card = Kit::Card(popup, 1500, "");
    Kit::CloseButton(card);
    // The title is made empty and written by the popup. This path depends on the names that
    // Kit::Card gives its children.
    popup->popupNameText = card->Find("Header/Title")->RequireComponent<Label>();

    // The 260 at the bottom is for the select button, which reaches up to 136 + 75 = 211, and for
    // the rule, which lies from 256 to 260 and so closes the list.
    const Node viewport = card.Child("List").Stretch({60, Kit::kCardHeader, 60, 260});
    popup->viewport = viewport.Object();
    popup->scrollViewContent = viewport.ScrollColumn(16, {0, 30, 0, 16}).Object();
    // Has to follow ScrollColumn, which gives the viewport its ScrollView.
    viewport.Get<ScrollView>()->elastic = false;
    popup->buttonLanguageOptionTemplate = kLanguageRow;
    Templates::Register(kLanguageRow, BuildLanguageRow);

    Kit::Paint(card.Child("Rule").AlongBottom(4, 256).Fill(Color::White()), Kit::kWell);
    const Node select = card.Child("Select").At(Anchor::kBottom, 0, 136).Size(600, 150);
    // The label is made by hand on the face of the button, as its text comes from the popup and
    // not from a fixed key.
    const Node label = Kit::FaceOf(Kit::MakeButton<ButtonSelect>(select, Kit::kGreenButton)).Child("Label");
    popup->selectButtonName = Kit::Text(label.Stretch({36, 8, 36, 8}), "", UIFont::Black60, Kit::kWhite).Get<Label>();
    return popup;
}

}  // namespace Plix
