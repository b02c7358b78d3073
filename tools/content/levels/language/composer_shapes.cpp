/*
 * Turns the drawing statements of a source into marks. The shape methods read positional arguments
 * and build a polygon in the statement's own units. Most hand it to Paint, which places it in the
 * current frame and emits rim, body, texture and edge. Marks go through Add to the prop under
 * construction, or to the scene's ground when there is none. While Texture runs a definition,
 * _isTexturing tells Paint and Add that the marks are surface detail.
 */
#include <stdexcept>
#include <utility>

#include "levels/language/composer.h"

namespace Content {
namespace {

// A prop's shapes are lit from above and have a darker edge, which is what lets them sit beside the illustrations.
constexpr double kTopLight = 7;
constexpr double kBottomShade = -7;
constexpr double kEdgeShade = -32;
constexpr double kEdgeWidth = 0.022;
constexpr double kRimWidth = 0.3;

// Repeats the first point so that a stroke also draws the last side; a fill closes itself. The
// polygon must not be empty.
Polygon Closed(Polygon points) {
    points.push_back(points.front());
    return points;
}

}  // namespace

void Composer::Rectangle(const Statement& statement) {
    Point corner = PointAt(statement, 0);
    const Point size = PointAt(statement, 2);
    // A box is placed by the middle of its top: x 5 with width 2 spans 4 to 6.
    if (statement.command == "box") corner.x -= size.x / 2;
    const Polygon points = RoundedRectangle(Box::Around(corner + size * 0.5, size), Option(statement, "r", 0));
    Paint(statement, points, AsColour(_evaluator.One(Argument(statement, 4))));
}

void Composer::Oval(const Statement& statement) {
    // A disc has one radius, so its colour is argument 3; other ovals have two radii and the
    // colour at 4.
    const bool round = statement.command == "disc";
    const Point centre = PointAt(statement, 0);
    const double radius = Number(statement, 2);
    const Polygon points = Ellipse(centre, {radius, round ? radius : Number(statement, 3)});
    Paint(statement, points, AsColour(_evaluator.One(Argument(statement, round ? 3 : 4))));
}

void Composer::Figure(const Statement& statement) {
    Polygon points = Points(statement, 1);
    if (statement.command != "poly") points = Smooth(points, statement.command == "blob");
    if (statement.command == "land") {
        // Added after smoothing so that these corners stay sharp, and last x before first x so
        // that the outline does not cross itself.
        const double bottom = kPictureSize.y + 1;
        points.insert(points.end(), {{points.back().x, bottom}, {points.front().x, bottom}});
    }
    Paint(statement, points, AsColour(_evaluator.One(Argument(statement, 0))));
}

void Composer::Line(const Statement& statement) {
    const Colour colour = AsColour(_evaluator.One(Argument(statement, 0)));
    const double width = Number(statement, 1);
    Polygon points = Points(statement, 2);
    if (statement.command != "line") points = Smooth(points, false);
    // A trail is a filled outline, scaled as a whole by Paint and open to its options. The others
    // are bare strokes, whose width must be scaled here.
    if (statement.command == "trail") return Paint(statement, Widen(points, width), colour);
    Add(Shape{.points = _frame.Place(points), .colour = colour, .lineWidth = width * _frame.scale});
}

Polygon Composer::Points(const Statement& statement, std::size_t first) {
    Polygon points;
    for (std::size_t i = first; i < statement.arguments.size(); i += 2) points.push_back(PointAt(statement, i));
    if (points.size() < 2) throw std::runtime_error("too few points");
    return points;
}

void Composer::Paint(const Statement& statement, Polygon points, Colour colour) {
    const auto option = [&](const std::string& name) {
        const std::string* given = statement.FindOption(name);
        return given ? _evaluator.One(*given) : Value("none");
    };
    points = _frame.Place(std::move(points));
    Shape shape{.points = points, .colour = colour, .soft = IsTrue(option("soft"))};
    // Only hard, opaque shapes of a prop are modelled unasked. The edge option overrides this
    // either way: edge=0 keeps a solid shape flat, edge=1 also models one on the ground.
    const bool solid = _prop && !_isTexturing && !shape.soft && colour.alpha == 1;
    const bool modelled = Option(statement, "edge", solid) != 0;

    if (const Value rim = option("rim"); IsTrue(rim)) {
        // The body is painted later and hides the inner half of this stroke, so doubling makes
        // rimw the part that shows: rimw=0.2 at scale 1 gives a stroke of 0.4.
        const double width = 2 * Option(statement, "rimw", kRimWidth / 2) * _frame.scale;
        Add(Shape{.points = Closed(points), .colour = AsColour(rim), .lineWidth = width});
    }
    if (const Value lower = option("to"); IsTrue(lower)) {
        shape.lowerColour = AsColour(lower);
    } else if (modelled) {
        shape.colour = colour.Lit(kTopLight);
        shape.lowerColour = colour.Lit(kBottomShade);
    }
    Add(std::move(shape));
    if (const Value texture = option("tex"); IsTrue(texture)) Texture(AsName(texture), points, colour);
    // Follows the texture so that it is not covered by it. It derives from the given colour, not
    // the lit one, and its width ignores the frame's scale.
    if (modelled) Add(Shape{.points = Closed(points), .colour = colour.Lit(kEdgeShade), .lineWidth = kEdgeWidth});
    if (const std::string* zone = statement.FindOption("is")) _zones.push_back({*zone, points});
}

void Composer::Texture(const std::string& name, const Polygon& border, Colour colour) {
    const auto found = _definitions.find(name);
    if (found == _definitions.end()) throw std::runtime_error("no texture is called \"" + name + "\"");
    const Box box = Box::Around(border);
    // The definition runs at the frame's scale, so sizes are divided by it first: a border 4 wide
    // at scale 2 gives w = 2, drawn 4 wide again.
    const Variables variables{
        {"w", {box.Width() / _frame.scale}}, {"h", {box.Height() / _frame.scale}}, {"c", {colour}}};

    Add(BeginClip{border});
    // The former value is restored, rather than false, because a shape in a texture can have a
    // texture too.
    const bool wasTexturing = std::exchange(_isTexturing, true);
    Invoke(*found->second, variables, {.origin = {box.left, box.top}, .scale = _frame.scale});
    _isTexturing = wasTexturing;
    Add(EndClip{});
}

void Composer::Add(Mark mark) {
    // Soft shapes and texture marks may run past the outline without enlarging the prop's bounds.
    // The mark is inspected before it is moved away below.
    if (_prop && !_isTexturing) {
        if (const auto* shape = std::get_if<Shape>(&mark); shape && !shape->soft) _prop->bounds.Include(shape->points);
        if (const auto* stamp = std::get_if<Stamp>(&mark)) _prop->bounds.Include(stamp->Bounds().Corners());
    }
    (_prop ? _prop->marks : _scene.ground).push_back(std::move(mark));
}

}  // namespace Content
