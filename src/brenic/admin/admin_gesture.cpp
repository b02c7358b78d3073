/*
 * Turns each sign of a code into point tests and checks the first finger's touches against them,
 * one test for each finger down and each finger up. Pattern picks the tests for a sign, and
 * WaitForGesture walks the joined list, choosing by the parity of the step whether to wait for a
 * down or an up. Every sign therefore has to add an even number of tests, or the signs after it
 * would wait for the wrong phase.
 */
#include "brenic/admin/admin_gesture.h"

#include "engine/core/strings.h"
#include "engine/input/input.h"

namespace Kleb::Brenic::Admin {
namespace {

/// A test on a point given as fractions of the screen. A code's conditions alternate: finger down, finger up.
using Condition = std::function<bool(Vec2)>;
using Conditions = std::vector<Condition>;

constexpr int kKeypadSide = 3;

// Here y grows upward, and the tests are strict: a point at exactly 0.5 lies in neither half.
bool Left(Vec2 p) { return p.x < 0.5f; }
bool Right(Vec2 p) { return p.x > 0.5f; }
bool Top(Vec2 p) { return p.y > 0.5f; }
bool Bottom(Vec2 p) { return p.y < 0.5f; }
bool TopLeft(Vec2 p) { return Top(p) && Left(p); }
bool TopRight(Vec2 p) { return Top(p) && Right(p); }
bool BottomLeft(Vec2 p) { return Bottom(p) && Left(p); }
bool BottomRight(Vec2 p) { return Bottom(p) && Right(p); }

Conditions PlusPattern() { return {Top, Bottom, Left, Right}; }
Conditions MinusPattern() { return {Left, Right}; }
Conditions CrossPattern() { return {TopLeft, BottomRight, TopRight, BottomLeft}; }
Conditions EqualPattern() { return {TopLeft, TopRight, BottomLeft, BottomRight}; }
Conditions ExclamationPattern() { return {Top, Bottom, Bottom, Bottom}; }

Condition DigitTap(char32_t digit) {
    return [digit](Vec2 p) {
        // The bottom row holds 7 to 9 and each row above takes off 3: x = 0.5, y = 0.9 gives '7' +
        // 1 - 3 * 2, which is '2'.
        return '7' + ToInt(p.x * kKeypadSide) - kKeypadSide * ToInt(p.y * kKeypadSide) == int(digit);
    };
}

Conditions Pattern(char32_t sign) {
    if (sign >= '0' && sign <= '9') return {DigitTap(sign), DigitTap(sign)};
    if (sign == '-') return MinusPattern();
    if (sign == '=') return EqualPattern();
    if (sign == 'x') return CrossPattern();
    return sign == '!' ? ExclamationPattern() : PlusPattern();
}

Vec2 GetScreenViewPoint(Vec2 pixel, Vec2 screenSize) { return pixel / screenSize; }

/// Waits for the first finger to do something, and gives where it did.
Task<Vec2> NextTouch(bool (*isAwaited)(const Touch&)) {
    while (true) {
        // Waiting before looking keeps the touch of one frame from answering two steps.
        co_await NextFrame();
        if (!Input::Touches().empty() && isAwaited(Input::Touches().front()))
            co_return Input::Touches().front().position;
    }
}

Task<Vec2> MouseDownPhase() {
    return NextTouch([](const Touch& touch) { return touch.phase == TouchPhase::Began; });
}

Task<Vec2> MouseUpPhase() {
    return NextTouch([](const Touch& touch) { return touch.IsOver(); });
}

}  // namespace

Sequence WaitForGesture(std::string code, Vec2 screenSize) {
    Conditions conditions;
    for (const char32_t sign : DecodeUtf8(code)) {
        for (Condition& condition : Pattern(sign)) conditions.push_back(std::move(condition));
    }
    // An empty code gives no conditions, so the sequence ends at once.
    for (std::size_t step = 0; step < conditions.size();) {
        const auto phase = step % 2 == 0 ? MouseDownPhase : MouseUpPhase;
        const Vec2 pixel = co_await phase();
        // A miss goes back to step 0, which waits for a finger down; the touch that missed is not
        // tried again as a first step.
        step = conditions[step](GetScreenViewPoint(pixel, screenSize)) ? step + 1 : 0;
    }
}

}  // namespace Kleb::Brenic::Admin
