#pragma once

#include "engine/ui/label.h"
#include "engine/ui/selectable.h"

namespace Engine {

/// Text that the user edits after tapping it. Return, or a touch elsewhere, ends the editing.
class InputField : public Selectable {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Ref<Label> label;
    /// Shown while the text is empty.
    Ref<Label> placeholder;
    Ref<SceneObject> caret;
    /// Return makes a new line instead of ending the editing.
    bool multiline = false;
    /// Only takes digits, and a minus sign at the start.
    bool wholeNumbers = false;

    const std::string& Text() const { return _text; }
    void SetText(std::string text, bool notify = true);
    bool IsFocused() const { return _focused; }
    void Focus() { _focused = true; }

    void OnPointerClick(const PointerEvent&) override;

protected:
    void OnStart() override;
    void Update() override;
    void OnDisable() override;

private:
    void Edit(char32_t key);
    /// The number of bytes in the character before, or after, the caret.
    std::size_t StepBack() const;
    std::size_t StepAhead() const;
    void EndEdit();

    std::string _text;
    std::size_t _caret = 0;
    bool _focused = false;
};

}  // namespace Engine
