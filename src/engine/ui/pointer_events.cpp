/*
 * Once per frame Update goes through the touches and keeps one Pointer per finger until that
 * finger is done. A touch that is not stationary is hit-tested first, and Hover stores the result,
 * from which Press and Release look up their handlers; this is why the steps run in that order.
 * The hit test only considers the objects that Targets has cached. Handlers may change the scene
 * while they run, so objects are held as Refs between calls and handlers are collected before the
 * first one is called.
 */
#include "engine/ui/pointer_events.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/draw_order.h"
#include "engine/runtime/application.h"
#include "engine/runtime/device.h"
#include "engine/scene/roster.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Engine {
namespace {

/// As a share of the screen's height.
constexpr float kDragThreshold = 0.008f;

// What is remembered of a finger between frames. `entered` is the hovered object with all its
// ancestors, while `pressed` and `dragged` are chosen at the press and do not follow the finger
// afterwards.
struct Pointer {
    PointerEvent event;
    std::vector<Ref<SceneObject>> entered;
    Ref<SceneObject> pressed;
    Ref<SceneObject> dragged;
};

struct EventState {
    std::map<int, Pointer> pointers;
    /// The active objects that hold a graphic which catches pointers, and the shape of the world and the number of
    /// canvases that they were found for.
    std::optional<SceneParts> targets;
    std::uint64_t targetsShape = 0;
    std::size_t targetsCanvases = 0;
};

bool IsTarget(const SceneObject& object) {
    return std::ranges::any_of(object.Visuals(), [](Component* visual) {
        const auto* graphic = dynamic_cast<const Graphic*>(visual);
        return graphic && graphic->IsRaycastTarget();
    });
}

/// Only graphics on a canvas that are raycast targets catch pointers, and there are few of them, so a hit test walks
/// only the ways down to those. Each object of the scene costs a hit test a load from memory, not a computation.
const SceneParts& Targets() {
    EventState& state = Static<EventState>();
    const std::uint64_t shape = World::Get().ShapeVersion();
    if (state.targets && state.targetsShape == shape && state.targetsCanvases == Roster<Canvas>::Size()) {
        return *state.targets;
    }
    std::vector<SceneObject*> targets;
    for (const Canvas* canvas : Roster<Canvas>::Alive()) {
        if (!canvas->Object()->IsActiveInHierarchy()) continue;
        canvas->Object()->Visit(false, [&](SceneObject& object) {
            if (IsTarget(object)) targets.push_back(&object);
        });
    }
    // A canvas inside another is found twice.
    std::ranges::sort(targets);
    // `unique` only drops equal neighbours, so it depends on the sort.
    targets.erase(std::ranges::unique(targets).begin(), targets.end());
    state.targets.emplace(targets);
    state.targetsShape = shape;
    state.targetsCanvases = Roster<Canvas>::Size();
    return *state.targets;
}

// The handler interfaces do not derive from Component, so a dynamic_cast finds them. Disabled
// components do not count, which lets a press pass on to a handler further up. Null gives an empty
// list, so Send does nothing for an object that is not there.
template <class Handler>
std::vector<Ref<Component>> HandlersOn(const SceneObject* object) {
    std::vector<Ref<Component>> handlers;
    if (!object) return handlers;
    for (Component* component : object->Components()) {
        if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component)) handlers.emplace_back(component);
    }
    return handlers;
}

template <class Handler>
SceneObject* NearestWith(SceneObject* object) {
    while (object && HandlersOn<Handler>(object).empty()) object = object->Parent();
    return object;
}

template <class Handler>
void Send(const SceneObject* object, void (Handler::*call)(const PointerEvent&), const PointerEvent& event) {
    for (const Ref<Component>& handler : HandlersOn<Handler>(object)) {
        // Tested right before its call, as an earlier handler may have destroyed this one.
        if (handler) Guarded([&] { (handler.As<Handler>()->*call)(event); });
    }
}

SceneObject* TopmostAt(Vec2 screenPoint) {
    const auto hits = EventSystem::Raycast(screenPoint);
    if (hits.empty()) return nullptr;
    // While paused, a topmost object that does not run then still hides what lies beneath it: the
    // result is null, not the next hit.
    return !Application::IsPaused() || hits.front()->RunsWhilePaused() ? hits.front() : nullptr;
}

