/*
 * Draws the sample ads: a banner laid out in fractions of its rectangle, and a full-screen ad with
 * a countdown. The two Show functions build the views from templates and hand the clicks to their
 * callers. FullscreenAd runs the countdown, keeps the application covered meanwhile, and reports
 * on closing whether the ad was watched to its end.
 */
#include "phone/ads/sample_ads.h"

#include "engine/core/format.h"
#include "engine/input/input.h"
#include "engine/runtime/application.h"
#include "engine/runtime/device.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls.h"
#include "engine/ui/node.h"
#include "phone/kit/system_sheet.h"

namespace Phone {
namespace {

struct Creative {
    const char* name;
    const char* slogan;
    const char* picture;
    Color color;
};

constexpr Creative kCreatives[] = {
    {"Treasure Tides", "Dive for chests of gold", "chest_open", Color::Hex(0x0F6E8C)},
    {"Trophy Trivia", "How much do you know?", "trophy", Color::Hex(0x8C2F6B)},
    {"Gift Garden", "A surprise every day", "gift", Color::Hex(0x1E7A55)},
};

// Banners lie under full-screen ads, and both lie under the system's sheets.
constexpr int kBannerSortingOrder = SystemSheet::kSortingOrder - 50;
constexpr int kFullscreenSortingOrder = SystemSheet::kSortingOrder - 10;
constexpr int kInterstitialSeconds = 3;
constexpr int kRewardedSeconds = 5;
constexpr float kControlSize = 112;
constexpr Color kShade = Color::Black().WithAlpha(0.35f);
constexpr Color kInk = Color::Hex(0x1B1C21);
constexpr Color kSoftInk = Color::Hex(0x5B5E68);

// The count of fills grows without end, so it wraps around the table: with three creatives, 4
// gives the second one.
const Creative& CreativeAt(int index) { return kCreatives[static_cast<std::size_t>(index) % std::size(kCreatives)]; }

// Text may shrink to half its size, which lets a long name still fit in a small banner.
TextStyle Style(float size, FontWeight weight, TextAlign align = TextAlign::Center) {
    return {.family = "Noto Sans", .weight = weight, .size = size, .minSize = size / 2, .align = align};
}

Node SystemCanvas(Node root, int sortingOrder) {
    root->MakeSystemObject();
    return root.AsCanvas(sortingOrder, Canvas::Space::Overlay);
}

/// Places a child by fractions of its parent, so that a banner of any size keeps its proportions.
Node Cell(Node parent, std::string name, Vec2 min, Vec2 max) {
    const Node cell = parent.Child(std::move(name)).Stretch();
    cell->anchorMin = min;
    cell->anchorMax = max;
    return cell;
}

class FullscreenAd : public Component {
public:
    explicit FullscreenAd(FullscreenSample sample) : _sample(std::move(sample)) {}

    // Fills in the references that the countdown and Update use, so it has to run before either
    // does.
    void BuildControls(Node area) {
        const auto corner = [&](std::string name, float width) {
            return area.Child(std::move(name))
                .Pivot(Anchor::kTopRight)
                .At(Anchor::kTopRight, -40, -48)
                .Size(width, kControlSize)
                .Rounded(kControlSize / 2, kShade);
        };
        const Node countdown = corner("AdCountdown", kControlSize);
        _countdown =
            countdown.Child("Seconds").Stretch().Text("", Style(52, FontWeight::Bold), Color::White()).Get<Label>();
        // Hidden until the countdown ends. Close takes its visibility as the sign that the ad was
        // watched.
        const Node close = corner("AdClose", kControlSize).OnClick({this, &FullscreenAd::Close}).Inactive();
        close.Child("Icon").Stretch(Insets::All(26)).Picture("icon_close");
        _close = close.Object();
        // Interstitials have no skip button and no status line, so both references stay empty.
        if (!_sample.isRewarded) return;

        const Node skip =
            corner("AdSkip", 200).At(Anchor::kTopRight, -60 - kControlSize, -48).OnClick({this, &FullscreenAd::Close});
        skip.Child("Label").Stretch().Text("Skip", Style(42, FontWeight::Medium), Color::White());
        _skip = skip.Object();
        const Node status = area.Child("AdStatus").AlongBottom(80, 90, 60);
        _status = status.Text("Watch to the end for your reward", Style(42, FontWeight::Regular), Color::White())
                      .Get<Label>();
    }

protected:
    void OnEnable() override {
        Application::Cover();
        StartSequence(CountDown());
    }

    // Pairs with the Cover of OnEnable, whichever way the ad goes away.
    void OnDisable() override { Application::Uncover(); }

