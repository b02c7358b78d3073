#include "engine/render/draw_order.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/static.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

struct VisualTypes {
    /// By address: hashing a type's name would cost as much as the cast. A type with two addresses is merely known
    /// twice.
    std::unordered_map<const std::type_info*, bool> byType;
};

/// The same as a dynamic cast, which is slow enough to show in every frame: the scene is walked for each touch and each
/// picture, and most components of most objects are no visuals.
Visual* AsVisual(Component* component) {
    const auto [known, isNew] = Static<VisualTypes>().byType.try_emplace(&typeid(*component));
    if (isNew) known->second = dynamic_cast<Visual*>(component) != nullptr;
    return known->second ? static_cast<Visual*>(component) : nullptr;
}

bool IsIgnoredBy(const Camera* camera, const SceneObject& object) {
    return camera && std::ranges::count(camera->ignoredLayers, object.layer) > 0;
}

class Collector {
public:
    explicit Collector(const Camera* camera) : _camera(camera) {}

    void Walk(const SceneObject& object, const Pose& pose, DrawContext context, int groupPlace) {
        if (!object.IsActiveInHierarchy() || IsIgnored(object)) return;
        const bool wasInGroup = context.sortingGroup != nullptr;
        const std::size_t first = _placed.size();
        for (Component* component : object.Components()) {
            Visual* visual = component->IsEnabled() ? AsVisual(component) : nullptr;
            if (!visual) continue;
            visual->Influence(context, pose);
            if (Drawable* drawable = visual->AsDrawable()) _placed.push_back({drawable, pose});
        }
        if (!wasInGroup) groupPlace = ++_objectsSeen;
        if (!_camera && !context.overlay) _placed.resize(first);
        for (std::size_t i = first; i < _placed.size(); ++i) Rank(_placed[i], context, groupPlace, i);
        for (const SceneObject* child : object.Children()) Walk(*child, pose.Place(*child), context, groupPlace);
    }

    std::vector<Placed> Sorted() && {
        std::ranges::sort(_placed, {}, &Placed::rank);
        return std::move(_placed);
    }

private:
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
};

}  // namespace

std::vector<Placed> InDrawOrder(const Camera* camera) {
    const SceneObject& root = camera && camera->onlySees ? *camera->onlySees : World::Get().Root();
    Collector collector(camera);
    collector.Walk(root, root.WorldPose(), {}, 0);
    return std::move(collector).Sorted();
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
