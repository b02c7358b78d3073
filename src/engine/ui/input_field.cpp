#include "engine/ui/input_field.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "engine/input/input.h"
#include "engine/text/text_layout.h"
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

void InputField::OnStart() {
    // A text too long for the box is set at the least size at once. The fonts for it are looked up here, in the first
    // frame that the field runs in, rather than in the frame that first shows such a text; a field built hidden, as
    // many are at the start, waits until it shows.
    if (!label) return;
    const TextStyle& style = label->style;
    if (style.minSize > 0 && style.minSize < style.size) TextLayout::LoadFonts(style, style.minSize);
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
    if (_caret == 0) return 0;
    // A byte that does not continue a letter begins one however the text before it reads, so the letters before the
    // caret are read from the last such byte, not from the text's start.
    std::size_t start = _caret - 1;
    while (start > 0 && (static_cast<unsigned char>(_text[start]) & 0xC0) == 0x80) --start;
    const std::u32string before = DecodeUtf8(std::string_view(_text).substr(start, _caret - start));
    return std::min(EncodeUtf8({&before.back(), 1}).size(), _caret);
}

std::size_t InputField::StepAhead() const {
    std::string_view after = std::string_view(_text).substr(_caret);
    if (after.empty()) return 0;
    const char32_t letter = TakeCodePoint(after);
    return std::min(EncodeUtf8({&letter, 1}).size(), _text.size() - _caret);
}

void InputField::Edit(char32_t key) {
    if (key == '\n' && !multiline) return EndEdit();
    const bool erases = key == '\b';
    if (wholeNumbers && !erases && (key < '0' || key > '9') && (key != '-' || _caret > 0)) return;
    // Edited in place in one copy, rather than made again from the pieces before and after the caret.
    std::string edited = _text;
    std::size_t caret = _caret;
    if (erases) {
        caret -= StepBack();
        edited.erase(caret, _caret - caret);
    } else {
        const std::string letter = EncodeUtf8({&key, 1});
        edited.insert(caret, letter);
        caret += letter.size();
    }
    SetText(edited);
    // A listener may have put another text in its place.
    if (_text == edited) _caret = caret;
}

void InputField::EndEdit() {
    if (std::exchange(_focused, false)) onEndEdit(std::string(_text));
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    EndEdit();
}

}  // namespace Engine
