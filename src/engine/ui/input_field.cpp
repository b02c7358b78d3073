#include "engine/ui/input_field.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"

namespace Engine {

void InputField::SetText(std::string text, bool notify) {
    const bool changed = text != _text;
    _text = std::move(text);
    if (label) label->text = _text;
    if (placeholder) placeholder->SetEnabled(_text.empty());
    if (changed && notify) onValueChanged(_text);
}

void InputField::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) Focus();
}

void InputField::Update() {
    const bool touchedElsewhere = std::ranges::any_of(Input::Touches(), [this](const Touch& touch) {
        return touch.phase == TouchPhase::Began && !ScreenRectOf(Object()).Contains(touch.position);
    });
    if (touchedElsewhere) EndEdit();
    for (const char32_t key : DecodeUtf8(Input::TypedText())) {
        if (_focused) Edit(key);
    }
    if (!caret || !label) return;
    caret->SetActive(_focused && std::fmod(Time::UnscaledNow(), 1.0f) < 0.6f);
    if (_focused) caret->SetPosition(label->Object()->ToWorld(label->EndPosition()));
}

void InputField::Edit(char32_t key) {
    if (key == '\n' && !multiline) return EndEdit();
    std::u32string text = DecodeUtf8(_text);
    if (key != '\b') {
        if (wholeNumbers && (key < '0' || key > '9') && (key != '-' || !text.empty())) return;
        text += key;
    } else if (!text.empty()) {
        text.pop_back();
    }
    SetText(EncodeUtf8(text));
}

void InputField::EndEdit() {
    if (std::exchange(_focused, false)) onEndEdit(std::string(_text));
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    EndEdit();
}

}  // namespace Engine
