#include "engine/render/draw_order.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

/// Enough for a screen of play and its interface, so that a walk seldom grows its list.
constexpr std::size_t kUsualDrawables = 128;

bool IsIgnoredBy(const Camera* camera, const SceneObject& object) {
    return camera && std::ranges::count(camera->ignoredLayers, object.layer) > 0;
}

/// Leaving objects out keeps the order of the rest: the places that rank them only count what is walked, so they may
/// be lower, but they rise in the same order.
class Collector {
public:
    explicit Collector(const Camera* camera) : _camera(camera) { _placed.reserve(kUsualDrawables); }

    /// Walks only these parts, with the ancestors that lead to them for what they pass down. Keeps only what passes
    /// `keep`, if that is given.
    void Limit(const SceneParts& parts, const std::function<bool(const Placed&)>& keep) {
        _parts = &parts;
        _keep = &keep;
    }

    void Walk(const SceneObject& root, const Pose& pose) {
        bool inside = !_parts;
        for (const SceneObject* above = &root; above && !inside; above = above->Parent()) inside = _parts->Holds(above);
        Walk(root, pose, {}, 0, inside);
    }

    std::vector<Placed> Sorted() && {
        if (_keep && *_keep) std::erase_if(_placed, [&](const Placed& placed) { return !(*_keep)(placed); });
        std::ranges::sort(_placed, {}, &Placed::rank);
        return std::move(_placed);
    }

private:
    /// `inside` tells whether the object lies in one of the subtrees that the walk is limited to.
    void Walk(const SceneObject& object, const Pose& pose, DrawContext context, int groupPlace, bool inside) {
        if (!object.IsActiveInHierarchy() || IsIgnored(object)) return;
        const bool wasInGroup = context.sortingGroup != nullptr;
        const std::size_t first = _placed.size();
        for (Component* component : object.Visuals()) {
            if (!component->IsEnabled()) continue;
            Visual* visual = Visual::Of(component);
            visual->Influence(context, pose);
            if (Drawable* drawable = visual->AsDrawable(); drawable && inside) _placed.push_back({drawable, pose});
        }
        if (!wasInGroup) groupPlace = ++_objectsSeen;
        if (!_camera && !context.overlay) _placed.resize(first);
        for (std::size_t i = first; i < _placed.size(); ++i) Rank(_placed[i], context, groupPlace, i);
        for (const SceneObject* child : object.Children()) {
            if (!child->IsActiveInHierarchy()) continue;
            const bool enters = inside || _parts->Holds(child);
            if (enters || _parts->LeadsTo(child)) Walk(*child, pose.Place(*child), context, groupPlace, enters);
        }
    }

    bool IsIgnored(const SceneObject& object) const { return IsIgnoredBy(_camera, object); }

    static void Rank(Placed& placed, const DrawContext& context, int groupPlace, std::size_t place) {
        placed.context = context;
        const std::optional<int> own = placed.drawable->OwnOrder();
        const bool grouped = context.sortingGroup != nullptr;
        placed.rank = {context.overlay, grouped ? context.sortingOrder : own.value_or(context.sortingOrder), groupPlace,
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

std::vector<Placed> InDrawOrder(const Camera* camera) { return InDrawOrder(camera, Collector(camera)); }

SceneParts::SceneParts(std::span<SceneObject* const> subtrees) {
    for (const SceneObject* subtree : subtrees) {
        _subtrees.push_back(subtree);
        for (const SceneObject* above = subtree; above; above = above->Parent()) _leading.push_back(above);
    }
    std::ranges::sort(_subtrees);
    std::ranges::sort(_leading);
}

std::vector<Placed> InDrawOrder(const Camera* camera, const SceneParts& parts,
                                const std::function<bool(const Placed&)>& keep) {
    Collector collector(camera);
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
