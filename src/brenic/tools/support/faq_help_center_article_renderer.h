#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>

#include "brenic/tools/support/faq_help_center.h"

namespace Kleb::Brenic::Tools {

/// One block of an article, on an object with a Label.
class FaqHelpCenterArticleText : public Component, public PointerHandler {
public:
    /// Takes text with anchors of the form <a href=REFERENCE>text</a>.
    void SetText(const std::string& content, Delegate<const std::string&> onLink);
    void OnPointerClick(const PointerEvent& event) override;

private:
    Delegate<const std::string&> _onLink;
};

/// Turns an article's HTML into blocks of text with links. A line break or an image ends a block; headings are dropped.
/// Only the blocks that the scroll comes near are made: an article of many blocks shows at the cost of what the screen
/// shows, whatever its length. A long block is made in pieces, each cut where a line begins, as the scroll reaches
/// them. When the column's width changes, as when the phone turns, the view keeps the place that it showed in the block
/// at its top, and the pieces of a long block are cut again at the new width from the one at the view's top on.
class FaqHelpCenterArticleRenderer : public Component {
public:
    Ref<SceneObject> articleRenderTargetGO;
    /// The name of a block's template.
    std::string textPrefabGO;

    void Init(FaqHelpCenter* faqHelpCenter) { _faqHelpCenter = faqHelpCenter; }
    void RenderArticle(const Platform::HelpArticle& article);
    /// "/articles/ID" leads to that article. Of all other addresses only http, https and mailto are opened.
    void OpenLink(const std::string& address);
    /// How many blocks have been made for the article shown, over all the times that the scroll came near them.
    std::size_t BlocksMade() const { return _blocksMade; }

protected:
    void Update() override;
    void LateUpdate() override;

private:
    /// The column's width and spacing, which decide the blocks' heights and the room between them.
    struct Measure {
        float width = 0;
        float spacing = 0;
        bool operator==(const Measure&) const = default;
    };

    void AddText(const std::string& text);
    void AddLink(const std::string& text, const std::shared_ptr<const std::string>& address);
    void CloseBlock();
    /// Makes or drops blocks until those made cover the view and a margin around it, within a bound.
    void FollowTheView();
    /// Does one of those steps, if one is due, and lays the blocks out again.
    bool Step();
    void MakeBlock(std::size_t index, bool atTheTop);
    /// Cuts the block into a first piece and the rest, where it is long and a line that begins far enough on allows.
    void CutOff(std::size_t index, const TextStyle& style);
    /// How many bytes of the text that it shows a piece about to be cut there holds.
    std::size_t PieceBytes(std::size_t index) const;
    void MakeAbove();
    void DropBlock(bool atTheTop);
    float Spacing() const;
    /// The room between a block and the next, which a piece that goes on from it leaves out.
    float SpacingAfter(std::size_t index) const;
    /// Stands for the blocks above those made, with their height and spacing.
    void ShowSkipped();
    /// Whether the column's width or spacing has changed since the heights above were measured; if so, sets the
    /// article again around the view.
    bool Remeasure();
    void SetAgainAroundTheView(const Measure& before);
    /// Gives a block made again above the room that it takes, where its height was guessed.
    void TakeUp(double error);
    /// Moves the column up by a distance in its own units, as a scroll would, to follow a change above the view.
    void ScrollBy(double distance);

    Ref<FaqHelpCenter> _faqHelpCenter;
    /// The blocks made, from the one at `_first` on; those above stand behind `_skipped`.
    std::deque<Ref<SceneObject>> _articleComponents;
    /// A block of the article, or a piece of one.
    struct Block {
        /// The text of the whole block, which its pieces share. A piece shows its bytes from `from` to `to`, begun
        /// inside the anchor `opened` where that is not empty, with the anchor open at `to`, if any, closed there.
        std::shared_ptr<const std::string> text;
        std::size_t from = 0;
        std::size_t to = std::string::npos;
        std::string opened;
        bool closes = false;
        /// Where each letter of the whole block's text that may close a pair comes last, once it has been cut.
        std::shared_ptr<const std::map<char32_t, std::size_t>> closing;
        /// How many bytes of the text that the block shows come before the piece, with the spaces between pieces.
        std::size_t shownBefore = 0;
        /// Whether it is a piece that goes on from the block before it, on the line below.
        bool goesOn = false;
        /// Whether it has been made before, and so cut already where it is to be.
        bool cut = false;
    };
    /// The rich text that a block or piece shows.
    static std::string Shown(const Block& block);
    /// Joins the pieces of each long block from that block on into the rest of its block, to be cut again as the
    /// scroll reaches them; gives the first of those that changed, or none.
    std::optional<std::size_t> JoinPiecesFrom(std::size_t index);
    /// A line that the view shows at its top: the byte of the text that its block shows at which it is read, over all
    /// the pieces of that block, and how far the view's top stands above the middle of the line.
    struct Read {
        std::size_t shown = 0;
        float above = 0;
    };
    /// Of the block made at that place among those made, for the top of the view in the column's units.
    Read ReadAt(std::size_t made, float top);
    /// Where the caret stands in the column before that byte of the text that a block made shows.
    float CaretInColumn(std::size_t made, std::size_t shown);
    /// The text of each block of the article, whether made or not.
    std::vector<Block> _blockTexts;
    /// The height of each block above those made, as it was when the scroll left it. Those below `_guessedBelow` were
    /// measured at another width, and are guesses.
    std::vector<float> _heights;
    std::size_t _guessedBelow = 0;
    std::optional<Measure> _measuredAt;
    std::size_t _first = 0;
    Ref<SceneObject> _skipped;
    double _skippedHeight = 0;
    std::size_t _blocksMade = 0;
    /// An anchor refers to its address by the index in here.
    std::vector<std::shared_ptr<const std::string>> _links;
    std::string _articleContent;
    std::string _lastText;
};

}  // namespace Kleb::Brenic::Tools
