#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "levels/language/dice.h"
#include "levels/scene/colour.h"

namespace Content {

/// A name that is no variable stands for itself.
using Value = std::variant<double, Colour, std::string>;
/// What an expression gives: one value, or several to pick from.
using Choice = std::vector<Value>;
using Variables = std::unordered_map<std::string, Choice>;

/// These throw std::runtime_error for a value of another kind.
double AsNumber(const Value& value);
Colour AsColour(const Value& value);
const std::string& AsName(const Value& value);
/// Everything but 0 and `none`.
bool IsTrue(const Value& value);

/// Works out the expressions of a source. Throws std::runtime_error for a malformed one.
class Evaluator {
public:
    Choice Evaluate(std::string_view expression);
    Value Pick(const Choice& choice);
    Value One(std::string_view expression) { return Pick(Evaluate(expression)); }
    double Number(std::string_view expression) { return AsNumber(One(expression)); }

    Variables globals;
    /// Those of the definition that is running; at the top level, the globals.
    Variables* locals = &globals;
    Dice dice;
    /// Names that a choice never falls on while it has others.
    std::set<std::string> reserved;

private:
    Choice Binary(std::string_view& text, std::size_t level);
    Choice Operand(std::string_view& text);
    Choice Bracketed(std::string_view& text);
    Value Apply(char operation, const Value& left, const Value& right);
};

}  // namespace Content
