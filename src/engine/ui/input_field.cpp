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
    _caret = _text.size();
    if (label) label->text = _text;
    if (placeholder) placeholder->SetEnabled(_text.empty());
    if (changed && notify) onValueChanged(_text);
}

void InputField::OnPointerClick(const PointerEvent& event) {
    if (!IsInteractable()) return;
    Focus();
    if (label) _caret = std::min(label->OffsetNear(ScreenToLocal(label->Object(), event.position)), _text.size());
}

void InputField::Update() {
    const bool touchedElsewhere = std::ranges::any_of(Input::Touches(), [this](const Touch& touch) {
        return touch.phase == TouchPhase::Began && !ScreenRectOf(Object()).Contains(touch.position);
    });
    for (const char32_t key : DecodeUtf8(Input::TypedText())) {
        if (_focused) Edit(key);
    }
    if (touchedElsewhere) EndEdit();
    if (_focused && Input::WasKeyPressed("Left")) _caret -= StepBack();
    if (_focused && Input::WasKeyPressed("Right")) _caret += StepAhead();
    if (!caret || !label) return;
    caret->SetActive(_focused && std::fmod(Time::UnscaledNow(), 1.0f) < 0.6f);
    if (_focused) caret->SetPosition(label->Object()->ToWorld(label->CaretAt(_caret)));
}

std::size_t InputField::StepBack() const {
    const std::u32string before = DecodeUtf8(std::string_view(_text).substr(0, _caret));
    return before.empty() ? 0 : std::min(EncodeUtf8({&before.back(), 1}).size(), _caret);
}

std::size_t InputField::StepAhead() const {
    return std::min(EncodeUtf8(DecodeUtf8(std::string_view(_text).substr(_caret)).substr(0, 1)).size(),
                    _text.size() - _caret);
}

void InputField::Edit(char32_t key) {
    if (key == '\n' && !multiline) return EndEdit();
    const bool erases = key == '\b';
    if (wholeNumbers && !erases && (key < '0' || key > '9') && (key != '-' || _caret > 0)) return;
    const std::string before =
        erases ? _text.substr(0, _caret - StepBack()) : _text.substr(0, _caret) + EncodeUtf8({&key, 1});
    const std::string edited = before + _text.substr(_caret);
    SetText(edited);
    // A listener may have put another text in its place.
    if (_text == edited) _caret = before.size();
}

void InputField::EndEdit() {
    if (std::exchange(_focused, false)) onEndEdit(std::string(_text));
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    EndEdit();
}

}  // namespace Engine
