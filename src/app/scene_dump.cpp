/*
 * Finds where objects show on the screen, both to list the scene as JSON and to choose a point for
 * a tap. The two uses share ScreenBoundsOf, whose y grows upwards; the listing turns it over to
 * count from the top, while PointThatHits leaves it as input expects. The listing goes depth first
 * with parents before their children, and an inactive object leaves out everything below it.
 */
#include "app/scene_dump.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/physics/collider.h"
#include "engine/render/drawables/sprite_renderer.h"
#include "engine/runtime/device.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_events.h"

namespace App {
namespace {

using namespace Engine;

// An odd number puts one probe exactly in the middle: (3 + 0.5) / 7 = 0.5.
constexpr int kProbesPerSide = 7;

bool Hits(SceneObject& object, Vec2 screenPoint) {
    const auto hits = EventSystem::Raycast(screenPoint);
    if (Canvas::RootOf(&object)) {
        // A label or an icon that catches nothing itself is reached through the control around it.
        return !hits.empty() && (hits.front()->IsInside(&object) || object.IsInside(hits.front()));
    }
    // Outside a canvas, the point counts where the raycast finds nothing in the way and the
    // collider, if there is one, contains it. An object without a collider accepts any such point.
    const auto* collider = object.GetComponentInChildren<Collider>();
    return hits.empty() && (!collider || collider->Contains(ScreenToWorld(&object, screenPoint)));
}

void Dump(SceneObject& object, const std::string& parentPath, float alpha, nlohmann::ordered_json& entries) {
    if (!object.IsActiveInHierarchy()) return;
    const Rect bounds = ScreenBoundsOf(object);
    const std::string path = parentPath + object.name;
    // Alpha is passed by value, so a group fades its own subtree and not its siblings. A label of
    // alpha 1 under two nested groups of 0.5 is listed with 0.25.
    if (const auto* group = object.GetComponent<CanvasGroup>()) alpha *= group->alpha;
    nlohmann::ordered_json entry{{"name", object.name}, {"path", path}};
    // The top edge is the screen's height less the upper bound: on a screen 1000 high, a max.y of
    // 900 gives 100.
    entry["rect"] = {RoundToInt(bounds.min.x), RoundToInt(Screen::Get().Size().y - bounds.max.y),
                     RoundToInt(bounds.Width()), RoundToInt(bounds.Height())};
    if (auto* label = object.GetComponent<Label>()) {
        entry.update({{"text", label->text}, {"alpha", alpha * label->color.a}, {"overflows", label->Overflows()}});
    }
    entries.push_back(std::move(entry));
    for (SceneObject* child : object.Children()) Dump(*child, path + "/", alpha, entries);
}

}  // namespace

Rect ScreenBoundsOf(SceneObject& object) {
    if (Canvas::RootOf(&object)) return ScreenRectOf(&object);
    Rect world = object.WorldRect();
    // The collider wins over the sprite, since it is what a finger has to meet.
    if (const auto* collider = object.GetComponent<Collider>()) {
        world = collider->WorldBounds();
    } else if (const auto* renderer = object.GetComponent<SpriteRenderer>()) {
        world = renderer->WorldBounds();
    }
    return {WorldToScreen(&object, world.min), WorldToScreen(&object, world.max)};
}

std::optional<Vec2> PointThatHits(SceneObject& object) {
    const Rect bounds = ScreenBoundsOf(object);
    std::vector<Vec2> probes;
    // Counts through the cells of a 7 by 7 grid, column i % 7 and row i / 7, and probes the middle
    // of each, so no probe lies on the edge of the bounds.
    for (int i = 0; i < kProbesPerSide * kProbesPerSide; ++i) {
        probes.push_back(bounds.At((Vec2(i % kProbesPerSide, i / kProbesPerSide) + 0.5f) / float(kProbesPerSide)));
    }
    // With the nearest to the centre first, the first probe that hits is also the best one.
    std::ranges::sort(probes, {}, [&](Vec2 probe) { return Distance(probe, bounds.Center()); });
    for (const Vec2 probe : probes) {
        if (Screen::Get().Area().Contains(probe) && Hits(object, probe)) return probe;
    }
    return std::nullopt;
}

std::string DumpScene() {
    auto entries = nlohmann::ordered_json::array();
    for (SceneObject* object : World::Get().Root().Children()) Dump(*object, "", 1, entries);
    std::string text = "[";
    for (const auto& entry : entries) {
        // Each entry is dumped on one line. The replace handler puts a substitute character for
        // invalid UTF-8 in a name or text, where the default would throw and lose the whole dump.
        // An empty scene still gives a valid "[\n]\n".
        text += (text.size() > 1 ? ",\n" : "\n") + entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return text + "\n]\n";
}

}  // namespace App