    void Update() override {
        // The key is taken before the button is checked, so a press during the countdown is used
        // up without closing the ad.
        if (Input::TakeKey(Input::kBackKey) && _close->IsActiveSelf()) Close();
    }

private:
    Sequence CountDown() {
        // A rewarded ad counts 5, 4, 3, 2, 1 and an interstitial 3, 2, 1, with a second for each
        // number.
        for (int left = _sample.isRewarded ? kRewardedSeconds : kInterstitialSeconds; left > 0; --left) {
            _countdown->text = ToText(left);
            co_await WaitForSecondsRealtime(1);
        }
        // The label sits inside the round background, so its parent is hidden to remove both.
        _countdown->Object()->Parent()->SetActive(false);
        _close->SetActive(true);
        if (_skip) _skip->SetActive(false);
        if (_status) _status->text = "Reward earned";
    }

    void Close() {
        // Switched off first, so that the application is uncovered before it hears of the closing.
        Object()->SetActive(false);
        Object()->Destroy();
        // Skipping comes before the close button is active and gives false, closing after the
        // countdown gives true. The button's own state is asked for, which switching off the whole
        // ad does not alter.
        _sample.onClosed(_close->IsActiveSelf());
    }

    FullscreenSample _sample;
    Ref<Label> _countdown;
    Ref<Label> _status;
    Ref<SceneObject> _close;
    Ref<SceneObject> _skip;
};

}  // namespace

SceneObject* ShowSampleBanner(int creative, const Rect& place, Action onClick) {
    const Creative& product = CreativeAt(creative);
    return Templates::Instantiate("BannerView", nullptr, [&](Node root) {
        const Vec2 screen = Screen::Get().Size();
        // Pixels become fractions of the screen: a banner of 1080 by 162 at the bottom of a 1080
        // by 2400 screen spans 0 to 1 across and 0 to 0.0675 upwards.
        const Node banner =
            Cell(SystemCanvas(root, kBannerSortingOrder), "SampleBanner", place.min / screen, place.max / screen);
        banner.Fill(Color::White()).OnClick(onClick);
        // The columns must not overlap: the tile ends at 0.16, the texts run from 0.19 to 0.74,
        // and the button starts at 0.77.
        Cell(banner, "Tile", {0, 0}, {0.16f, 1}).Fill(product.color);
        Cell(banner, "Picture", {0.01f, 0.12f}, {0.15f, 0.88f}).Picture(product.picture);
        Cell(banner, "Name", {0.19f, 0.48f}, {0.74f, 0.9f})
            .Text(product.name, Style(44, FontWeight::Bold, TextAlign::Left), kInk);
        Cell(banner, "Slogan", {0.19f, 0.12f}, {0.74f, 0.48f})
            .Text(Format("Sample ad · {}", product.slogan), Style(30, FontWeight::Regular, TextAlign::Left), kSoftInk);
        const Node button = Cell(banner, "Button", {0.77f, 0.24f}, {0.97f, 0.76f}).Rounded(40, product.color);
        button.Child("Label").Stretch().Text("Open", Style(36, FontWeight::Bold), Color::White());
    });
}

SceneObject* ShowFullscreenSample(FullscreenSample sample) {
    const Creative& product = CreativeAt(sample.creative);
    return Templates::Instantiate("SampleAd", nullptr, [&](Node root) {
        SystemCanvas(root, kFullscreenSortingOrder).Get<Canvas>()->expand = true;
        root.Child("Backdrop").Stretch().Fill(product.color).Blocks();
        root.Child("Rays").At(0, 300).Size(1300, 1300).Picture("rays", Color::White().WithAlpha(0.16f));
        root.Child("Picture").At(0, 300).Size(520, 520).Picture(product.picture);
        root.Child("Name").At(0, -200).Size(940, 150).Text(product.name, Style(104, FontWeight::Bold), Color::White());
        root.Child("Slogan").At(0, -330).Size(940, 90).Text(product.slogan, Style(52, FontWeight::Regular),
                                                            Color::White());
        // Opening the ad only reports the click. The ad stays up and its countdown goes on.
        Controls::MakeButton(
            root.Child("AdOpen").At(0, -560).Size(520, 140), "Learn more", sample.onClick,
            {.accent = Color::White(), .onAccent = product.color, .radius = 70, .text = Style(52, FontWeight::Bold)});

        // The controls keep to the safe area, while the backdrop fills the whole screen.
        const Node area = root.Child("Controls").SafeArea();
        // Its centre is 68 + 36 = 104 below the top, level with the countdown and close button at
        // 48 + 56.
        const Node mark =
            area.Child("Mark").Pivot(Anchor::kTopLeft).At(Anchor::kTopLeft, 40, -68).Size(260, 72).Rounded(16, kShade);
        mark.Child("Label").Stretch().Text("Sample ad", Style(38, FontWeight::Medium), Color::White());
        // The component gets its own copy of the sample, as it calls onClosed long after this
        // function has returned.
        root.Add<FullscreenAd>(sample)->BuildControls(area);
    });
}

}  // namespace Phone
