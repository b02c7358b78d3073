#include "engine/render/draw_order.h"

#include <algorithm>

#include "engine/core/prefetch.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

/// Enough for a screen of play and its interface, so that a walk seldom grows its list.
constexpr std::size_t kUsualDrawables = 128;
/// A touch seldom lands on more than a few things at once.
constexpr std::size_t kUsualKept = 8;

bool IsIgnoredBy(const Camera* camera, const SceneObject& object) {
    return camera && std::ranges::count(camera->ignoredLayers, object.layer) > 0;
}

/// Leaving objects out keeps the order of the rest: the places that rank them only count what is walked, so they may
/// be lower, but they rise in the same order.
class Collector {
public:
    Collector(const Camera* camera, std::size_t usual) : _camera(camera) { _placed.reserve(usual); }

    /// Walks only the ways down to the objects of these parts, with the ancestors for what they pass down, and keeps
    /// only what those objects draw and passes `keep`, if that is given.
    void Limit(const SceneParts& parts, const std::function<bool(const Placed&)>& keep) {
        _parts = &parts;
        _keep = keep ? &keep : nullptr;
        // The objects that the walk passes are known before it starts, so their loads can all be asked for at once, and
        // then those of their visuals, which the walk reads first at each object: most of a hit test's time went on
        // waiting for these one after another.
        for (const SceneObject* object : parts.Passed()) Prefetch(object, sizeof(SceneObject));
        for (const SceneObject* object : parts.Passed()) {
            for (const Component* visual : object->Visuals()) Prefetch(visual, sizeof(Drawable));
        }
    }

    void Walk(const SceneObject& root, const Pose& pose) {
        if (_parts) {
            Walk(root, pose, {}, 0, _parts->Holds(&root), _parts->WaysDown(root));
        } else {
            Walk(root, pose, {}, 0, true, {});
        }
    }

    std::vector<Placed> Sorted() && {
        std::ranges::sort(_placed, {}, &Placed::rank);
        return std::move(_placed);
    }

private:
    /// `kept` tells whether what the object draws is kept: always in a walk of everything, and for the objects of the
    /// parts in a limited one. A limited walk follows `ways` down from the object.
    void Walk(const SceneObject& object, const Pose& pose, DrawContext context, int groupPlace, bool kept,
              std::span<const SceneParts::Way> ways) {
        if (!object.IsActiveInHierarchy() || IsIgnored(object)) return;
        PrefetchBelow(object, ways);
        const bool wasInGroup = context.sortingGroup != nullptr;
        // All that an object draws takes the context that all its visuals make together.
        for (Component* component : object.Visuals()) {
            if (component->IsEnabled()) Visual::Of(component)->Influence(context, pose);
        }
        if (!wasInGroup) groupPlace = ++_objectsSeen;
        if (kept && (_camera || context.overlay)) Place(object, pose, context, groupPlace);
        if (!_parts) {
            for (const SceneObject* child : object.Children()) {
                if (child->IsActiveInHierarchy()) Walk(*child, pose.Place(*child), context, groupPlace, true, {});
            }
            return;
        }
        for (const SceneParts::Way& way : ways) {
            const SceneObject& child = *way.child;
            if (child.IsActiveInHierarchy())
                Walk(child, pose.Place(child), context, groupPlace, way.isPart, _parts->WaysDown(way));
        }
    }

    /// What a hit test passes over is never kept, so that only the few that catch the point are listed and sorted.
    void Place(const SceneObject& object, const Pose& pose, const DrawContext& context, int groupPlace) {
        for (Component* component : object.Visuals()) {
            Drawable* drawable = component->IsEnabled() ? Visual::Of(component)->AsDrawable() : nullptr;
            if (!drawable) continue;
            Placed placed{drawable, pose, context, Rank(*drawable, context, groupPlace, _placed.size())};
            if (!_keep || (*_keep)(placed)) _placed.push_back(placed);
        }
    }

    bool IsIgnored(const SceneObject& object) const { return IsIgnoredBy(_camera, object); }

