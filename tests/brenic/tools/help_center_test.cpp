#include "brenic/tools/support/help_center.h"

#include "brenic/tools/support/faq_controller.h"
#include "brenic/tools/support/faq_help_center_article_renderer.h"
#include "brenic/tools/support/faq_rows.h"
#include "brenic/tools/support/faq_ui_controller.h"
#include "brenic/tools/tools_fixture.h"
#include "engine/net/http.h"
#include "engine/runtime/device.h"
#include "engine/scene/scenes.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"
#include "engine/ui/node.h"
#include "support/requested_bytes.h"

namespace Kleb::Brenic::Tools {
namespace {

/// A word of its own: the word, then the number written in ten letters of its script, so that a line may be cut
/// before any word of a long paragraph.
std::string Numbered(const std::string& word, int number) {
    static const char* const kLatin[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    static const char* const kHebrew[] = {"\u05d0", "\u05d1", "\u05d2", "\u05d3", "\u05d4",
                                          "\u05d5", "\u05d6", "\u05d7", "\u05d8", "\u05d9"};
    const char* const* letters = static_cast<unsigned char>(word[0]) < 0x80 ? kLatin : kHebrew;
    std::string numbered = word;
    for (const char digit : std::to_string(number)) numbered += letters[digit - '0'];
    return numbered;
}

using testing::Contains;

class Support : public ToolsTest {
protected:
    void OpenPanel(const SettingValues& settings = {}) {
        Launch(settings);
        HelpCenter::GetSupport({{"Level", "7"}});
        HelpCenter::OpenFAQPopup();
        RunSeconds(0.5);
    }
    static void Go(std::string_view name) {
        TapObject(name);
        RunSeconds(0.3);
    }

    template <class T>
    static T* Part() {
        return Shown("FaqPanel")->GetComponentInChildren<T>(true);
    }
    static bool IsVisible(std::string_view page) { return Shown(page) && Part<CanvasGroup>()->alpha == 1; }
    std::string OnlyMail() const { return OpenedUrls().size() == 1 ? OpenedUrls()[0] : "not exactly one mail"; }
    /// Shows an article, and lays out the blocks that its first frame makes.
    static FaqHelpCenterArticleRenderer* ShowArticle(const std::string& body) {
        Part<FaqHelpCenter>()->LoadIndividualArticle({.title = "T", .body = body});
        RunFrames();
        return Part<FaqHelpCenterArticleRenderer>();
    }
    /// The text of each block of the article shown.
    static std::vector<std::string> Blocks() {
        std::vector<std::string> blocks;
        for (const Label* block :
             Part<FaqHelpCenterArticleRenderer>()->articleRenderTargetGO->GetComponentsInChildren<Label>())
            blocks.push_back(block->text);
        return blocks;
    }
};

TEST_F(Support, ThePlayerBrowsesToAnArticleWritesAndGoesBack) {
    OpenPanel();
    EXPECT_TRUE(IsVisible("FaqHome"));
    EXPECT_FALSE(Shown("FaqBack"));
    Go("Section_11");
    Go("Article_111");
    // The article's body, as the server holds it, is what the page shows.
    EXPECT_THAT(Blocks(), Contains("A hint shows you where one thing is. An auto-hint finds it for you."));
    EXPECT_THAT(Blocks(), Contains(HasSubstr("daily missions")));
    Go("FaqContactUs");
    EXPECT_THAT(OnlyMail(), HasSubstr(Http::Escape("\nC: US\nTopic: Hints and auto-hints\nLevel: 7\n\n")));
    EXPECT_EQ(json(Events("faq_action")),
              json::parse(R"([{"topic":"Hints & lives"},{"article":"Hints and auto-hints"}])"));

    Go("FaqBack");
    EXPECT_TRUE(Shown("Article_112"));
    EXPECT_EQ(Part<FaqUIController>()->BackState().size(), 2u);
    PressBack();
    EXPECT_TRUE(IsVisible("FaqHome"));
    EXPECT_EQ(Journal("help_center", "GetSections").size(), 1u);
    PressBack();
    EXPECT_FALSE(Shown("FaqPanel"));
}

TEST_F(Support, TheErrorPanelShowsForAnyPageAndGivesWayToTheNext) {
    OpenPanel({{"server.help_center.fault", "500"}, {"server.help_center.match", "categories"}});
    EXPECT_TRUE(IsVisible("FaqError"));
    EXPECT_FALSE(Part<FaqHelpCenterErrorPanel>()->errorText->text.empty());
    Go("FaqContactUs");
    EXPECT_THAT(OnlyMail(), HasSubstr("Topic%3A%20No%20connection"));

    Settings::Set("server.help_center.match", "articles");
    Part<FaqController>()->InitImmediate();
    Go("Section_10");
    EXPECT_TRUE(IsVisible("FaqError"));
    EXPECT_EQ(Logged("GetArticlesFromSectionCallback error."), 1);
    PressBack();
    EXPECT_TRUE(IsVisible("FaqHome"));
    EXPECT_FALSE(Shown("FaqError"));
    EXPECT_EQ(Journal("help_center", "InitContentProvider").size(), 1u);
}

TEST_F(Support, AnAnswerForAPageThatWasLeftIsDropped) {
    OpenPanel();
    Settings::Set("server.help_center.latency", "2");
    Go("Section_10");
    PressBack();
    RunSeconds(3);
    EXPECT_TRUE(IsVisible("FaqHome"));
}

TEST_F(Support, WithoutAHelpCenterTheMailIsComposedInstead) {
    std::size_t mails = 0;
    for (const auto& [key, value] :
         SettingValues{{"network", "off"}, {"help_center.client_key", ""}, {"server.help_center.fault", "garbage"}}) {
        const std::string before = Settings::Get(key);
        Launch({{key, value}});
        HelpCenter::GetSupport();
        RunSeconds(0.5);
        EXPECT_EQ(OpenedUrls().size(), ++mails) << key;
        EXPECT_FALSE(Shown("FaqPanel")) << key;
        Settings::Set(key, before);
    }
    EXPECT_THAT(Events("help_center_attempt"), ElementsAre(json{{"type", "email"}}));
}

TEST_F(Support, TheMailCarriesThePlayersTextAndTheDevicesFacts) {
    Launch({{"remote.BRX_help_center_config", R"({"mail":"nobody","vip_mail":"vip@x.example"})"},
            {"language", "zh-Hans"},
            {"device.id", "abc123"}});
    HelpCenter::GetSupport("a+b & c", {});
    EXPECT_THAT(
        OnlyMail(),
        StartsWith(
            "mailto:support%40vondrel.example?subject=Vondrel%20Support%20Mail%20-%20abc123&body=a%2Bb%20%26%20c%0A"));
    EXPECT_THAT(OnlyMail(), HasSubstr(Http::Escape("Sys Lang: ChineseSimplified\nv1.0\nI: abc123\nFB: \nIDFA: ")));
    EXPECT_THAT(OnlyMail(), HasSubstr(Http::Escape("\nB: 0.8\nM: 8192\nN/A: F\nI/T: 0\n")));
    EXPECT_THAT(OnlyMail(), testing::Not(HasSubstr("Topic")));
}

TEST_F(Support, ArticlesBreakIntoBlocksAndOpenOnlySafeLinks) {
    OpenPanel();
    Part<FaqHelpCenter>()->LoadIndividualArticle(
        {.title = "T",
         .body = R"(<h2>Head</h2>one<br>two<a href="x">two</a><img src="y"><a href="https://a.example">three</a>)"});
    auto* renderer = Part<FaqHelpCenterArticleRenderer>();
    EXPECT_THAT(Blocks(), ElementsAre("one", "two", HasSubstr("<link=\"0\">")));

    Layout::RebuildAll();
    Tap(ScreenRectOf(renderer->articleRenderTargetGO->Child(2)).At({0.05f, 0.5f}));
    for (const char* link : {"file:///etc/passwd", "intent://x", "MAILTO:a@b.example", "/articles/201"})
        renderer->OpenLink(link);
    RunSeconds(0.5);
    EXPECT_THAT(OpenedUrls(), ElementsAre("https://a.example", "MAILTO:a@b.example"));
    EXPECT_EQ(Part<FaqHelpCenter>()->articleTitle->text, "Moving to a new phone");
}

TEST_F(Support, TheTextsOfOneLinkHoldItsAddressOnce) {
    OpenPanel();
    const std::string address = "https://a.example/" + std::string(1'000'000, 'h');
    // The bytes asked for to show a link around so many texts.
    const auto bytesFor = [&](int texts) {
        std::string body = "<p><a href=\"" + address + "\">";
        for (int i = 0; i < texts; ++i) body += Format("t{} <b>", i);
        body += "</a></p>";
        const Platform::HelpArticle article{.title = "T", .body = body};
        [[maybe_unused]] const std::size_t before = requestedBytes;
        Part<FaqHelpCenter>()->LoadIndividualArticle(article);
        return requestedBytes - before;
    };
    const std::size_t forOne = bytesFor(1);
    constexpr int kTexts = 100;
    const std::size_t forMany = bytesFor(kTexts);
    EXPECT_LT(forMany - forOne, (kTexts - 1) * address.size() / 10) << "the address was copied for each text";

    // Each text is a link of its own, and each opens the address. The blocks of the article before go at the end of
    // the frame.
    RunSeconds(0.1);
    const std::string block = Blocks().at(0);
    EXPECT_THAT(block, HasSubstr("<link=\"0\"><color=#6C4DF0><u>t0 </u></color></link>"));
    EXPECT_THAT(block, HasSubstr(Format("<link=\"{}\"><color=#6C4DF0><u>t{} </u>", kTexts - 1, kTexts - 1)));
    Layout::RebuildAll();
    Tap(ScreenRectOf(Part<FaqHelpCenterArticleRenderer>()->articleRenderTargetGO->Child(0)).At({0.02f, 0.1f}));
    RunSeconds(0.1);
    // The phone's journal keeps the start of a long address.
    EXPECT_THAT(OpenedUrls(), ElementsAre(testing::StartsWith(address.substr(0, 1'000))));
}

TEST_F(Support, AnArticlesBlocksAreLaidOutOnceToMeasureAndDraw) {
    OpenPanel();
    // A block of about two screens, which the view reaches whole.
    std::string words;
    for (int i = 0; i < 200; ++i) words += Format("word{} ", i);
    Part<FaqHelpCenter>()->LoadIndividualArticle(
        {.title = "T", .body = words + R"(<br>and <a href="https://a.example">a link</a>)"});
    RunFrames();
    std::vector<std::size_t> layouts;
    // Asking whether a block overflows lays it out for its rectangle, as drawing it does.
    for (Label* block : Part<FaqHelpCenterArticleRenderer>()->articleRenderTargetGO->GetComponentsInChildren<Label>()) {
        block->Overflows();
        layouts.push_back(block->Layouts());
    }
    EXPECT_THAT(layouts, ElementsAre(1, 1));
}

TEST_F(Support, ALongArticleIsMadeAndLaidOutOnlyAsFarAsTheScrollComes) {
    OpenPanel();
    // Many short paragraphs, one of about thirty screens, and a link at the very end.
    std::string body;
    for (int i = 0; i < 1500; ++i) body += Format("<p>Paragraph {} of the article.</p>", i);
    body += "<p>";
    for (int i = 0; i < 5000; ++i) body += Format("word{} ", i);
    body += R"(</p><p><a href="https://end.example">The last link</a></p>)";
    auto* renderer = ShowArticle(body);
    SceneObject* column = renderer->articleRenderTargetGO;
    const SceneObject* view = column->Parent();
    const auto made = [&] { return column->GetComponentsInChildren<Label>(); };
    const float top = made().front()->Object()->WorldRect().max.y;
    // Each block stands at the same place in the column whenever it is made, and while others come and go.
    std::map<std::string, float> places;
    int moved = 0;
    const auto look = [&] {
        for (const Label* label : made()) {
            const float place = label->Object()->WorldRect().max.y - column->WorldRect().max.y;
            const auto [seen, first] = places.try_emplace(label->text, place);
            moved += first || std::abs(seen->second - place) < 0.01f ? 0 : 1;
        }
    };
    ASSERT_EQ(made().front()->text, "Paragraph 0 of the article.");
    EXPECT_LT(made().size(), 80u);

    // Read to the end, a screen a frame: the blocks made, and their height, stay near what the view shows.
    std::size_t most = 0;
    for (int frame = 0; frame < 2000 && made().back()->text.find("end.example") == std::string::npos; ++frame) {
        column->anchoredPosition.y =
            std::min(column->anchoredPosition.y + view->Size().y, column->Size().y - view->Size().y);
        RunFrames();
        look();
        most = std::max(most, made().size());
    }
    EXPECT_LT(most, 140u);
    EXPECT_GT(renderer->BlocksMade(), 1500u);
    column->anchoredPosition.y = column->Size().y - view->Size().y;
    RunFrames(3);
    Label* last = made().back();
    ASSERT_THAT(last->text, HasSubstr("The last link"));
    Tap(ScreenRectOf(last->Object()).At({0.05f, 0.5f}));
    RunSeconds(0.5);
    EXPECT_THAT(OpenedUrls(), ElementsAre("https://end.example"));

    // Back at the top, the blocks made again stand where they stood.
    for (int frame = 0; frame < 2000 && column->anchoredPosition.y > 0; ++frame) {
        column->anchoredPosition.y = std::max(column->anchoredPosition.y - view->Size().y, 0.0f);
        RunFrames();
        look();
        most = std::max(most, made().size());
    }
    RunFrames(3);
    EXPECT_EQ(moved, 0);
    EXPECT_LT(most, 140u);
    EXPECT_EQ(made().front()->text, "Paragraph 0 of the article.");
    EXPECT_NEAR(made().front()->Object()->WorldRect().max.y, top, 0.01f);
}

TEST_F(Support, AfterTheScreenTurnsAnArticleKeepsThePlaceReadAndNothingMovesAsItScrolls) {
    OpenPanel();
    // A link, lines that fit either way, and paragraphs of a few lines, which take fewer in a wider column: the
    // heights above the view, guessed from those of the blocks in it, come out too high at times and too low at others.
    std::string body = R"(<p><a href="https://top.example">The first link</a></p>)";
    for (int i = 0; i < 300; ++i) body += Format("<p>Line {}</p>", i);
    for (int i = 0; i < 300; ++i) {
        body += Format("<p>Paragraph {}", i);
        for (int word = 0; word < i % 40 + 5; ++word) body += " word";
        body += "</p>";
    }
    auto* renderer = ShowArticle(body);
    SceneObject* column = renderer->articleRenderTargetGO;
    const SceneObject* view = column->Parent();
    const auto made = [&] { return column->GetComponentsInChildren<Label>(); };
    // How far below the view's top, in the column's units, a block's top stands.
    const auto below = [&](const SceneObject* block) {
        return (view->WorldRect().max.y - block->WorldRect().max.y) / Length(column->WorldPose().toWorld.yAxis);
    };
    const float start = below(made().front()->Object());
    // The block at the view's top, the share of it above the view, and the room between them where the view's top
    // is above the block.
    struct Reading {
        std::string text;
        float share = 0;
        float room = 0;
    };
    const auto reading = [&] {
        for (const Label* label : made()) {
            const SceneObject* block = label->Object();
            if (block->WorldRect().min.y < view->WorldRect().max.y)
                return Reading{label->text, std::max(-below(block), 0.0f) / block->Size().y,
                               std::max(below(block), 0.0f)};
        }
        return Reading{};
    };
    // Each block made stands on the screen where the scroll alone puts it, whenever it is made again.
    std::map<std::string, float> places;
    float scrolled = 0;
    int moved = 0;
    std::size_t most = 0;
    const auto scroll = [&](int screens) {
        for (int frame = 0; frame < std::abs(screens); ++frame) {
            const float before = column->anchoredPosition.y;
            const float step = screens > 0 ? view->Size().y : -view->Size().y;
            column->anchoredPosition.y = std::clamp(before + step, 0.0f, column->Size().y - view->Size().y);
            scrolled += column->anchoredPosition.y - before;
            RunFrames();
            for (const Label* label : made()) {
                const auto [seen, first] = places.try_emplace(label->text, below(label->Object()) + scrolled);
                moved += first || std::abs(seen->second - below(label->Object()) - scrolled) < 0.05f ? 0 : 1;
            }
            most = std::max(most, made().size());
        }
    };
    // The block read goes on at the view's top, as far down it, and the rest of the article is set anew around it.
    // The screen turns between frames, or within one, after the renderer's Update, as a script's command does.
    const auto turn = [&](const std::string& screen, bool withinAFrame) {
        const Reading read = reading();
        const std::size_t blocks = renderer->BlocksMade();
        if (withinAFrame) {
            StartSequence(renderer, [screen]() -> Sequence {
                co_await NextFrame();
                Settings::Set("screen", screen);
            });
        } else {
            Settings::Set("screen", screen);
        }
        RunFrames(withinAFrame ? 2 : 1);
        const auto [text, share, room] = reading();
        EXPECT_EQ(text, read.text) << screen;
        EXPECT_NEAR(share, read.share, 0.01f) << screen;
        EXPECT_NEAR(room, read.room, 0.05f) << screen;
        EXPECT_LT(renderer->BlocksMade() - blocks, 100u) << screen;
        places.clear();
    };

    scroll(30);
    turn("2400x1080", true);
    scroll(-10);
    turn("1080x2400", false);
    scroll(5);
    turn("2400x1080", false);
    scroll(-100);
    EXPECT_EQ(moved, 0);
    EXPECT_LT(most, 140u);
    EXPECT_EQ(column->anchoredPosition.y, 0);
    ASSERT_EQ(made().front()->text, "<link=\"0\"><color=#6C4DF0><u>The first link</u></color></link>");
    EXPECT_NEAR(below(made().front()->Object()), start, 0.05f);
    Tap(ScreenRectOf(made().front()->Object()).At({0.01f, 0.5f}));
    RunSeconds(0.5);
    EXPECT_THAT(OpenedUrls(), ElementsAre("https://top.example"));
}

TEST_F(Support, ALongParagraphIsMadeInPiecesThatBreakIntoLinesAsItDoesWhole) {
    OpenPanel();
    // One paragraph, left to right or right to left, with brackets, words of the other direction and links, the last
    // at its very end.
    const std::pair<const char*, const char*> words[] = {
        {"word", "(a pair) of"}, {"\u05de\u05d9\u05dc\u05d4", "abc (\u05d0)"}, {"Wort", "\u201eein Paar\u201c von"}};
    for (const auto& [word, other] : words) {
        for (const std::size_t length : {30'000u, 300'000u}) {
            std::string body = "<p>";
            std::string written;
            const auto add = [&](const std::string& text, const std::string& html) {
                written += text;
                body += html;
            };
            for (int i = 0; body.size() < length; ++i) {
                add(Numbered(word, i) + " ", Numbered(word, i) + " ");
                if (i % 97 == 0) add(Format("{} ", other), Format("{} ", other));
                if (i % 400 == 0)
                    add("a link of several words ", R"(<a href="https://mid.example">a link of several words</a> )");
            }
            add("The last link", R"(<a href="https://end.example">The last link</a></p>)");
            auto* renderer = ShowArticle(body);
            SceneObject* column = renderer->articleRenderTargetGO;
            const SceneObject* view = column->Parent();
            // Read to the end, a screen a frame: no block holds much more than a piece of the paragraph, and each
            // piece, as it is made, breaks into lines where the whole paragraph does.
            std::size_t longest = 0;
            std::string shown;
            std::vector<std::size_t> lines;
            std::set<std::string> seen;
            // In views: a piece after the first holds somewhat more than the view shows, so that a scroll of a
            // screen a frame lays out at most one piece in each frame.
            std::vector<float> heights;
            int gaps = 0;
            for (int frame = 0; frame < 5000 && column->anchoredPosition.y < column->Size().y - view->Size().y;
                 ++frame) {
                column->anchoredPosition.y =
                    std::min(column->anchoredPosition.y + view->Size().y, column->Size().y - view->Size().y);
                RunFrames();
                const Label* above = nullptr;
                for (const Label* label : column->GetComponentsInChildren<Label>()) {
                    // One piece goes on right below the one before it.
                    if (above &&
                        std::abs(above->Object()->WorldRect().min.y - label->Object()->WorldRect().max.y) > 0.01f)
                        ++gaps;
                    above = label;
                    longest = std::max(longest, label->text.size());
                    const bool first = seen.insert(label->text).second;
                    if (first) heights.push_back(label->Object()->Size().y / view->Size().y);
                    if (length > 100'000 || !first) continue;
                    // The space at each cut hangs past the end of its line, and is not among the piece's letters.
                    if (!shown.empty()) shown += ' ';
                    const std::size_t at = shown.size();
                    shown += RichText::Parse(label->text, true).plain;
                    const TextLayout piece(RichText::Literal(shown.substr(at)), label->style,
                                           {label->Object()->Size().x, 0});
                    for (const std::size_t line : piece.LineStarts()) lines.push_back(at + line);
                }
            }
            EXPECT_LT(longest, 16'384u) << word << length;
            ASSERT_GT(heights.size(), 3u) << word << length;
            const auto [shortest, tallest] = std::ranges::minmax(std::span(heights).subspan(1, heights.size() - 2));
            EXPECT_GT(shortest, 1) << word << length;
            EXPECT_LT(tallest, 1.75f) << word << length;
            EXPECT_EQ(gaps, 0) << word << length;
            EXPECT_GT(renderer->BlocksMade(), length / 8'192) << word << length;
            Label* end = column->GetComponentsInChildren<Label>().back();
            if (length < 100'000) {
                const TextLayout whole(RichText::Literal(shown), end->style, {end->Object()->Size().x, 0});
                EXPECT_EQ(lines, whole.LineStarts()) << word;
                EXPECT_EQ(shown, written) << word;
            }
            // The last link opens from the end of the scroll.
            const std::string plain = RichText::Parse(end->text, true).plain;
            ASSERT_THAT(plain, testing::EndsWith("The last link")) << word << length;
            const Vec2 letter = end->CaretAt(plain.size() - 2) + Vec2(2, 0);
            const Rect local = end->Object()->LocalRect();
            const Vec2 point = ScreenRectOf(end->Object()).At((letter - local.min) / local.Size());
            Tap(point);
            RunSeconds(0.3);
            ASSERT_THAT(OpenedUrls(), testing::Not(testing::IsEmpty())) << word << length;
            EXPECT_EQ(OpenedUrls().back(), "https://end.example") << word << length;
        }
    }
}

TEST_F(Support, AfterTheScreenTurnsALongParagraphSetsTheLinesOfTheWholeFromThePlaceRead) {
    OpenPanel();
    // One paragraph, either direction, read at its top, well into it or at its end when the screen turns, upright or
    // from its side.
    struct Turn {
        const char* from;
        const char* to;
        int screens;
    };
    const Turn turns[] = {{"1080x2400", "2400x1080", 0},
                          {"1080x2400", "2400x1080", 8},
                          {"2400x1080", "1080x2400", 8},
                          {"2400x1080", "1080x2400", 1'000}};
    for (const char* word : {"word", "\u05de\u05d9\u05dc\u05d4"}) {
        for (const auto& [upright, turned, screens] : turns) {
            Settings::Set("screen", upright);
            std::string written;
            for (int i = 0; written.size() < 30'000; ++i) written += Format("{}{} {} ", word, i, word);
            written += "end";
            auto* renderer = ShowArticle("<p>" + written + "</p>");
            SceneObject* column = renderer->articleRenderTargetGO;
            const SceneObject* view = column->Parent();
            const auto scroll = [&] {
                column->anchoredPosition.y =
                    std::min(column->anchoredPosition.y + view->Size().y, column->Size().y - view->Size().y);
                RunFrames();
            };
            for (int frame = 0; frame < screens && column->anchoredPosition.y < column->Size().y - view->Size().y;
                 ++frame)
                scroll();
            // Each piece shows a stretch of the paragraph: where it begins there.
            const auto start = [&](Label* label) { return written.find(RichText::Parse(label->text, true).plain); };
            const auto atTheTop = [&] {
                for (Label* label : column->GetComponentsInChildren<Label>())
                    if (label->Object()->WorldRect().min.y < view->WorldRect().max.y) return label;
                return static_cast<Label*>(nullptr);
            };
            // The letter read at the view's top, and how far below that its line stands, in the column's units.
            const auto below = [&](Label* label, std::size_t shown) {
                return (view->WorldRect().max.y - label->Object()->ToWorld(label->CaretAt(shown)).y) /
                       Length(column->WorldPose().toWorld.yAxis);
            };
            Label* top = atTheTop();
            const Vec2 point = top->Object()->ToLocal({top->Object()->WorldRect().Center().x, view->WorldRect().max.y});
            const std::size_t read = start(top) + top->OffsetNear(point);
            const float was = below(top, read - start(top));

            Settings::Set("screen", turned);
            RunFrames();
            top = atTheTop();
            const std::size_t from = start(top);
            ASSERT_LE(from, read) << word << screens;
            // The line read stays where it was, but for a fraction of a unit at the article's top, which the view
            // cannot scroll above; the piece that holds it may be the next one.
            Label* holding = top;
            for (Label* label : column->GetComponentsInChildren<Label>())
                if (start(label) <= read) holding = label;
            EXPECT_NEAR(below(holding, read - start(holding)), was, 0.5f) << word << screens;
            if (screens == 0) EXPECT_EQ(from, 0u) << word;

            // From there to the end each piece breaks into the lines that the paragraph sets from there, which at
            // its top are those of an article opened so.
            std::vector<std::size_t> lines;
            std::size_t next = from;
            int gaps = 0;
            for (int frame = 0; frame < 500; ++frame) {
                for (Label* label : column->GetComponentsInChildren<Label>()) {
                    const std::size_t at = start(label);
                    if (at < next) continue;
                    gaps += at == next ? 0 : 1;
                    const std::string plain = RichText::Parse(label->text, true).plain;
                    const TextLayout piece(RichText::Literal(plain), label->style, {label->Object()->Size().x, 0});
                    for (const std::size_t line : piece.LineStarts()) lines.push_back(at - from + line);
                    // The space at a cut is no piece's.
                    next = at + plain.size() + 1;
                }
                if (column->anchoredPosition.y >= column->Size().y - view->Size().y) break;
                scroll();
            }
            EXPECT_EQ(gaps, 0) << word << screens;
            EXPECT_EQ(next, written.size() + 1) << word << screens;
            const Label* end = column->GetComponentsInChildren<Label>().back();
            const TextLayout whole(RichText::Literal(written.substr(from)), end->style, {end->Object()->Size().x, 0});
            EXPECT_EQ(lines, whole.LineStarts()) << word << screens;
        }
    }
}

/// A block as it shows: its text, then each stretch of it in a link after the link's reference. No other style.
std::string Showing(const std::string& block) {
    const RichText text = RichText::Parse(block, true);
    std::string linked;
    const std::string* lastLink = nullptr;
    for (const RichText::Span& span : text.spans) {
        EXPECT_TRUE(!span.bold && !span.italic && !span.size && span.sprite.empty()) << block;
        if (span.link && span.link.get() != lastLink) linked += "|" + *span.link + ":";
        if (span.link) linked += text.plain.substr(span.begin, span.end - span.begin);
        lastLink = span.link.get();
    }
    return text.plain + linked;
}

TEST_F(Support, WhatAnArticleWritesAsTextShowsAsItIsBesideItsLinks) {
    OpenPanel();
    const std::pair<const char*, const char*> cases[] = {
        {"<p>Type &lt;b&gt;x&lt;/b&gt; to see</p>", "Type <b>x</b> to see"},
        {"<p>&lt;size=300&gt;Huge &amp;lt;</p>", "<size=300>Huge &lt;"},
        {R"(<p>&lt;a href=5&gt;five&lt;/a&gt; <a href="https://a.example">real &lt;i&gt;</a> &lt;/a&gt;</p>)",
         "<a href=5>five</a> real <i> </a>|0:real <i>"},
        {R"(<p>See <a href="/articles/201">this</a> and <a href="https://a.example">that</a>.</p>)",
         "See this and that.|0:this|1:that"},
    };
    for (const auto& [body, shown] : cases) {
        Part<FaqHelpCenter>()->LoadIndividualArticle({.title = "T", .body = body});
        // The blocks of the article before go at the end of the frame.
        RunSeconds(0.1);
        const std::vector<std::string> blocks = Blocks();
        ASSERT_EQ(blocks.size(), 1u) << body;
        EXPECT_EQ(Showing(blocks[0]), shown) << body;
    }
    // The page's own links keep their look.
    EXPECT_THAT(Blocks(), ElementsAre(HasSubstr("<link=\"1\"><color=#6C4DF0><u>that</u></color></link>.")));
}

TEST_F(Support, TheTextTableFallsBackByColumnAndByCell) {
    auto* texts = SceneObject::Create("Texts")->AddComponent<FaqLocalizationHandler>();
    texts->translationsFile = "key,EN-US,de,fr\n\nfull,\"a, b\",\"c, d\",e\ngap,f,,g\nshort,h\n";
    const struct {
        DeviceLanguage language;
        const char *serviceLocale, *expected;
    } cases[] = {{DeviceLanguage::German, "fr", "c, d|f|h"},
                 {DeviceLanguage::Korean, "fr", "e|g|h"},
                 {DeviceLanguage::Chinese, "", "a, b|f|h"}};
    for (const auto& [language, serviceLocale, expected] : cases) {
        texts->SetLocaleISO(language);
        texts->ReadData(serviceLocale, false);
        EXPECT_EQ(Format("{}|{}|{}", texts->Text("full"), texts->Text("gap"), texts->Text("short")), expected);
    }
}

TEST_F(Support, AFaultyTextTableFailsTheStartAndStillCompletesIt) {
    Launch();
    for (const char* table : {"key,de\na,b", "key,en-us\na,b\na,c", ""}) {
        SceneObject* panel = Templates::Instantiate("FaqPanel");
        panel->GetComponent<FaqLocalizationHandler>()->translationsFile = table;
        int completions = 0;
        panel->GetComponent<FaqController>()->Init("url", "app", "client", [&] { ++completions; }, {}, {});
        EXPECT_EQ(panel->GetComponent<FaqController>()->Status(), InitialisationStatus::Failed) << table;
        EXPECT_EQ(completions, 1) << table;
    }
}

}  // namespace
}  // namespace Kleb::Brenic::Tools
