/*
 * Places items and props in the scene and settles resting items on ledges. Each item gets a
 * footing at the same index, which later ledges compare themselves with. Put, Row and Fill pick a
 * name, have Build collect its marks in a prop, and pass that to Commit unless it is turned down.
 * Row checks a prop against the items, and Fill, unless it strews, against the other props too.
 * Since a thing's body can place further things, Build nests, and `_prop` points at the innermost
 * one.
 */
#include <algorithm>
#include <tuple>
#include <utility>

#include "levels/language/composer.h"
#include "levels/scene/rules.h"

namespace Content {
namespace {

constexpr double kUsualSize = 0.95;
constexpr double kUsualItemSize = 1.1;
constexpr double kLyingTilt = 35;
constexpr double kFloatingTilt = 15;
/// How far above or below a ledge an item may be written and still come to rest on it.
constexpr double kSnapDistance = 0.45;
constexpr double kRowGap = 0.08;
constexpr double kRowStep = 0.15;
constexpr int kTriesPerSpot = 4;
constexpr int kTriesPerProp = 40;
/// Props whose feet are closer in depth than this stand side by side, and may not overlap.
constexpr double kSameDepth = 0.3;
/// The share of a prop that a filled one may hide.
constexpr double kUsualCrowding = 0.2;
constexpr double kTouching = 0.04;

// True when each card left is reserved, as the names of items are. An empty pack counts as spent
// too, which makes Row and Fill deal one before their first pick.
bool IsSpent(const Choice& pack, const Evaluator& evaluator) {
    return std::ranges::all_of(pack, [&](const Value& card) { return evaluator.reserved.contains(AsName(card)); });
}

}  // namespace

void Composer::Items(const Statement& statement) {
    const Pose pose = statement.command == "rest"  ? Pose::Resting
                      : statement.command == "lie" ? Pose::Lying
                                                   : Pose::Floating;
    const double tilt = pose == Pose::Resting ? 0 : pose == Pose::Lying ? kLyingTilt : kFloatingTilt;
    // The arguments come in threes: name, x and y.
    for (std::size_t i = 0; i < statement.arguments.size(); i += 3) {
        const std::string& name = statement.arguments[i];
        // Seeded by the name alone, an item keeps its tilt when it is moved or when its neighbours
        // change.
        _evaluator.dice = {};
        _evaluator.dice.Stir(name);
        // A name without a natural size would get 0.95, which is raised to 1.1 here.
        const double extent = std::clamp(NaturalSize(name), kUsualItemSize, kLargestItem);
        Stamp stamp = _illustrations.MakeStamp(name, Option(statement, "size", extent));
        stamp.centre = PointAt(statement, i + 1);
        stamp.tilt = std::round(Option(statement, "tilt", _evaluator.dice.Between(-tilt, tilt)));
        // A ledge has to be nearer than the distance kept here to win the item. The 0 of lying and
        // floating items keeps all ledges away, as no distance is below it.
        _footings.push_back({stamp.centre.y, pose == Pose::Resting ? kSnapDistance : 0});
        // A resting item is written by its foot, so its centre goes up by half its height; y grows
        // downwards.
        if (pose == Pose::Resting) stamp.centre.y -= stamp.size.y / 2;
        _evaluator.reserved.insert(stamp.name);
        _scene.items.push_back({stamp, pose});
    }
}

void Composer::Put(const Statement& statement) {
    const Value what = _evaluator.One(Argument(statement, 0));
    if (IsTrue(what)) Commit(Build(AsName(what), PointAt(statement, 1), statement, 3), statement.command == "hang");
}

// The first two numbers are the left and right ends, the third is the height. Take an item written
// at y = 5: a ledge at 5.3 gets it, being within 0.45, one at 4.9 then takes it over, and one at
// 5.2 comes too late, as 0.2 is not below 0.1.
void Composer::Ledge(const Statement& statement) {
    const Point ends = PointAt(statement, 0);
    const double y = Number(statement, 2);
    const Box ledge = Box::Around(_frame.Place(Polygon{{ends.x, y}, {ends.y, y}}));
    if (_isTentative) return;
    for (std::size_t i = 0; i < _scene.items.size(); ++i) {
        Stamp& stamp = _scene.items[i].stamp;
        const double distance = std::abs(ledge.bottom - _footings[i].written);
        const bool above = stamp.centre.x > ledge.left && stamp.centre.x < ledge.right;
        if (!above || distance >= _footings[i].distance) continue;
        _footings[i].distance = distance;
        stamp.centre.y = ledge.bottom - stamp.size.y / 2;
    }
}

// Marks a point of the prop that Fill will not let another prop cover. Outside a prop it does
// nothing.
void Composer::Face(const Statement& statement) {
    if (_prop) _prop->faces.push_back(_frame.Place(PointAt(statement, 0)));
}

void Composer::Row(const Statement& statement) {
    // The row's line is a ledge as well. Items settle on it first, so that the props below are
    // tested against their final places on it.
    Ledge(statement);
    const Point ends = PointAt(statement, 0);
    const double y = Number(statement, 2);
    const Choice all = _evaluator.Evaluate(Argument(statement, 3));
    if (!IsTrue(all.front())) return;

    // Drawing from a pack shows everything once before anything shows twice.
    Choice pack;
    int misses = 0;
    for (double x = ends.x; x < ends.y;) {
        // A miss also brings back the full pack, because the cards that are left might all be too
        // wide for this spot.
        if (IsSpent(pack, _evaluator) || misses % kTriesPerSpot == 1) pack = all;
        const Value what = _evaluator.Pick(pack);
        const int propCount = _scene.propCount;
        const Dice dice = _evaluator.dice;
        // Built once to learn its width and again half a width further on, so that it starts at
        // about x: at x = 2 a width of 1 puts the foot at 2.5. With the dice put back, the second
        // build rolls the same size and flip, and with the count put back the prop is counted
        // once.
        const Box trial = Build(AsName(what), {x, y}, statement, 4).bounds;
        // Bounds are in the scene's units, while x runs in those of the current frame.
        const double width = trial.Width() / _frame.scale;
        _scene.propCount = propCount;
        _evaluator.dice = dice;
        Prop prop = Build(AsName(what), {x + width / 2, y}, statement, 4);
        // Sharing more than 8 percent of the prop's area with an item's bounds counts as covering
        // it too.
        const bool coversItem = std::ranges::any_of(_scene.items, [&](const Item& item) {
            return item.Covers(prop) ||
                   item.stamp.Bounds().SharedArea(prop.bounds) > 2 * kTouching * prop.bounds.Area();
        });
        // The last prop may stick out by one usual gap: in a row that ends at 5, a width of 1
        // still fits at x = 4.05.
        if (coversItem || x + width > ends.y + kRowGap) {
            _scene.propCount = propCount;
            // Every fourth miss moves on a little, so the loop ends even if nothing fits anywhere.
            if (++misses % kTriesPerSpot == 0) x += kRowStep;
            continue;
        }
        pack.erase(std::ranges::find(pack, what));
        Commit(std::move(prop), false);
        x += std::max(kRowStep, width + Option(statement, "gap", kRowGap));
    }
}

void Composer::Fill(const Statement& statement) {
    const Point corner = PointAt(statement, 0);
    const Point size = PointAt(statement, 2);
    const int wanted = static_cast<int>(Number(statement, 4));
    const std::string* zone = statement.FindOption("on");
    const bool strewn = statement.command == "strew";
    // Ledge reads this flag. The old value is put back at the end, as this fill may itself be part
    // of a prop that another one is trying out.
    const bool wasTentative = std::exchange(_isTentative, true);

    Choice pack;
    // The limit on tries means that a crowded area can end up with fewer props than wanted.
    for (int placed = 0, tries = 0; placed < wanted && tries < wanted * kTriesPerProp; ++tries) {
        const Point foot = corner + Point{_evaluator.dice.Between(0, size.x), _evaluator.dice.Between(0, size.y)};
        // Zones matter for what stands in the scene itself, not for the parts of a prop. Without
        // `on`, a foot has to be outside all zones or in an `open` one.
        if (!_prop && ZoneAt(_frame.Place(foot)) != (zone ? *zone : "")) continue;
        // A card that finds no room must not hold up the others for ever.
        if (IsSpent(pack, _evaluator) || tries % (2 * kTriesPerProp) == 0)
            pack = _evaluator.Evaluate(Argument(statement, 5));

        const Value what = _evaluator.Pick(pack);
        const int propCount = _scene.propCount;
        Prop prop = Build(AsName(what), foot, statement, 6);
        const bool fits = strewn || HasRoomFor(prop, Option(statement, "crowd", kUsualCrowding));
        // Build has already counted the prop, but a strewn one ends up as loose marks and a
        // refused one is dropped, so the count goes back.
        if (strewn || !fits) _scene.propCount = propCount;
        if (!fits) continue;
        pack.erase(std::ranges::find(pack, what));
        Commit(std::move(prop), strewn);
        ++placed;
    }
    _isTentative = wasTentative;
}

// Draws a definition or a single stamp with `_prop` set to the new prop, so that marks gather
// there. What becomes of the prop is up to the caller. Repeated props vary a little in size and
// may be flipped, unless `flip` is given.
Prop Composer::Build(const std::string& name, Point foot, const Statement& call, std::size_t firstArgument) {
    const bool repeated = call.command == "row" || call.command == "fill" || call.command == "strew";
    const double scale = Option(call, "s", 1) * (repeated ? _evaluator.dice.Between(0.92, 1.06) : 1);
    const double tilt = Option(call, "tilt", 0);
    const bool mirror = Option(call, "flip", repeated ? static_cast<double>(_evaluator.dice.Below(2)) : 0) != 0;
    Frame frame = _frame.Inner(foot, scale, tilt, mirror);
    frame.upwards = true;

    // By default the foot's height in the scene is the depth, so a prop further down stands in
    // front.
    Prop prop{.depth = Option(call, "z", frame.origin.y)};
    // The pointer refers to a local and has to be put back before this returns.
    Prop* const outer = std::exchange(_prop, &prop);
    if (const auto found = _definitions.find(name); found != _definitions.end()) {
        Invoke(*found->second, Bind(*found->second, call, firstArgument), frame);
    } else {
        const bool sized = call.arguments.size() > firstArgument;
        AddStamp(name, frame, sized ? Number(call, firstArgument) : NaturalSize(name), call);
    }
    _prop = outer;
    if (!_isTexturing) ++_scene.propCount;
    return prop;
}

void Composer::AddStamp(const std::string& name, const Frame& frame, double extent, const Statement& call) {
    const bool centred = call.command == "hang" || call.command == "strew";
    Stamp stamp = _illustrations.MakeStamp(name, extent * frame.scale);
    // A hung or strewn stamp has its centre at the given point; others stand on it. With the foot
    // at (3, 5), a height of 2 and no tilt, the centre is (3, 4).
    stamp.centre = frame.origin - Point{0, centred ? 0 : stamp.size.y / 2}.Turned(frame.tilt);
    stamp.tilt = frame.tilt;
    stamp.mirrored = frame.mirrored;
    stamp.hue = static_cast<int>(Option(call, "hue", 0));
    if (!centred && Option(call, "air", 0) == 0) Add(ContactShadow(stamp));
    Add(stamp);
}

// Inside another prop, a prop dissolves into the outer one and takes on its depth. Otherwise it
// joins the scene's props, or leaves just its marks on the ground.
void Composer::Commit(Prop prop, bool onGround) {
    if (!_prop && !onGround) return _scene.props.push_back(std::move(prop));
    // Texture marks do not widen the outer bounds, which Row and HasRoomFor measure with.
    if (_prop && !_isTexturing) _prop->bounds.Include(prop.bounds.Corners());
    if (_prop) std::ranges::copy(prop.faces, std::back_inserter(_prop->faces));
    std::ranges::move(prop.marks, std::back_inserter(_prop ? _prop->marks : _scene.ground));
}

double Composer::NaturalSize(const std::string& name) const {
    const auto found = _naturalSizes.find(name);
    return found == _naturalSizes.end() ? kUsualSize : found->second;
}

std::string Composer::ZoneAt(Point point) const {
    // Searching from the back lets the last of several overlapping zones win, so an `open` zone
    // makes a hole in those listed before it.
    for (auto zone = _zones.rbegin(); zone != _zones.rend(); ++zone) {
        if (Contains(zone->border, point)) return zone->name == "open" ? "" : zone->name;
    }
    return "";
}

bool Composer::HasRoomFor(const Prop& prop, double crowding) const {
    const auto clashesWithProp = [&](const Prop& other) {
        const double shared = prop.bounds.SharedArea(other.bounds);
        if (shared == 0) return false;
        const auto [back, front] = prop.depth < other.depth ? std::tie(prop, other) : std::tie(other, prop);
        const Polygon cover = front.bounds.Corners();
        // A hidden face rules the spot out, however small the overlap.
        if (std::ranges::any_of(back.faces, [&](Point face) { return Contains(cover, face); })) return true;
        // With a crowding of 0.2, props of areas 1 and 3 may share 0.1 side by side. Further apart
        // in depth, the limit depends on the one behind: 0.6 if that is the larger.
        if (std::abs(prop.depth - other.depth) < kSameDepth) {
            return shared > crowding / 2 * std::min(prop.bounds.Area(), other.bounds.Area());
        }
        return shared > crowding * back.bounds.Area();
    };
    // Items are drawn over the whole backdrop, so nothing that overlaps one may stand in front of it.
    const auto clashesWithItem = [&](const Item& item) {
        const Box bounds = item.stamp.Bounds();
        if (item.Covers(prop)) return true;
        // For an item whose lower edge is at 5, a prop is behind it at a depth below 4.7, and the
        // two may then share a fifth of the prop's area. Any other prop may share an area of 0.04,
        // whatever its size.
        const bool behind = prop.depth < bounds.bottom - kSameDepth;
        return prop.bounds.SharedArea(bounds) > (behind ? kUsualCrowding * prop.bounds.Area() : kTouching);
    };
    return std::ranges::none_of(_scene.props, clashesWithProp) && std::ranges::none_of(_scene.items, clashesWithItem);
}

}  // namespace Content
