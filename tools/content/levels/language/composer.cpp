/*
 * Runs statements one after another and lets them build up a scene. The vocabulary goes first, as
 * the level draws on its definitions and sizes, and the level is then gone through twice. A
 * statement's first word is looked up among the commands, then among the `def` definitions, and is
 * otherwise built as a prop. Nested statements share the current frame and local variables, which
 * At and Invoke replace while a body runs and then put back.
 */
#include "levels/language/composer.h"

#include <stdexcept>
#include <utility>

namespace Content {
namespace {

/// An error that already names its file and line.
struct PlacedError : std::runtime_error {
    PlacedError(const std::string& place, const std::string& message)
        : std::runtime_error(place + ": " + message), place(place) {}

    // Run compares this with its own statement's place, to avoid naming one place twice in a row.
    std::string place;
};

// The parameter of this name keeps a whole choice; every other picks once, so that a thing is of one colour.
constexpr std::string_view kChoiceParameter = "of";

}  // namespace

// Mirrors first, then turns, scales and shifts. With origin (10, 5), scale 2, no tilt and
// `upwards` set, (1, 3) becomes (10 + 2, 5 - 6) = (12, -1).
Point Composer::Frame::Place(Point point) const {
    return origin + Point{mirrored ? -point.x : point.x, upwards ? -point.y : point.y}.Turned(tilt) * scale;
}

Polygon Composer::Frame::Place(Polygon points) const {
    for (Point& point : points) point = Place(point);
    return points;
}

Composer::Frame Composer::Frame::Inner(Point at, double innerScale, double innerTilt, bool mirror) const {
    // Inside a mirrored frame a turn goes the other way: a tilt of 30 within a mirrored frame
    // tilted by 10 gives -20. Mirroring twice cancels out.
    return {Place(at), scale * innerScale, tilt + (mirrored ? -innerTilt : innerTilt), mirrored != mirror, upwards};
}

Scene Composer::Compose(const Source& vocabulary, const Source& level, Illustrations& illustrations) {
    Composer composer(illustrations);
    composer.Run(vocabulary);
    // The items come first, so that the props can keep clear of them.
    for (const bool items : {true, false}) {
        for (const Statement& statement : level) {
            // This sorts top-level statements alone: an item within a `for` or `if` waits for the
            // second pass. Items of the first pass run before any `let` of the level.
            if ((FindCommand(statement.command) == &Composer::Items) == items) composer.RunTopLevel(statement);
        }
    }
    return std::move(composer._scene);
}

// Gives null for a word that is no command. Words that share a function are told apart there by
// `statement.command`, as `let` and `pick` are.
Composer::Command Composer::FindCommand(const std::string& name) {
    static const std::unordered_map<std::string, Command> kCommands{
        {"def", &Composer::Define},     {"thing", &Composer::Define},   {"let", &Composer::Let},
        {"pick", &Composer::Let},       {"for", &Composer::For},        {"if", &Composer::If},
        {"at", &Composer::At},          {"level", &Composer::Describe}, {"size", &Composer::Sizes},
        {"rect", &Composer::Rectangle}, {"box", &Composer::Rectangle},  {"oval", &Composer::Oval},
        {"disc", &Composer::Oval},      {"poly", &Composer::Figure},    {"blob", &Composer::Figure},
        {"land", &Composer::Figure},    {"line", &Composer::Line},      {"curve", &Composer::Line},
        {"trail", &Composer::Line},     {"rest", &Composer::Items},     {"lie", &Composer::Items},
        {"float", &Composer::Items},    {"put", &Composer::Put},        {"hang", &Composer::Put},
        {"row", &Composer::Row},        {"ledge", &Composer::Ledge},    {"fill", &Composer::Fill},
        {"strew", &Composer::Fill},     {"face", &Composer::Face}};
    const auto found = kCommands.find(name);
    return found == kCommands.end() ? nullptr : found->second;
}

void Composer::RunTopLevel(const Statement& statement) {
    // Seeded by its own words, a statement keeps its look when others are edited.
    _evaluator.dice = {};
    _evaluator.dice.Stir(statement.command);
    // Options and body are left out of the seed, so statements that differ in nothing else start
    // from the same rolls.
    for (const std::string& argument : statement.arguments) _evaluator.dice.Stir(argument);
    Run(statement);
}

void Composer::Run(const Source& statements) {
    for (const Statement& statement : statements) Run(statement);
}

void Composer::Run(const Statement& statement) try {
    if (const Command command = FindCommand(statement.command)) return (this->*command)(statement);

    const auto found = _definitions.find(statement.command);
    // A `def` runs in the caller's frame and may draw there directly. A `thing`, or a name without
    // a definition, goes on to Build, with its foot in the first two arguments and its own
    // arguments from the third on.
    if (found != _definitions.end() && found->second->command == "def") {
        return Invoke(*found->second, Bind(*found->second, statement, 0), _frame);
    }
    Commit(Build(statement.command, PointAt(statement, 0), statement, 2), false);
} catch (const PlacedError& inner) {
    // Errors gather the places around them, outermost first, as in `a:7: b:3: disc: too few
    // arguments`. This handler has to come before the next one, because a PlacedError is a
    // runtime_error too.
    if (inner.place == statement.place) throw;
    throw PlacedError(statement.place, inner.what());
} catch (const std::runtime_error& error) {
    throw PlacedError(statement.place, statement.command + ": " + error.what());
}

// The evaluator points at this call's own copy of the variables while the body runs, so the
// pointer has to be put back before the copy goes. Defaults are evaluated after the switch, with
// the bound parameters as the locals.
void Composer::Invoke(const Statement& definition, Variables variables, Frame frame) {
    Variables* const outerVariables = std::exchange(_evaluator.locals, &variables);
    const Frame outerFrame = std::exchange(_frame, frame);
    for (const auto& [name, otherwise] : definition.options) {
        if (variables.contains(name)) continue;
        variables[name] = name == kChoiceParameter ? _evaluator.Evaluate(otherwise) : Choice{_evaluator.One(otherwise)};
    }
    Run(definition.body);
    _frame = outerFrame;
    _evaluator.locals = outerVariables;
}

// Runs before Invoke, while the caller's variables are still current. Arguments fill the
// parameters and then the options: with parameters w and h and an option r, `3 2 5` gives w = 3, h
// = 2 and r = 5. Once they run out, names are looked up among the call's options, and an absent
// option is left for Invoke to fill in.
Variables Composer::Bind(const Statement& definition, const Statement& call, std::size_t firstArgument) {
    Variables variables;
    std::size_t index = firstArgument;
    const auto bind = [&](const std::string& name, bool required) {
        const std::string* given = index < call.arguments.size() ? &call.arguments[index++] : call.FindOption(name);
        if (!given && required) throw std::runtime_error("\"" + name + "\" is missing");
        if (!given) return;
        variables[name] = name == kChoiceParameter ? _evaluator.Evaluate(*given) : Choice{_evaluator.One(*given)};
    };
    // Argument 0 of a definition is its own name.
    for (std::size_t i = 1; i < definition.arguments.size(); ++i) bind(definition.arguments[i], true);
    for (const auto& option : definition.options) bind(option.first, false);
    if (index < call.arguments.size()) throw std::runtime_error("too many arguments");
    return variables;
}

const std::string& Composer::Argument(const Statement& statement, std::size_t index) const {
    if (index >= statement.arguments.size()) throw std::runtime_error("too few arguments");
    return statement.arguments[index];
}

double Composer::Number(const Statement& statement, std::size_t index) {
    return _evaluator.Number(Argument(statement, index));
}

Point Composer::PointAt(const Statement& statement, std::size_t index) {
    // Braces evaluate from left to right, so any dice for x are rolled before those for y.
    return {Number(statement, index), Number(statement, index + 1)};
}

// The caller works out `otherwise` even when the option is given, so a default that rolls dice
// uses up its roll either way.
double Composer::Option(const Statement& statement, const std::string& name, double otherwise) {
    const std::string* given = statement.FindOption(name);
    return given ? _evaluator.Number(*given) : otherwise;
}

// Keeps a pointer into the source, which therefore has to outlive the run. A later definition of
// the same name replaces the earlier one.
void Composer::Define(const Statement& statement) { _definitions[Argument(statement, 0)] = &statement; }

void Composer::Let(const Statement& statement) {
    for (const auto& [name, expression] : statement.options) {
        Choice choice = _evaluator.Evaluate(expression);
        // `let` keeps the whole choice under the name, while `pick` settles on one value now.
        if (statement.command == "pick") choice = {_evaluator.Pick(choice)};
        (*_evaluator.locals)[name] = std::move(choice);
    }
}

void Composer::For(const Statement& statement) {
    constexpr double kRounding = 1e-6;
    const double first = Number(statement, 1);
    const double last = Number(statement, 2);
    const double step = statement.arguments.size() > 3 ? Number(statement, 3) : 1;
    // Put as a negation, this refuses a NaN as well.
    if (!(step > 0)) throw std::runtime_error("the step must be positive");
    // Values are computed from the count, so that rounding errors do not add up. The allowance
    // lets 0 to 0.3 in steps of 0.1 reach its end, as 3 * 0.1 comes out slightly above 0.3.
    for (int i = 0; first + i * step <= last + kRounding; ++i) {
        (*_evaluator.locals)[statement.arguments[0]] = {first + i * step};
        Run(statement.body);
    }
}

void Composer::If(const Statement& statement) {
    if (IsTrue(_evaluator.One(Argument(statement, 0)))) Run(statement.body);
}

// In an unchanged outer frame, `at 4 2` with a scale of 0.5 puts the body's point (2, 0) at (5,
// 2).
void Composer::At(const Statement& statement) {
    const Point at = PointAt(statement, 0);
    const double scale = Option(statement, "s", 1);
    const double tilt = Option(statement, "tilt", 0);
    const Frame outer = std::exchange(_frame, _frame.Inner(at, scale, tilt, Option(statement, "flip", 0) != 0));
    Run(statement.body);
    _frame = outer;
}

// An option that is left out keeps the scene's present value, whereas the tags are replaced each
// time.
void Composer::Describe(const Statement& statement) {
    _scene.tags = statement.arguments;
    _scene.decoyPercentage = static_cast<int>(Option(statement, "decoys", _scene.decoyPercentage));
    _scene.orderedItems = static_cast<int>(Option(statement, "ordered", _scene.orderedItems));
}

// One size for all the names that follow it. It has to run before they are built, so for items of
// the first pass it belongs in the vocabulary.
void Composer::Sizes(const Statement& statement) {
    const double size = Number(statement, 0);
    for (std::size_t i = 1; i < statement.arguments.size(); ++i) _naturalSizes[statement.arguments[i]] = size;
}

}  // namespace Content
