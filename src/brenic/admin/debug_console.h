#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "brenic/brenic.h"
#include "engine/core/console.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"

namespace Kleb::Brenic::Admin {

/// The console's latest lines on the screen, for a device that has no terminal attached.
class DebugConsole : public Component, public SingleInstance<DebugConsole> {
public:
    static constexpr const char* kRootName = "DebugConsole";

    enum class Tab { All, Warnings, Errors };

    /// Starts collecting lines. Further calls do nothing.
    static void Init();
    static void ShowPanel();

    Event<Tab> onActiveTabChanged;

protected:
    void OnCreate() override;
    void Update() override;

private:
    struct Line {
        std::string text;
        LogType type;
    };

    void Record(const std::string& text, LogType type);
    void BuildPanel();
    void SelectTab(Tab tab);
    /// Makes the labels of the lines that the tab shows anew.
    void ShowLines();
    /// Adds the labels of the lines logged since the page last showed them, and drops those of the lines that no longer
    /// show, so that a line logged costs only its own label.
    void ShowNewLines();
    void AddLabel(const Line& line, std::uint64_t number);

    std::deque<Line> _lines;
    /// How many lines were ever recorded: the number of the line after the last.
    std::uint64_t _recorded = 0;
    /// The numbers of the lines that the labels show, oldest first.
    std::deque<std::uint64_t> _shown;
    /// The lines before this number have been looked at for the tab shown.
    std::uint64_t _shownUpTo = 0;
    std::optional<Tab> _shownTab;
    Tab _tab = Tab::All;
    bool _isStale = true;
    Ref<SceneObject> _panel;
    Ref<ScrollView> _list;
    std::vector<Ref<Button>> _tabButtons;
};

}  // namespace Kleb::Brenic::Admin
