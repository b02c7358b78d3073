// The popups that are a picture, a few words and a button or two.
#include "plix/gameplay/hints/rewarded.h"
#include "plix/gameplay/lives/button_get3_lives.h"
#include "plix/gameplay/rewards/reward_buttons.h"
#include "plix/scenes/screens/screens.h"
#include "plix/services/sdk/sdk_manager.h"
#include "plix/ui/buttons/popup_buttons.h"
#include "plix/ui/popups/info_popups.h"
#include "plix/ui/popups/popup_fail.h"
#include "plix/ui/popups/popup_rate_us.h"
#include "plix/ui/popups/waiting_popups.h"
#include "plix/ui/share/popup_share.h"
#include "plix/ui/widgets/animation_three_dots.h"
#include "plix/ui/widgets/spinner.h"

namespace Plix {
namespace {

// Counted from the top edge of the card, with y growing upward. An illustration 450 high then
// reaches from -200 down to -650, and the texts and pills of the cards that have one start below
// that.
constexpr float kPictureY = -425;
constexpr float kButtonY = 146;

// The place is counted from the top of the card, so a card can be made taller without moving its
// picture and text; what stands on kBottom moves instead. A size of 0 suits a node that grows with
// its content, or one that is a mere point for others to stand around.
Node Below(Node card, const char* name, float y, float width, float height) {
    return card.Child(name).At(Anchor::kTop, 0, y).Size(width, height);
}

// The fail and welcome gift popups call Kit::Card themselves, since they get no close button and
// are left through the buttons built on them.
Node ClosableCard(const UIPopup* popup, float height, const char* titleKey) {
    const Node card = Kit::Card(popup, height, titleKey);
    Kit::CloseButton(card);
    return card;
}

void Illustration(Node card, const char* sprite) { Below(card, "Picture", kPictureY, 576, 450).Picture(sprite); }

/// A picture of our own on slowly turning rays.
Node RadiantPicture(Node card, const char* sprite, Kit::Tone light) {
    // The rays are made before the picture so that they lie behind it, and they reach 95 units
    // beyond it on each side: (520 - 330) / 2.
    Kit::Opacity(Kit::Rays(Below(card, "Rays", kPictureY, 520, 520), light), 0.8f).Add<Spinner>(12.0f);
    return Below(card, "Picture", kPictureY, 330, 330).Picture(sprite);
}

// A second message on the same card needs a name of its own; BuildLevelLoadingPopup passes "Retry"
// for that.
Node Message(Node card, float y, const char* key, const char* name = "Message") {
    return Kit::Caption(Below(card, name, y, 780, 190), key, UIFont::ExtraBold48);
}

// T can't be deduced from the arguments, so the caller names the button class. The button is
// returned for extras such as a shine.
template <class T>
T* MainButton(Node card, const char* key) {
    const Node node = card.Child(EnumName(T::kButtonName)).At(Anchor::kBottom, 0, kButtonY).Size(600, 156);
    auto* button = Kit::MakeButton<T>(node, Kit::kGreenButton);
    Kit::AddLabel(button, key);
    return button;
}

/// Puts the first word of a row on the right in a language that is read from there.
class LeadingWord : public Component {
protected:
    // The language is read whenever the pill is enabled, not once when it is built, so a pill that
    // is shown again after a change of language puts itself right.
    void OnEnable() override {
        const bool isRightToLeft = SDKManager::Localization::GetLanguage() == Kleb::Brenic::Core::Language::Arabic;
        // The row lays its children out from left to right in sibling order. With "Level" and "12"
        // the order is word, number; for Arabic the word goes last and so stands on the right.
        // This relies on the pill having no children but these two.
        isRightToLeft ? Object()->SetAsLastSibling() : Object()->SetAsFirstSibling();
    }
};

/// "Level 12" on a pill. Gives the label of the number.
Label* NumberPill(Node pill, const char* key, Kit::Tone tone) {
    // Half the height as corner radius gives round ends, so the caller must have set the height
    // already: 96 gives 48. The width may be 0, as it is fitted to the two texts and the padding
    // of 44 at either end.
    Kit::Plate(pill, pill->sizeDelta.y / 2, tone).Row(16, Anchor::kCenter, {44, 0, 44, 0}).FitWidth();
    Kit::Caption(pill.Child("Word").Size(0, 80).FitWidth(), key, UIFont::Black54, Kit::kWhite).Add<LeadingWord>();
    // Starts empty. The popup that keeps the label has to write the number, and the pill then
    // takes its width from it.
    return Kit::Text(pill.Child("Number").Size(0, 80).FitWidth(), "", UIFont::Black54, Kit::kWhite).Get<Label>();
}

// Draws a ring of the given diameter around the middle of the node, with a turning arc on it and a
// still glyph of half that size inside. The node's own size plays no part, so callers may leave it
// at 0.
void Busy(Node node, const char* glyph, float size) {
    Kit::Glyph(node.Child("Track").Size(size, size), "ring", Kit::kWell);
    const Node arc = Kit::Glyph(node.Child("Arc").Size(size, size), "ring", UIColor::G);
    arc.Get<Image>()->fill = Image::Fill::Clockwise;
    // Three tenths of the ring, an arc of 108 degrees.
    arc.Get<Image>()->fillAmount = 0.3f;
    arc.Add<Spinner>(240.0f);
    Kit::Glyph(node.Child("Glyph").Size(size / 2, size / 2), glyph, Kit::kAccent);
}

// Shared by the loading message and the retry message, which take turns in the same place.
constexpr float kLoadingMessageY = -770;

// The card and the message are handed back with the popup because the level loading popup still
// has to add its retry text and keep hold of both messages.
template <class T>
struct LoadingPopup {
    T* popup;
    Node card;
    Node message;
};

// The name serves twice, as the name of the popup and as the key of its title, so a new loading
// popup needs a text under that very key.
template <class T>
LoadingPopup<T> BuildLoadingPopup(Node parent, const char* name, const char* messageKey, const char* glyph) {
    auto* popup = Kit::MakePopup<T>(parent, name);
    const Node card = ClosableCard(popup, 940, name);
    Busy(Below(card, "Busy", -390, 0, 0), glyph, 290);
    // Set from the left, so that the word stands still while the dots come and go.
    const Node dots = Below(card, "Dots", -610, 380, 70).At(70, -610);
    // The box is 380 wide with its middle 70 to the right, so the text begins at 70 - 190 = -120,
    // left of the middle of the card.
    Kit::Text(dots, "", UIFont::Black54, Kit::kAccent, TextAlign::Left).Add<AnimationThreeDots>();
    return {popup, card, Message(card, kLoadingMessageY, messageKey)};
}

// The cells are as wide as their share of the group and the row has no spacing, so the stars fill
// the group from end to end without gaps. A change of kStarCount widens the group by itself.
void BuildStars(Node card, PopupRateUs* popup) {
    constexpr float kCell = 156;
    const Node group = Below(card, "Stars", -880, kCell * PopupRateUs::kStarCount, 190).Blocks().Row(0);
    group.Add<StarGroup>();
    popup->starGroup = group.Object();
    for (int i = 0; i < PopupRateUs::kStarCount; ++i) {
        const Node star = group.Child("Star" + std::to_string(i + 1)).Size(kCell, kCell);
        Kit::Glyph(star.Child("Empty").Size(136, 136), "icon_star", {UIColor::P_300, UIColor::P600});
        // Made after the empty star and a little larger, 150 against 136, so that it hides the
        // outline completely while it is shown.
        star.Child("Filled").Size(150, 150).Picture("star");
        // The names count from 1 and the array from 0: stars[0] is "Star1".
        popup->stars[i] = star.Object();
    }
}

// Two of these stand side by side at x -210 and 210. At a width of 380 they cover -400 to -20 and
// 20 to 400, which leaves 40 between them.
template <class T>
void BuildShareChoice(Node card, float x, const Kit::ButtonLook& look, const char* glyph) {
    // Both the name of the node and the key of the caption, so the button's enum name must also
    // exist as a text.
    const std::string name = EnumName(T::kButtonName);
    auto* button = Kit::MakeButton<T>(card.Child(name).At(Anchor::kBottom, x, 250).Size(380, 350), look, 56);
    Kit::AddIcon(button, glyph, 170, Kit::kWhite).At(0, 50);
    Kit::Caption(Kit::FaceOf(button).Child("Label").At(0, -100).Size(330, 84), name, UIFont::Black60, Kit::kWhite);
}

void BuildShareStage(PopupShare* popup) {
    // Beside the screen, where the main camera never looks.
    const Node studio = Node(popup->Object()).Child("Studio").At(6000, 0);
    // The stage hangs below the node that has the camera, so the two stay together wherever the
    // studio is put.
    popup->stage.ssParent = studio.Child("Stage").Object();
    popup->stage.ssCamera = studio.Add<Camera>();
    // Limits the camera to the stage, so that nothing else that happens to be near gets into the
    // shared picture.
    popup->stage.ssCamera->onlySees = popup->stage.ssParent;
    popup->stage.watermark = Sprite::Named("watermark");
}

}  // namespace

UIPopup* BuildFailPopup(Node parent) {
    auto* popup = Kit::MakePopup<PopupFail>(parent, "Fail");
    const Node card = Kit::Card(popup, 1270, "OutOfLives");
    popup->heartOnPopup = Kit::Opacity(RadiantPicture(card, "heart_broken", UIColor::R_200), 1).Object();
    Message(card, -740, "FailInfo");

    const Node refill = Below(card, "Get3Lives", -950, 740, 170);
    auto* button = Kit::MakeButton<ButtonGet3Lives>(refill, Kit::kGreenButton);
    // Sits on the same node as the button, next to ButtonGet3Lives, and not on a child.
    refill.Add<Rewarded>();
    Kit::AddShine(button);
    Kit::AddTopTexts(button);
    // Restart and Home are 360 wide at 205 on either side of the middle, so each ends 25 short of
    // it. The thin rule stands in that gap.
    Kit::MakeTextButton<ButtonRestart>(card.Child("Restart").At(Anchor::kBottom, -205, 112).Size(360, 130), "Restart");
    Kit::Plate(card.Child("Rule").At(Anchor::kBottom, 0, 112).Size(6, 70), 3, Kit::kWell);
    Kit::MakeTextButton<ButtonHomeOnlyText>(card.Child("HomeOnlyText").At(Anchor::kBottom, 205, 112).Size(360, 130),
                                            "Home");
    return popup;
}

UIPopup* BuildWelcomeGiftPopup(Node parent) {
    auto* popup = Kit::MakePopup<PopupWelcomeGift>(parent, "WelcomeGift");
    const Node card = Kit::Card(popup, 1250, "WelcomeGift");
    RadiantPicture(card, "gift", UIColor::Y);
    card.Child("Hint").At(Anchor::kTop, -90, -705).Size(140, 140).Picture("hint");
    // The text is set from the left so that the amount stays close to the hint whatever its number
    // of digits: the hint ends at -90 + 70 = -20 and this box begins at 140 - 150 = -10.
    const Node amount = card.Child("Amount").At(Anchor::kTop, 140, -705).Size(300, 130);
    popup->rewardAmountText = Kit::Text(amount, "", UIFont::Black108, Kit::kInk, TextAlign::Left).Get<Label>();
    Message(card, -890, "WelcomeGiftInfo");
    Kit::AddShine(MainButton<ButtonCollect>(card, "Collect"));
    return popup;
}

UIPopup* BuildRateUsPopup(Node parent) {
    auto* popup = Kit::MakePopup<PopupRateUs>(parent, "RateUs");
    const Node card = ClosableCard(popup, 1260, "RateUs");
    Illustration(card, "popup_rate_us");
    // Lower than the usual 190 of Message, to make room for the stars: it ends at -720 - 65 =
    // -785, just where their group begins at -880 + 95.
    Kit::Caption(Below(card, "Message", -720, 780, 130), "RateUsInfo", UIFont::ExtraBold48);
    BuildStars(card, popup);
    MainButton<ButtonRate>(card, "Rate");
    return popup;
}

UIPopup* BuildSharePopup(Node parent) {
    auto* popup = Kit::MakePopup<PopupShare>(parent, "Share");
    const Node card = ClosableCard(popup, 820, "Share");
    Kit::Caption(Below(card, "Message", -280, 780, 150), "ShareInfo", UIFont::ExtraBold48);
    BuildShareChoice<ButtonShareImage>(card, -210, Kit::kGreenButton, "icon_image");
    BuildShareChoice<ButtonShareVideo>(card, 210, Kit::kPurpleButton, "icon_video");

    // Laid over the two choices, and so made after them. It leaves the header free, with the title
    // and the close button.
    const Node progress =
        Kit::Plate(card.Child("VideoProgress").Stretch({20, Kit::kCardHeader + 10, 20, 20}), 60, Kit::kPaper);
    Busy(progress.Child("Busy").At(0, 70), "icon_video", 260);
    Kit::Caption(progress.Child("Message").At(0, -170).Size(780, 130), "PreparingVideo", UIFont::ExtraBold48);
    // One group for the whole panel, so that the popup can show or hide the plate, the ring and
    // the text together.
    popup->videoProgressHolder = progress.Add<CanvasGroup>();
    BuildShareStage(popup);
    return popup;
}

UIPopup* BuildAdLoadingPopup(Node parent) {
    return BuildLoadingPopup<PopupAdLoading>(parent, "AdLoading", "AdLoadingInfo", "icon_ad").popup;
}

UIPopup* BuildLevelLoadingPopup(Node parent) {
    const auto built = BuildLoadingPopup<PopupLevelLoading>(parent, "LevelLoading", "LevelLoadingInfo", "icon_image");
    built.popup->message = built.message.Object();
    // Stands exactly where the loading message does and starts inactive. The two would print over
    // each other if both were active, so whoever turns one on must turn the other off.
    built.popup->retryMessage = Message(built.card, kLoadingMessageY, "LevelLoadingRetry", "Retry").Inactive().Object();
    return built.popup;
}

UIPopup* BuildNoInternetPopup(Node parent) {
    auto* popup = Kit::MakePopup<PopupNoInternet>(parent, "NoInternet");
    const Node card = ClosableCard(popup, 1140, "NoInternet");
    Illustration(card, "popup_no_internet");
    Message(card, -770, "NoInternetInfo");
    MainButton<ButtonOkay>(card, "Okay");
    return popup;
}

UIPopup* BuildComingSoonPopup(Node parent) {
    auto* popup = Kit::MakePopup<PopupComingSoon>(parent, "ComingSoon");
    const Node card = ClosableCard(popup, 1280, "ComingSoon");
    Illustration(card, "popup_coming_soon");
    const Node pills = Below(card, "Pills", -715, 800, 96).Row(24);
    // This pill grows with its number and the row moves its neighbour along, while the countdown
    // keeps a fixed width of 330 and so doesn't jump as its digits change.
    popup->levelText = NumberPill(pills.Child("Level").Size(0, 96), "Level", UIColor::G);
    const Node clock = Kit::Plate(pills.Child("Countdown").Size(330, 96), 48, Kit::kWell);
    Kit::Glyph(clock.Child("Clock").At(Anchor::kLeft, 56, 0).Size(56, 56), "icon_clock", Kit::kAccent);
    // The inset of 96 on the left clears the clock, which ends at 56 + 28 = 84.
    popup->countDownText = Kit::Text(clock.Child("Text").Stretch({96, 14, 24, 14}), "", UIFont::Black44).Get<Label>();
    // Has no text key, unlike the messages of the other cards: the popup writes the words itself.
    popup->infoText = Kit::Text(Below(card, "Message", -910, 800, 220), "", UIFont::ExtraBold48).Get<Label>();
    MainButton<ButtonOkay>(card, "Okay");
    return popup;
}

UIPopup* BuildExplorerStagesPopup(Node parent) {
    auto* popup = Kit::MakePopup<PopupExplorerStages>(parent, "ExplorerStages");
    const Node card = ClosableCard(popup, 1280, "ExplorerStages");
    Illustration(card, "popup_explorer");
    // The width of 0 is only a start, as NumberPill fits it to the content; the height of 96 is
    // what gives the round ends.
    popup->stageText = NumberPill(Below(card, "Stage", -715, 0, 96), "Stage", UIColor::O);
    Message(card, -910, "ExplorerStagesInfo");
    MainButton<ButtonOkay>(card, "Okay");
    return popup;
}

UIPopup* BuildNewLevelsPopup(Node parent) {
    auto* popup = Kit::MakePopup<PopupNewLevels>(parent, "NewLevels");
    const Node card = ClosableCard(popup, 1280, "NewLevels");
    Illustration(card, "popup_new_levels");
    popup->levelText = NumberPill(Below(card, "Level", -715, 0, 96), "Level", UIColor::P);
    Message(card, -910, "NewLevelsInfo");
    Kit::AddShine(MainButton<ButtonLetsGo>(card, "LetsGo"));
    return popup;
}

}  // namespace Plix