    /// The object's visuals, which the walk reads first, and the children that it goes on to.
    void PrefetchBelow(const SceneObject& object, std::span<const SceneParts::Way> ways) const {
        for (const Component* component : object.Visuals()) Prefetch(component, sizeof(Component));
        if (_parts) {
            for (const SceneParts::Way& way : ways) Prefetch(way.child, sizeof(SceneObject));
        } else {
            for (const SceneObject* child : object.Children()) Prefetch(child, sizeof(SceneObject));
        }
    }

    static decltype(Placed::rank) Rank(const Drawable& drawable, const DrawContext& context, int groupPlace,
                                       std::size_t place) {
        const std::optional<int> own = drawable.OwnOrder();
        const bool grouped = context.sortingGroup != nullptr;
        return {context.overlay, grouped ? context.sortingOrder : own.value_or(context.sortingOrder), groupPlace,
                grouped ? own.value_or(0) : 0, place};
    }

    const Camera* _camera;
    std::vector<Placed> _placed;
    int _objectsSeen = 0;
    /// Null for a walk of everything.
    const SceneParts* _parts = nullptr;
    const std::function<bool(const Placed&)>* _keep = nullptr;
};

std::vector<Placed> InDrawOrder(const Camera* camera, Collector collector) {
    const SceneObject& root = camera && camera->onlySees ? *camera->onlySees : World::Get().Root();
    collector.Walk(root, root.WorldPose());
    return std::move(collector).Sorted();
}

}  // namespace

std::vector<Placed> InDrawOrder(const Camera* camera) {
    return InDrawOrder(camera, Collector(camera, kUsualDrawables));
}

SceneParts::SceneParts(std::span<SceneObject* const> objects) {
    _objects.assign(objects.begin(), objects.end());
    std::ranges::sort(_objects);
    std::vector<const SceneObject*> above;
    for (const SceneObject* part : objects) {
        for (const SceneObject* object = part; object; object = object->Parent()) {
            _passed.push_back(object);
            above.push_back(object->Parent() ? object->Parent() : &World::Get().Root());
        }
    }
    std::ranges::sort(_passed);
    _passed.erase(std::ranges::unique(_passed).begin(), _passed.end());
    std::ranges::sort(above);
    above.erase(std::ranges::unique(above).begin(), above.end());
    for (const SceneObject* object : above) {
        const auto first = static_cast<std::uint32_t>(_ways.size());
        for (const SceneObject* child : object->Children()) {
            if (std::ranges::binary_search(_passed, child)) _ways.push_back({child, Holds(child)});
        }
        _below.push_back({object, first, static_cast<std::uint32_t>(_ways.size()) - first});
    }
    for (Way& way : _ways) {
        const std::span<const Way> below = WaysDown(*way.child);
        way.firstBelow = below.empty() ? 0 : static_cast<std::uint32_t>(below.data() - _ways.data());
        way.countBelow = static_cast<std::uint32_t>(below.size());
    }
}

std::span<const SceneParts::Way> SceneParts::WaysDown(const SceneObject& object) const {
    const auto found = std::ranges::lower_bound(_below, &object, {}, &Below::object);
    if (found == _below.end() || found->object != &object) return {};
    return std::span(_ways).subspan(found->first, found->count);
}

std::vector<Placed> InDrawOrder(const Camera* camera, const SceneParts& parts,
                                const std::function<bool(const Placed&)>& keep) {
    Collector collector(camera, keep ? kUsualKept : kUsualDrawables);
    collector.Limit(parts, keep);
    return InDrawOrder(camera, std::move(collector));
}

bool Sees(const Camera* camera, const SceneObject& object) {
    if (!camera) return true;
    if (camera->onlySees && !object.IsInside(camera->onlySees.Get())) return false;
    for (const SceneObject* above = &object; above; above = above->Parent()) {
        if (IsIgnoredBy(camera, *above)) return false;
    }
    return true;
}

}  // namespace Engine
