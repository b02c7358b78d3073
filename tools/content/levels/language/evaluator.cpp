/*
 * Evaluates expressions while reading them, without building a tree. Each parsing method takes
 * what it understands off the front of the shared text and leaves the rest to its caller: Binary
 * climbs the operator levels down to Operand, which comes back to Binary for brackets. Results
 * travel up as a Choice, and Pick narrows one to a single value only when an operator, a function
 * or the caller needs it. Picking and `~` draw from the same dice, so the order of evaluation
 * decides the random results.
 */
#include "levels/language/evaluator.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>

#include "levels/scene/geometry.h"

namespace Content {
namespace {

// From the loosest binding to the tightest.
constexpr std::array<std::string_view, 5> kOperators{"|", "<>=", "~", "+-", "*/%"};

// The message quotes the offending value only when it is a name, which is often a misspelt
// variable.
template <typename T>
const T& As(const Value& value, const char* kind) {
    if (const T* found = std::get_if<T>(&value)) return *found;
    const auto* name = std::get_if<std::string>(&value);
    throw std::runtime_error(std::string("expected ") + kind + (name ? ", not \"" + *name + "\"" : ""));
}

bool Take(std::string_view& text, char letter) {
    if (!text.starts_with(letter)) return false;
    text.remove_prefix(1);
    return true;
}

std::string_view TakeWord(std::string_view& text) {
    const auto end = std::ranges::find_if(text, [](unsigned char c) { return !std::isalnum(c) && c != '_'; });
    const std::string_view word(text.begin(), end);
    text.remove_prefix(word.size());
    return word;
}

Colour ParseColour(std::string_view digits) {
    unsigned rgb = 0;
    // All six digits must be consumed, so "ff80g0" fails at the g. As an example, ff8000 gives 1,
    // 128/255 and 0.
    if (digits.size() != 6 || std::from_chars(digits.begin(), digits.end(), rgb, 16).ptr != digits.end()) {
        throw std::runtime_error("a colour has six hexadecimal digits");
    }
    return {(rgb >> 16) / 255.0, (rgb >> 8 & 255) / 255.0, (rgb & 255) / 255.0};
}

double Call(const std::string& function, double argument) {
    if (function == "sin") return std::sin(argument * kDegree);
    if (function == "cos") return std::cos(argument * kDegree);
    if (function == "floor") return std::floor(argument);
    if (function == "abs") return std::abs(argument);
    throw std::runtime_error("no function is called \"" + function + "\"");
}

}  // namespace

double AsNumber(const Value& value) { return As<double>(value, "a number"); }
Colour AsColour(const Value& value) { return As<Colour>(value, "a colour"); }
const std::string& AsName(const Value& value) { return As<std::string>(value, "a name"); }
bool IsTrue(const Value& value) { return value != Value(0.0) && value != Value("none"); }

Choice Evaluator::Evaluate(std::string_view expression) {
    std::string_view rest = expression;
    Choice choice = Binary(rest, 0);
    // Reading stops at the first character that continues nothing, such as the bracket in "1)".
    if (!rest.empty()) throw std::runtime_error("cannot read \"" + std::string(expression) + "\"");
    return choice;
}

Value Evaluator::Pick(const Choice& choice) {
    // A single value costs no roll of the dice and is returned even if it is reserved.
    if (choice.size() == 1) return choice.front();
    Choice free = choice;
    std::erase_if(free, [&](const Value& value) {
        const auto* name = std::get_if<std::string>(&value);
        return name && reserved.contains(*name);
    });
    // When all names are reserved the first one wins. Repeated values count separately: a|a|b
    // gives a two times in three.
    return free.empty() ? choice.front() : free[dice.Below(free.size())];
}

// Reads operands one level tighter and loops over its own operators, so equal ones group from the
// left: 8-3-2 is 3.
Choice Evaluator::Binary(std::string_view& text, std::size_t level) {
    if (level == kOperators.size()) return Operand(text);
    Choice left = Binary(text, level + 1);
    while (!text.empty() && kOperators[level].find(text.front()) != std::string_view::npos) {
        const char operation = text.front();
        text.remove_prefix(1);
        // One or two equals signs mean the same here, but ParseStatement takes a word with a
        // single one for an option.
        if (operation == '=') Take(text, '=');
        const Choice right = Binary(text, level + 1);
        // Alternatives are gathered unpicked, so 1|2|3 gives each the same chance. As `|` binds
        // loosest, 1|2+3 means 1 or 5.
        if (operation == '|') {
            left.insert(left.end(), right.begin(), right.end());
        } else {
            // Picked in a statement of its own because C++ leaves the order of function arguments
            // open, and the rolls must come in a fixed order.
            const Value first = Pick(left);
            left = {Apply(operation, first, Pick(right))};
        }
    }
    return left;
}

Choice Evaluator::Operand(std::string_view& text) {
    if (Take(text, '-')) return {-AsNumber(Pick(Operand(text)))};
    if (Take(text, '#')) return {ParseColour(TakeWord(text))};
    if (Take(text, '(')) return Bracketed(text);
    if (text.empty()) throw std::runtime_error("an expression ends too early");
    if (!std::isalpha(static_cast<unsigned char>(text.front()))) {
        double number = 0;
        const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
        if (error != std::errc()) throw std::runtime_error("cannot read \"" + std::string(text) + "\"");
        text = {end, text.end()};
        return {number};
    }

    const std::string name(TakeWord(text));
    if (Take(text, '(')) return {Call(name, AsNumber(Pick(Bracketed(text))))};
    // Locals hide globals. The whole Choice is returned, so a variable with several values is
    // picked from anew at each use.
    for (const Variables* scope : {locals, &globals}) {
        if (const auto found = scope->find(name); found != scope->end()) return found->second;
    }
    return {name};
}

// The caller has already taken the opening bracket.
Choice Evaluator::Bracketed(std::string_view& text) {
    Choice inner = Binary(text, 0);
    if (!Take(text, ')')) throw std::runtime_error("a bracket is not closed");
    return inner;
}

Value Evaluator::Apply(char operation, const Value& left, const Value& right) {
    // Works for every kind of value, and values of different kinds are unequal instead of an
    // error.
    if (operation == '=') return left == right ? 1.0 : 0.0;
    const double b = AsNumber(right);
    // A colour has to stand on the left; with other operators it falls through to AsNumber, which
    // throws.
    if (const auto* colour = std::get_if<Colour>(&left)) {
        if (operation == '+' || operation == '-') return colour->Lit(operation == '+' ? b : -b);
        if (operation == '*') return colour->Faded(b);
    }
    const double a = AsNumber(left);
    switch (operation) {
        case '<':
            return a < b ? 1.0 : 0.0;
        case '>':
            return a > b ? 1.0 : 0.0;
        case '~':
            return dice.Between(a, b);
        case '+':
            return a + b;
        case '-':
            return a - b;
        case '*':
            return a * b;
        case '/':
            return a / b;
        default:
            // Rounding down gives the remainder the sign of b: -1 % 4 is -1 - 4 * -1 = 3.
            return a - b * std::floor(a / b);
    }
}

}  // namespace Content
