#pragma once

#include <string>

#include "engine/core/event.h"
#include "plix/ui/base/ui_canvas.h"
#include "plix/ui/base/ui_panel.h"

namespace Plix {

/// The dim overlay of a highlight, with its arrow and its text. It fades as a whole instead of running transitions.
class CanvasTutorial : public UICanvas {
public:
    Ref<Image> background;
    /// Has the label somewhere below.
    Ref<SceneObject> textHolder;
    /// Its first child is the graphic, which points right and bobs.
    Ref<SceneObject> arrow;

    /// A closing that this cuts short calls back now.
    void Open(MenuName menuName, Action onContentEnabled, Action callback) override;
    void Close(Action callback) override;

    void ShowText(const std::string& text, float worldY);
    void ShowArrow(Vec2 position, Direction direction);

protected:
    void EarlyInit() override { SetCanvasIdentity(CanvasName::Tutorial); }

private:
    Tween FadeTo(float alpha);

    Event<> _onClosed;
};

class TutorialPanel : public UIPanel {
public:
    TutorialPanel() : UIPanel(PanelName::Tutorial, CanvasName::Tutorial) {}

protected:
    void OnOpenStart() override {}
    void OnCloseStart() override {}
};

}  // namespace Plix
