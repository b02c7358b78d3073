#pragma once

#include <deque>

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
    void ShowLines();

    std::deque<Line> _lines;
    Tab _tab = Tab::All;
    bool _isStale = true;
    Ref<SceneObject> _panel;
    Ref<ScrollView> _list;
    std::vector<Ref<Button>> _tabButtons;
};

}  // namespace Kleb::Brenic::Admin
