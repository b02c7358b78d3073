/*
 * Records log lines from Init on and shows the latest of them in a panel that is built when first
 * asked for. Record only stores a line and marks the page stale; Update or a choice of tab then
 * makes the labels. Lines are known by a running number, which stays valid while old lines drop
 * off the front: the line numbered n is at index n - (_recorded - _lines.size()). The labels in
 * the list and the numbers in _shown have to stay in step, one for one and in the same order.
 */
#include "brenic/admin/debug_console.h"

#include "brenic/admin/admin_look.h"
#include "engine/core/strings.h"
#include "engine/scene/scenes.h"

namespace Kleb::Brenic::Admin {
namespace {

constexpr int kSortingOrder = 1001;
constexpr std::size_t kKeptLines = 2000;
constexpr std::size_t kShownLines = 150;
constexpr std::size_t kLongestLine = 1500;
constexpr const char* kTabNames[] = {"All", "Warnings", "Errors"};
constexpr Color kWarningInk = Color::Hex(0xF5C518);
constexpr Color kErrorInk = Color::Hex(0xFF7B7B);

// The tabs rise in severity, so a tab shows each line whose severity is at least its own. Any type
// other than Log and Warning counts as an error.
DebugConsole::Tab SeverityOf(LogType type) {
    using Tab = DebugConsole::Tab;
    return type == LogType::Log ? Tab::All : type == LogType::Warning ? Tab::Warnings : Tab::Errors;
}

}  // namespace

void DebugConsole::Init() {
    // A second root would record every line twice.
    if (Instance()) return;
    Templates::Instantiate(kRootName, nullptr, [](Node root) {
        root.AsCanvas(kSortingOrder, Canvas::Space::Overlay).Get<Canvas>()->expand = true;
        root->KeepAcrossScenes();
        SetInstance(root.Add<DebugConsole>());
    });
}

void DebugConsole::ShowPanel() {
    Init();
    // The panel is built once; closing it only makes it inactive, so its labels and tab survive.
    if (!Instance()->_panel) Instance()->BuildPanel();
    Instance()->_panel->SetActive(true);
    Instance()->SelectTab(Instance()->_tab);
}

void DebugConsole::OnCreate() { Console::MessageLogged() += {this, &DebugConsole::Record}; }

void DebugConsole::Record(const std::string& text, LogType type) {
    // The cut may fall inside a character.
    _lines.push_back({text.size() > kLongestLine ? EncodeUtf8(DecodeUtf8(text.substr(0, kLongestLine))) : text, type});
    ++_recorded;
    // Dropping the oldest line shifts the indexes but not the numbers: with 2005 recorded and 2000
    // kept, the front line is number 5.
    if (_lines.size() > kKeptLines) _lines.pop_front();
    _isStale = true;
}

void DebugConsole::BuildPanel() {
    const Node panel = Node(Object()).Child("ConsolePanel").Stretch().Fill(Look::kPage).Blocks();
    const Node safe = panel.Child("Safe").SafeArea();
    const Node bar = safe.Child("Tabs").AlongTop(Look::kRowHeight, Look::kGap, Look::kMargin).Row(Look::kGap);
    // The index is cast to Tab, so kTabNames has to follow the order of that enum.
    for (int i = 0; i < std::ssize(kTabNames); ++i) {
        const Action select(this, [this, i] {
            SelectTab(static_cast<Tab>(i));
            onActiveTabChanged(_tab);
        });
        _tabButtons.emplace_back(Look::AddButton(bar, kTabNames[i], kTabNames[i], select));
    }
    Look::AddButton(bar, "CloseConsole", "Close", {this, [this] { _panel->SetActive(false); }});
    const Node view = safe.Child("Lines").Stretch({.top = Look::kRowHeight + 2 * Look::kGap});
    view.ScrollColumn(Look::kGap, Insets::All(Look::kMargin));
    _list = view.Get<ScrollView>();
    _panel = panel.Object();
}

void DebugConsole::SelectTab(Tab tab) {
    _tab = tab;
    for (int i = 0; i < std::ssize(_tabButtons); ++i) {
        _tabButtons[i]->targetGraphic->color = static_cast<Tab>(i) == tab ? Look::kAccent : Look::kCard;
    }
    // Choosing the open tab again adds what is new and jumps to the end; another tab, or the first
    // showing, needs all labels made anew.
    if (_shownTab == tab) return ShowNewLines();
    ShowLines();
}

void DebugConsole::Update() {
    // Returning here leaves _isStale set, so the lines are not lost but wait for a later frame.
    if (!_isStale || !_panel || !_panel->IsActiveSelf() || _list->IsDragging()) return;
    // Someone who has scrolled back is reading; new lines wait until they return to the end.
    if (_list->NormalizedPosition().y < 0.001f) ShowNewLines();
}

void DebugConsole::ShowLines() {
    const Node content = _list->content.Get();
    // The loop runs over a copy, because destroying a child changes the list of children.
    for (SceneObject* old : std::vector(content->Children())) old->DestroyImmediately();
    _shown.clear();
    // Going back to the oldest kept line makes ShowNewLines look at them all again for the new
    // tab.
    _shownUpTo = _recorded - _lines.size();
    _shownTab = _tab;
    ShowNewLines();
}

void DebugConsole::ShowNewLines() {
    _isStale = false;
    const std::uint64_t first = _recorded - _lines.size();
    // Of many new lines only the newest that the page keeps are worth a label.
    std::vector<std::uint64_t> added;
    // The walk goes from the newest line back and stops at the first one already looked at, or at
    // 150 matches. With _recorded at 2005 and _shownUpTo at 1990, it visits 2004 down to 1990.
    for (std::uint64_t number = _recorded; number > std::max(first, _shownUpTo) && added.size() < kShownLines;) {
        --number;
        if (SeverityOf(_lines[number - first].type) >= _tab) added.push_back(number);
    }
    _shownUpTo = _recorded;
    // The numbers were gathered newest first, so they are added in reverse to put the newest label
    // at the bottom.
    for (auto number = added.rbegin(); number != added.rend(); ++number) AddLabel(_lines[*number - first], *number);
    const Node content = _list->content.Get();
    // A label goes when there are more than 150, or when its line has left _lines. Both ends drop
    // together, or _shown would no longer match the children.
    while (_shown.size() > kShownLines || (!_shown.empty() && _shown.front() < first)) {
        content->Children().front()->DestroyImmediately();
        _shown.pop_front();
    }
    // The layout has to take in the new labels before the scroll position is set, or the end would
    // be measured from the old height.
    Layout::Rebuild(_panel);
    _list->SetNormalizedPosition(Anchor::kBottom);
}

void DebugConsole::AddLabel(const Line& line, std::uint64_t number) {
    // Rich text is off so that tags inside a logged line are shown and not obeyed.
    const TextStyle style{
        .family = "Noto Sans", .weight = FontWeight::Regular, .size = 28, .align = TextAlign::Left, .richText = false};
    const Tab severity = SeverityOf(line.type);
    const Color ink = severity == Tab::Errors ? kErrorInk : severity == Tab::Warnings ? kWarningInk : Look::kInk;
    Node(_list->content.Get()).Child("Line").Text(line.text, style, ink).FitHeight();
    _shown.push_back(number);
}

}  // namespace Kleb::Brenic::Admin
