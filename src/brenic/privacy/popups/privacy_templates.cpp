/*
 * Builds the framework's own privacy popups in code and registers them as templates by name. The
 * small helpers each add one piece to a card: the card with its heading, a button, a link or a
 * choice row. The three builders put these together and add the component that gives the buttons
 * their actions, so the helpers leave the click handlers empty. Sizes are shared through the
 * constants below, and the click sound through one audio source.
 */
#include "brenic/core/config/ui_elements.h"
#include "brenic/core/localization/localization.h"
#include "brenic/core/localization/localized_text.h"
#include "brenic/privacy/popups/default_gdpr_popup.h"
#include "brenic/privacy/popups/default_privacy_popup.h"
#include "brenic/privacy/popups/pre_att_popups.h"
#include "brenic/tools/templates/tool_look.h"
#include "engine/core/format.h"
#include "engine/scene/scenes.h"
#include "engine/ui/node.h"

namespace Kleb::Brenic::Privacy::Internal {
namespace {

namespace Look = Tools::Look;

constexpr float kCardWidth = 940;
constexpr float kPadding = 64;
constexpr float kBadgeSize = 168;
constexpr float kButtonHeight = 136;
constexpr float kLinkHeight = 96;
constexpr float kChoiceHeight = 168;
constexpr float kTickSize = 76;
constexpr Color kScrim = Look::kInk.WithAlpha(0.7f);
constexpr Color kTint = Color::Hex(0xDDD5FB);

/// On the canvas, since the popup is gone before its last click has rung out.
AudioSource* ClickSound() {
    // The source is reused if the canvas already has one, so building several popups doesn't pile
    // up components.
    auto* source = UIElements::CanvasTransform()->GetOrAddComponent<AudioSource>();
    source->clip = AudioClip::Load("sounds/button_click.wav");
    return source;
}

/// Begins a column with a badge, a title and a text.
Node AddCard(Node root, std::string name, const char* icon, const char* titleKey, const char* textKey) {
    // The height of 0 is only a start: FitHeight lets the card grow with its column.
    const Node card = root.Child(std::move(name)).Size(kCardWidth, 0).Rounded(kPadding, Look::kPaper);
    card.Column(24, Anchor::kTop, Insets::All(kPadding)).FitHeight();
    const Node badge = card.Child("Badge").Size(0, kBadgeSize).Child("Disc").Size(kBadgeSize, kBadgeSize);
    // A radius of half the size makes a circle. The icon is inset by 168 / 5 = 33.6 on each side,
    // which leaves it 100.8 wide.
    badge.Rounded(kBadgeSize / 2, kTint)
        .Child("Icon")
        .Stretch(Insets::All(kBadgeSize / 5))
        .Picture(icon, Look::kAccent);
    // The title and the text start empty and are given their keys through a component, whereas the
    // button labels are read once, while the popup is built.
    card.Child("Title").Size(0, 100).Text("", Look::Heading(64), Look::kInk).Add<InternalLocalizedText>(titleKey);
    card.Child("Text").Text("", Look::Body(), Look::kQuietInk).FitHeight().Add<InternalPubLocalizedText>(textKey);
    card.Child("Gap");
    return card;
}

Button* AddButton(Node card, std::string name, const char* key) {
    return Look::PillButton(card.Child(std::move(name)).Size(0, kButtonHeight), InternalLocalization::GetText(key));
}

Button* AddQuietButton(Node card, std::string name, const char* key) {
    // The radius is half the button's height, 136 / 2 = 68, which makes the ends round.
    return Controls::MakeButton(
        card.Child(std::move(name)).Size(0, kButtonHeight), InternalLocalization::GetText(key), {},
        {.accent = kTint, .onAccent = Look::kInk, .radius = kButtonHeight / 2, .text = Look::Heading(46)});
}

Button* AddLink(Node card, std::string name, const char* key) {
    const Node link = card.Child(std::move(name)).Size(0, kLinkHeight);
    // The empty handler makes the text clickable, so that there is a Button to return; its action
    // is bound when the popup starts.
    return link.Text(InternalLocalization::GetText(key), Look::Heading(44), Look::kAccent).OnClick({}).Get<Button>();
}

// Adds a row that is a button as a whole, and files it under the same index as its tick. Row 0 is
// tinted because it stands for the other two.
void AddChoice(Node card, DefaultGdprPopup::View& view, std::size_t index, const char* key) {
    const Node row = card.Child(Format("PrivacyChoice{}", index)).Size(0, kChoiceHeight);
    row.Rounded(Look::kCardRadius, index == 0 ? kTint : Color::White()).OnClick({});
    const Node label = row.Child("Label").Stretch();
    // The label ends 76 + 64 = 140 before the right edge, the side where the box sits.
    label->SetOffsets({kPadding * 0.6f, 12}, {-kTickSize - kPadding, -12});
    label.Text(InternalLocalization::GetText(key), Look::Heading(42, TextAlign::Left), Look::kInk);
    const Node box =
        row.Child("Box").At(Anchor::kRight, -kTickSize).Size(kTickSize, kTickSize).Rounded(20, Look::kQuietInk);
    box.Child("Inside").Stretch(Insets::All(6)).Rounded(14, Color::White());
    // The tick is a separate object stretched over the box, so SetConsent can show the state just
    // by switching it on or off.
    const Node tick = box.Child(Format("PrivacyTick{}", index)).Stretch().Rounded(20, Look::kSuccess);
    tick.Child("Icon").Stretch(Insets::All(12)).Picture("icon_check");
    view.consentButtons[index] = row.Get<Button>();
    view.consentTicks[index] = tick.Object();
}

void BuildPrivacyPanel(Node root) {
    root.Stretch().Fill(kScrim).Blocks();
    DefaultGdprPopup::View view{.clickSound = ClickSound()};

    const Node question = AddCard(root, "PrivacyQuestion", "icon_shield", "PrivacyTitle", "PrivacyQuestion");
    view.playButton = AddButton(question, "PrivacyPlay", "PrivacyPlay");
    view.changeButton = AddQuietButton(question, "PrivacyChange", "PrivacyChange");
    view.learnMoreButton = AddLink(question, "PrivacyLearnMore", "PrivacyLearnMore");
    view.privacyPolicyButton = AddLink(question, "PrivacyPolicy", "PrivacyPolicy");

    const Node explanation = AddCard(root, "PrivacyExplanation", "icon_heart", "PrivacyWhyTitle", "PrivacyWhy");
    view.supportButton = AddButton(explanation, "PrivacySupport", "PrivacySupport");
    view.iUnderstandButton = AddQuietButton(explanation, "PrivacyRefuse", "PrivacyRefuse");
    view.settingsButton = AddLink(explanation, "PrivacySettings", "PrivacyChange");

    const Node choices = AddCard(root, "PrivacyChoices", "icon_settings", "PrivacyChoicesTitle", "PrivacyChoices");
    AddChoice(choices, view, 0, "PrivacyChoiceAll");
    AddChoice(choices, view, 1, "PrivacyChoiceAds");
    AddChoice(choices, view, 2, "PrivacyChoiceMeasurement");
    choices.Child("Gap");
    view.saveButton = AddButton(choices, "PrivacySave", "PrivacySave");
    view.page3BackButton = AddLink(choices, "PrivacyBack", "PrivacyBack");

    // The order must match DefaultGdprPopup::Page, which indexes this array. All pages start
    // inactive because GoToPage hides only the current one, so any other left active would stay on
    // screen.
    view.pages = {question.Inactive().Object(), explanation.Inactive().Object(), choices.Inactive().Object()};
    // Added last, when the view is complete: BindButton uses each button without a null check.
    root.Add<DefaultGdprPopup>(view);
}

void BuildPrivacyNotice(Node root) {
    const Node card =
        AddCard(root.Stretch().Fill(kScrim).Blocks(), "Card", "icon_shield", "PrivacyTitle", "PrivacyNotice");
    // Made in a statement of its own, because C++ leaves the order of evaluating arguments open,
    // and the button has to be added before the link to stand above it.
    Button* proceed = AddButton(card, "PrivacyContinue", "ConsentContinue");
    root.Add<DefaultPrivacyPopup>(proceed, AddLink(card, "PrivacyPolicy", "PrivacyPolicy"), ClickSound());
}

void BuildPreATTPopup(Node root) {
    const Node card =
        AddCard(root.Stretch().Fill(Look::kPaper).Blocks(), "Card", "icon_heart", "PreATTTitle", "PreATTText");
    root.Add<DefaultATTPopup>(AddButton(card, "PreATTContinue", "ConsentContinue"), ClickSound());
    // The fitter goes on the card, not on the root, since it counts the children and sets the
    // spacing of its own object. Here it finds five: badge, title, text, gap and button.
    card.Add<PreATTContentSizeFitter>();
}

}  // namespace

// CreatePopup makes popups by template name, so this has to run before the first of them is shown.
void RegisterPrivacyTemplates() {
    Templates::Register("PrivacyPanel", BuildPrivacyPanel);
    Templates::Register("PrivacyPopup", BuildPrivacyNotice);
    Templates::Register("PreATTPopup", BuildPreATTPopup);
    Templates::Register("PreATTEmptyPopup", [](Node root) { root.Add<PreATTEmptyPopup>(); });
    Templates::Register("PreATTNativePopup", [](Node root) { root.Add<PreATTNativePopup>(); });
}

}  // namespace Kleb::Brenic::Privacy::Internal
