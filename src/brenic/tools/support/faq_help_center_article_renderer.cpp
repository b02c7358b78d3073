#include "brenic/tools/support/faq_help_center_article_renderer.h"

#include <algorithm>
#include <regex>

#include "engine/core/format.h"
#include "engine/runtime/device.h"
#include "engine/scene/scenes.h"
#include "engine/text/line_cut.h"
#include "engine/text/rich_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"

namespace Kleb::Brenic::Tools {
namespace {

// The steps that one frame may take: a step makes or drops one block.
constexpr int kStepsAtOnce = 64;
// A block of more bytes than twice this is made in pieces, each cut where a line begins; the piece after them is cut
// once the scroll nears it. The first holds about this many bytes of the text that it shows, and each after it a
// quarter more than the view shows of the one before, within the bounds below: a scroll of a screen a frame then lays
// out at most one piece in each frame, and the frames that do cost about the same. The cut looks at lines of the text
// after the piece up to a reach, then at ever more up to the widest span below; where no line there can be cut at, the
// rest of the block is laid out whole.
constexpr std::size_t kPieceBytes = 4096;
constexpr std::size_t kLeastPiece = 1024;
constexpr std::size_t kMostPiece = 8192;
constexpr double kViewsAPiece = 1.25;
constexpr std::size_t kCutReach = 2048;
constexpr std::size_t kWidestSpanLookedAt = 65536;

// A point of the column, kept through a change of its width: a share of the way down one of the blocks made, and a
// distance above that.
struct Mark {
    std::size_t block = 0;
    float share = 0;
    float above = 0;
};

Rect InColumn(const SceneObject* column, const SceneObject* object) {
    return column->WorldPose().toWorld.Inverse().Bounds(object->WorldRect());
}

float PlaceOf(const Mark& mark, const SceneObject* column, const std::deque<Ref<SceneObject>>& blocks) {
    const Rect block = InColumn(column, blocks[mark.block]);
    return block.max.y - mark.share * block.Height() + mark.above;
}

/// Where a block's text, which begins inside the anchor `anchor` where that is not empty, is cut once it has shown that
/// many bytes, in the tags that a block holds ("<lt>" for a "<", and anchors): the byte of the cut, and the anchor open
/// there, which is closed before the cut and opened again after it, so that each side is a link.
struct Place {
    std::size_t at = 0;
    std::string anchor;
};

Place PlaceOfCut(std::string_view text, std::string anchor, std::size_t shown) {
    std::size_t at = 0;
    for (std::size_t plain = 0; at < text.size();) {
        if (text.compare(at, 4, "</a>") == 0) {
            anchor.clear();
            at += 4;
        } else if (plain == shown) {
            break;
        } else if (text.compare(at, 4, "<lt>") == 0) {
            at += 4;
            ++plain;
        } else if (text[at] == '<' && text.find('>', at) != std::string_view::npos) {
            const std::size_t end = text.find('>', at) + 1;
            anchor = text.substr(at, end - at);
            at = end;
        } else {
            ++at;
            ++plain;
        }
    }
    // Within a letter, the cut goes back to its start.
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return {at, std::move(anchor)};
}

/// The text before that cut, begun in the anchor that it begins in, with the anchor open at the cut closed.
std::string Before(std::string_view text, const std::string& opened, const Place& cut) {
    return opened + std::string(text.substr(0, cut.at)) + (cut.anchor.empty() ? "" : "</a>");
}

/// The rich text of a block's label, with its anchors as links.
std::string Linked(const std::string& content) {
    static const std::regex kAnchorStart(R"(<a href=(\d{1,9})>)");
    const std::string opened = std::regex_replace(content, kAnchorStart, R"(<link="$1"><color=#6C4DF0><u>)");
    return ReplaceAll(opened, "</a>", "</u></color></link>");
}

}  // namespace

void FaqHelpCenterArticleText::SetText(const std::string& content, Delegate<const std::string&> onLink) {
    GetComponent<Label>()->text = Linked(content);
    _onLink = std::move(onLink);
}

void FaqHelpCenterArticleText::OnPointerClick(const PointerEvent& event) {
    if (const auto reference = GetComponent<Label>()->LinkAt(event.position)) _onLink(*reference);
}

void FaqHelpCenterArticleRenderer::RenderArticle(const Platform::HelpArticle& article) {
    // Those of the article before go at the end of the frame, and take no room in it meanwhile.
    for (const Ref<SceneObject>& block : std::exchange(_articleComponents, {})) {
        block->SetActive(false);
        block->Destroy();
    }
    _blockTexts.clear();
    _heights.clear();
    _first = 0;
    _guessedBelow = 0;
    _measuredAt.reset();
    _skippedHeight = 0;
    if (_skipped) _skipped->SetActive(false);
    _blocksMade = 0;
    _links.clear();
    _lastText.clear();

    using enum Platform::HtmlComponent::Type;
    for (const auto& [type, text, link] : Platform::HelpCenterSdk::Get().ParseHtml(article.body)) {
        if (type == Text) AddText(text);
        if (type == Link) AddLink(text, link);
        if (type == Image || type == LineBreak) CloseBlock();
    }
    CloseBlock();
    FollowTheView();
}

// A reader may report the same words twice, once as text and once as a link. What the page wrote as text shows as it
// is, even where it looks like markup.
void FaqHelpCenterArticleRenderer::AddText(const std::string& text) {
    if (text == _lastText || _lastText.ends_with(text + "</a>")) return;
    _articleContent += RichText::Literal(_lastText = text);
}

void FaqHelpCenterArticleRenderer::AddLink(const std::string& text, const std::shared_ptr<const std::string>& address) {
    if (std::exchange(_lastText, text) == text) return;
    _articleContent += Format("<a href={}>{}</a>", _links.size(), RichText::Literal(text));
    _links.push_back(address);
}

void FaqHelpCenterArticleRenderer::CloseBlock() {
    if (_articleContent.empty()) return;
    _blockTexts.push_back({std::make_shared<const std::string>(std::exchange(_articleContent, ""))});
    _lastText.clear();
}

void FaqHelpCenterArticleRenderer::Update() {
    if (!_blockTexts.empty()) FollowTheView();
}

// The screen may turn after Update too, and the layout before drawing would then set the blocks at the new width.
void FaqHelpCenterArticleRenderer::LateUpdate() {
    if (!_blockTexts.empty() && Remeasure()) FollowTheView();
}

void FaqHelpCenterArticleRenderer::FollowTheView() {
    Remeasure();
    for (int steps = 0; steps < kStepsAtOnce && Step(); ++steps) Layout::Rebuild(articleRenderTargetGO);
}

bool FaqHelpCenterArticleRenderer::Remeasure() {
    // The column's width follows the screen, to which its canvas is fitted only before drawing.
    if (Canvas* canvas = Canvas::RootOf(articleRenderTargetGO)) canvas->Fit();
    const Measure now{articleRenderTargetGO->Size().x, Spacing()};
    const std::optional<Measure> before = std::exchange(_measuredAt, now);
    const bool changed = before && *before != now;
    if (changed) SetAgainAroundTheView(*before);
    return changed;
}

// The blocks made are laid out at the new width, and the heights above guessed from how much those grew or shrank.
// The view keeps the point of the article that it showed at its top; each block made again above then corrects the
// guess for its own height.
//
// A long block's pieces were cut where lines began at the old width, and would each end on a short line at the new
// one. From the piece at the view's top on, they are joined and cut again as the scroll reaches them, so that the
// lines from its start on are those that the block sets from there at the new width. That start stays where a line
// begins, as the place read; the pieces above it keep their cuts, which only the text before them could prove anew.
// Where the piece at the view's top is cut again, the view keeps the line that it showed there, by its text.
void FaqHelpCenterArticleRenderer::SetAgainAroundTheView(const Measure& before) {
    // Where the view had no room, none was made, and none stands above.
    if (_articleComponents.empty()) return;
    SceneObject* column = articleRenderTargetGO;
    const SceneObject* view = column->Parent();
    const auto heights = [this] {
        double sum = 0;
        for (const Ref<SceneObject>& block : _articleComponents) sum += block->Size().y;
        return sum;
    };
    const float top = InColumn(column, view).max.y;
    Mark mark{.block = _articleComponents.size() - 1};
    for (std::size_t i = 0; i < _articleComponents.size(); ++i) {
        const Rect block = InColumn(column, _articleComponents[i]);
        if (block.min.y >= top && i + 1 < _articleComponents.size()) continue;
        mark = {.block = i, .share = block.Height() > 0 ? Clamp01((block.max.y - top) / block.Height()) : 0};
        mark.above = top - PlaceOf(mark, column, _articleComponents);
        break;
    }
    const float width = column->Size().x;
    const std::size_t read = _first + mark.block;
    const std::optional<std::size_t> changed = before.width != width ? JoinPiecesFrom(read) : std::nullopt;
    const std::optional<Read> line = changed == read ? std::optional(ReadAt(mark.block, top)) : std::nullopt;
    // The blocks made from the first that changed go, and are made again.
    while (changed && _first + _articleComponents.size() > *changed) DropBlock(false);
    const double was = heights();
    Layout::Rebuild(column);
    // Where no block made stays, text shows about as many lines as its width is narrower.
    const double ratio = was > 0 ? heights() / was : before.width / width;
    _skippedHeight = 0;
    for (std::size_t i = 0; i < _first; ++i)
        _skippedHeight += (_heights[i] *= static_cast<float>(ratio)) + SpacingAfter(i);
    _guessedBelow = _first;
    ShowSkipped();
    if (!line) {
        Layout::Rebuild(column);
        ScrollBy(InColumn(column, view).max.y - PlaceOf(mark, column, _articleComponents));
        return;
    }
    // The piece at the view's top is made again, with those after it as far as the one that holds the line read.
    const auto next = [this] { return _first + _articleComponents.size(); };
    do {
        MakeBlock(next(), false);
        Layout::Rebuild(column);
    } while (next() < _blockTexts.size() && _blockTexts[next()].goesOn &&
             _blockTexts[next()].shownBefore <= line->shown);
    const std::size_t made = _articleComponents.size() - 1;
    const float caret = CaretInColumn(made, line->shown - _blockTexts[_first + made].shownBefore);
    ScrollBy(InColumn(column, view).max.y - (caret + line->above));
}

std::optional<std::size_t> FaqHelpCenterArticleRenderer::JoinPiecesFrom(std::size_t index) {
    std::optional<std::size_t> changed;
    std::size_t kept = index;
    for (std::size_t i = index; i < _blockTexts.size();) {
        std::size_t last = i;
        while (last + 1 < _blockTexts.size() && _blockTexts[last + 1].goesOn) ++last;
        Block block = std::move(_blockTexts[i]);
        if (last > i || (i == index && block.goesOn)) {
            if (!changed) changed = kept;
            block.to = std::string::npos;
            block.closes = false;
            block.cut = false;
        }
        _blockTexts[kept++] = std::move(block);
        i = last + 1;
    }
    _blockTexts.resize(kept);
    return changed;
}

FaqHelpCenterArticleRenderer::Read FaqHelpCenterArticleRenderer::ReadAt(std::size_t made, float top) {
    SceneObject* block = _articleComponents[made];
    const Rect local = block->LocalRect();
    const float y = block->ToLocal(articleRenderTargetGO->ToWorld({0, top})).y;
    const std::size_t shown =
        block->GetComponent<Label>()->OffsetNear({local.Center().x, Clamp(y, local.min.y, local.max.y)});
    return {_blockTexts[_first + made].shownBefore + shown, top - CaretInColumn(made, shown)};
}

float FaqHelpCenterArticleRenderer::CaretInColumn(std::size_t made, std::size_t shown) {
    SceneObject* block = _articleComponents[made];
    return articleRenderTargetGO->ToLocal(block->ToWorld(block->GetComponent<Label>()->CaretAt(shown))).y;
}

// The view reaches a margin of its own height beyond its edges; a block goes once it lies two margins beyond them.
bool FaqHelpCenterArticleRenderer::Step() {
    const Rect view = articleRenderTargetGO->Parent()->WorldRect();
    const float margin = view.Height();
    if (!(margin > 0)) return false;
    const std::size_t end = _first + _articleComponents.size();
    SceneObject* last = _articleComponents.empty() ? nullptr : _articleComponents.back().Get();
    if (!last || last->WorldRect().min.y > view.min.y - margin) {
        if (end < _blockTexts.size()) {
            MakeBlock(end, false);
            return true;
        }
    }
    if (_articleComponents.empty()) return false;
    const SceneObject* first = _articleComponents.front().Get();
    if (_first > 0 && first->WorldRect().max.y < view.max.y + margin) {
        MakeAbove();
        return true;
    }
    const bool dropsTheFirst = first->WorldRect().min.y > view.max.y + 2 * margin;
    if (_articleComponents.size() < 2 || (!dropsTheFirst && last->WorldRect().max.y >= view.min.y - 2 * margin))
        return false;
    DropBlock(dropsTheFirst);
    return true;
}

void FaqHelpCenterArticleRenderer::MakeBlock(std::size_t index, bool atTheTop) {
    const auto onLink = [this](const std::string& reference) {
        const auto at = static_cast<std::size_t>(ParseInt(reference).value_or(-1));
        if (at < _links.size()) OpenLink(std::string(*_links[at]));
    };
    SceneObject* block = Templates::Instantiate(textPrefabGO, articleRenderTargetGO);
    if (!atTheTop) CutOff(index, block->GetComponent<Label>()->style);
    if (_blockTexts[index].goesOn) block->GetOrAddComponent<LayoutElement>()->joinsTheOneBefore = true;
    if (atTheTop) {
        const auto& siblings = articleRenderTargetGO->Children();
        block->SetSiblingIndex(
            static_cast<int>(std::ranges::find(siblings, _articleComponents.front().Get()) - siblings.begin()));
        _articleComponents.emplace_front(block);
    } else {
        _articleComponents.emplace_back(block);
    }
    block->RequireComponent<FaqHelpCenterArticleText>()->SetText(Shown(_blockTexts[index]), {this, onLink});
    ShowSkipped();
    ++_blocksMade;
}

std::string FaqHelpCenterArticleRenderer::Shown(const Block& block) {
    if (block.from == 0 && block.to == std::string::npos && block.opened.empty()) return *block.text;
    return block.opened + block.text->substr(block.from, block.to - block.from) + (block.closes ? "</a>" : "");
}

// The pieces of a long block are cut as the scroll first reaches them, at the width of that time. They share the
// block's text, and each keeps where in it it begins and ends, so that a cut copies none of it.
void FaqHelpCenterArticleRenderer::CutOff(std::size_t index, const TextStyle& style) {
    Block& block = _blockTexts[index];
    if (std::exchange(block.cut, true)) return;
    const std::string_view text = std::string_view(*block.text).substr(block.from);
    // Cut by the bytes that it shows, which are those of its tags' text only where that is valid already.
    const std::size_t piece = PieceBytes(index);
    if (text.size() <= 2 * piece || (!block.goesOn && RichText::Parse(*block.text, false).plain != *block.text)) return;
    const float width =
        (articleRenderTargetGO->Size() - articleRenderTargetGO->RequireComponent<LayoutGroup>()->padding.Total()).x;
    // A pair open before a line may close across it only where a letter that closes it comes later in the block.
    if (!block.closing)
        block.closing = std::make_shared<const std::map<char32_t, std::size_t>>(LastClosingLetters(*block.text));
    for (std::size_t span = piece + kCutReach; span <= kWidestSpanLookedAt; span *= 2) {
        const Place looked = PlaceOfCut(text, block.opened, span);
        if (looked.at >= text.size()) break;
        std::u32string closingPast;
        for (const auto& [letter, last] : *block.closing)
            if (last >= block.from + looked.at) closingPast += letter;
        if (const std::optional<LineCut> line =
                LineStartToCutAt(Linked(Before(text, block.opened, looked)), style, width, piece, closingPast)) {
            const Place end = PlaceOfCut(text, block.opened, line->before);
            Place after = PlaceOfCut(text, block.opened, line->after);
            Block rest{.text = block.text,
                       .from = block.from + after.at,
                       .opened = std::move(after.anchor),
                       .closing = block.closing,
                       .shownBefore = block.shownBefore + line->after,
                       .goesOn = true};
            block.to = block.from + end.at;
            block.closes = !end.anchor.empty();
            _blockTexts.insert(_blockTexts.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(rest));
            return;
        }
    }
}

std::size_t FaqHelpCenterArticleRenderer::PieceBytes(std::size_t index) const {
    // The piece before, made and laid out last.
    if (index <= _first || index != _first + _articleComponents.size() || !_blockTexts[index].goesOn)
        return kPieceBytes;
    const SceneObject* before = _articleComponents.back();
    const double height = before->Size().y;
    if (!(height > 0)) return kPieceBytes;
    const double shown = static_cast<double>(_blockTexts[index].shownBefore - _blockTexts[index - 1].shownBefore);
    const double view = InColumn(articleRenderTargetGO, articleRenderTargetGO->Parent()).Height();
    return std::clamp(static_cast<std::size_t>(shown * kViewsAPiece * view / height), kLeastPiece, kMostPiece);
}

void FaqHelpCenterArticleRenderer::MakeAbove() {
    --_first;
    _skippedHeight -= _heights[_first] + SpacingAfter(_first);
    MakeBlock(_first, true);
    if (_first >= _guessedBelow) return;
    _guessedBelow = _first;
    Layout::Rebuild(articleRenderTargetGO);
    TakeUp(_articleComponents.front()->Size().y - _heights[_first]);
}

// The room above takes the difference, so that nothing below moves. Where the guesses leave too little room for the
// blocks still above, or too much once none is left, the view moves with the blocks that it shows.
void FaqHelpCenterArticleRenderer::TakeUp(double error) {
    const double wanted = _skippedHeight - error;
    _skippedHeight = _first == 0 ? 0 : std::max<double>(wanted, SpacingAfter(_first - 1));
    ShowSkipped();
    if (_skippedHeight != wanted) ScrollBy(_skippedHeight - wanted);
}

void FaqHelpCenterArticleRenderer::ScrollBy(double distance) {
    SceneObject* column = articleRenderTargetGO;
    const Vec2 by(0, static_cast<float>(distance) * column->localScale.y);
    auto* scroll = column->Parent()->GetComponent<ScrollView>();
    if (scroll && scroll->content == column) {
        scroll->Shift(by);
    } else {
        column->anchoredPosition += by;
    }
}

void FaqHelpCenterArticleRenderer::DropBlock(bool atTheTop) {
    SceneObject* block = (atTheTop ? _articleComponents.front() : _articleComponents.back()).Get();
    if (atTheTop) {
        if (_heights.size() <= _first) _heights.resize(_first + 1);
        _skippedHeight += block->Size().y + SpacingAfter(_first);
        _heights[_first++] = block->Size().y;
        _articleComponents.pop_front();
        ShowSkipped();
    } else {
        _articleComponents.pop_back();
    }
    block->SetActive(false);
    block->Destroy();
}

float FaqHelpCenterArticleRenderer::Spacing() const {
    return articleRenderTargetGO->RequireComponent<LayoutGroup>()->spacing.y;
}

float FaqHelpCenterArticleRenderer::SpacingAfter(std::size_t index) const {
    return index + 1 < _blockTexts.size() && _blockTexts[index + 1].goesOn ? 0 : Spacing();
}

void FaqHelpCenterArticleRenderer::ShowSkipped() {
    if (!_skipped && _first == 0) return;
    if (!_skipped) {
        _skipped = SceneObject::Create("Skipped", articleRenderTargetGO);
        _skipped->SetAsFirstSibling();
    }
    _skipped->SetActive(_first > 0);
    // The column puts its spacing after it as after the blocks that it stands for.
    _skipped->sizeDelta.y = static_cast<float>(_skippedHeight) - (_first > 0 ? SpacingAfter(_first - 1) : Spacing());
}

void FaqHelpCenterArticleRenderer::OpenLink(const std::string& address) {
    constexpr std::string_view kArticlePrefix = "/articles/";
    if (address.starts_with(kArticlePrefix)) {
        return _faqHelpCenter->LoadIndividualArticle(ParseLong(address.substr(kArticlePrefix.size())).value_or(0));
    }
    const std::string lower = ToLower(address);
    if (lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:"))
        Device::Get().openUrl(address);
}

}  // namespace Kleb::Brenic::Tools