// Only the difference between the old and the new chain hears of a move. When the finger goes from
// button A to button B on the same panel, A gets the exit, then B the enter, and the panel
// nothing. A null target has an empty chain, so everything entered gets its exit.
void Hover(Pointer& pointer, SceneObject* target) {
    pointer.event.hovered = target;
    std::vector<Ref<SceneObject>> path;
    for (SceneObject* object = target; object; object = object->Parent()) path.emplace_back(object);
    const auto before = std::exchange(pointer.entered, path);
    const auto sendToDifference = [&](const auto& these, const auto& without, auto call) {
        for (const Ref<SceneObject>& object : these) {
            if (std::ranges::count(without, object.Get(), &Ref<SceneObject>::Get) == 0)
                Send(object, call, pointer.event);
        }
    };
    sendToDifference(before, path, &PointerHandler::OnPointerExit);
    sendToDifference(path, before, &PointerHandler::OnPointerEnter);
}

void Press(Pointer& pointer) {
    PointerEvent& event = pointer.event;
    event.pressPosition = event.position;
    // The two searches are separate and can end at different objects: on a button in a scroll
    // view, the button is pressed and the scroll view is the one to drag.
    pointer.pressed = NearestWith<PointerHandler>(event.hovered);
    pointer.dragged = NearestWith<DragListener>(event.hovered);
    Send(pointer.pressed, &PointerHandler::OnPointerDown, event);
}

void Drag(Pointer& pointer) {
    PointerEvent& event = pointer.event;
    if (!pointer.dragged) return;
    if (!event.dragging) {
        // Measured from the place of the press, not from the last frame, so slow movement adds up.
        // On a screen 1000 pixels high, the drag begins at 8 pixels.
        if (Distance(event.position, event.pressPosition) < kDragThreshold * Screen::Get().Size().y) return;
        event.dragging = true;
        Send(pointer.dragged, &DragListener::OnBeginDrag, event);
        if (pointer.pressed.Get() != pointer.dragged.Get()) {
            // Clearing `pressed` is what rules out a click later on. An object that is both
            // pressed and dragged, like a slider, keeps its press until the finger lifts.
            Send(std::exchange(pointer.pressed, nullptr), &PointerHandler::OnPointerUp, event);
        }
    }
    Send(pointer.dragged, &DragListener::OnDrag, event);
}

void Release(Pointer& pointer, bool mayClick) {
    const PointerEvent& event = pointer.event;
    // Worked out before OnPointerUp is sent, because that handler may move or remove objects.
    const bool overPressed = NearestWith<PointerHandler>(event.hovered) == pointer.pressed.Get();
    Send(pointer.pressed, &PointerHandler::OnPointerUp, event);
    if (mayClick && overPressed) Send(pointer.pressed, &PointerHandler::OnPointerClick, event);
    if (event.dragging) Send(pointer.dragged, &DragListener::OnEndDrag, event);
    Hover(pointer, nullptr);
}

}  // namespace

std::vector<SceneObject*> EventSystem::Raycast(Vec2 screenPoint) {
    const Camera* camera = Camera::Main();
    const Vec2 worldPoint = camera ? camera->ScreenToWorld(screenPoint) : screenPoint;
    const auto catches = [&](const Placed& placed) {
        const DrawContext& context = placed.context;
        const Vec2 point = context.overlay ? screenPoint : worldPoint;
        if (!context.onCanvas || !context.blocksRaycasts || (context.clip && !context.clip->Contains(point)))
            return false;
        // A pose that is scaled to 0 has no inverse; infinite and NaN determinants are refused
        // here too.
        if (!std::isnormal(placed.pose.toWorld.Determinant())) return false;
        return placed.drawable->Catches(placed.pose.toWorld.Inverse().Point(point), placed.pose.rect);
    };
    std::vector<SceneObject*> hits;
    // The drawing order runs from back to front, so inserting at the front puts the topmost object
    // first.
    for (const Placed& placed : InDrawOrder(camera, Targets(), catches))
        hits.insert(hits.begin(), placed.drawable->Object());
    return hits;
}

void EventSystem::Update() {
    auto& pointers = Static<EventState>().pointers;
    for (const Touch& touch : Input::Touches()) {
        Pointer& pointer = pointers[touch.fingerId];
        pointer.event.pointerId = touch.fingerId;
        pointer.event.position = touch.position;
        pointer.event.delta = touch.deltaPosition;
        // A resting finger keeps its last target, so an object that appears beneath it goes
        // unnoticed until the touch changes phase.
        if (touch.phase != TouchPhase::Stationary) Hover(pointer, TopmostAt(touch.position));
        if (touch.phase == TouchPhase::Began) Press(pointer);
        if (touch.deltaPosition != Vec2(0)) Drag(pointer);
        if (!touch.IsOver()) continue;
        // A touch that is over without having Ended still sends its up, end of drag and exits, but
        // no click.
        Release(pointer, touch.phase == TouchPhase::Ended);
        // The next touch with this id then starts from a fresh Pointer.
        pointers.erase(touch.fingerId);
    }
}

}  // namespace Engine
