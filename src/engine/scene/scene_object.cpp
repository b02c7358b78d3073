/*
 * Builds and edits the tree of scene objects and works out where each lies in the world. Changes
 * of parent or activity first settle the links and flags, then report a new shape to the World,
 * and last hand it the affected components to refresh. World poses are worked out on demand by
 * climbing to the root, and each object keeps its latest one with a revision number that tells its
 * children whether theirs still holds.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "engine/core/clone_scope.h"
#include "engine/core/strings.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

/// A mirroring parent turns its children the other way round.
float Handedness(Vec2 scale) { return scale.x * scale.y < 0 ? -1.0f : 1.0f; }

/// The revision of the last pose worked out. It only grows, so a child never takes a new pose of its parent, or one of
/// a new parent, for the one that it was worked out from.
std::uint64_t lastPoseRevision = 0;

/// Bit for bit, so that a pose is kept only where working it out again would give the very same. Word by word and
/// without branches, which is quicker than a call to compare bytes: most placements asked about are unchanged.
bool SamePlacement(const Placement& one, const Placement& other) {
    using Words = std::array<std::uint32_t, 13>;
    // Six vectors of two floats and one rotation make the 13 words; a field added to Placement
    // must raise that number.
    static_assert(sizeof(Placement) == sizeof(Words), "a placement without padding compares as words");
    const auto these = std::bit_cast<Words>(one);
    const auto those = std::bit_cast<Words>(other);
    std::uint32_t differences = 0;
    for (std::size_t i = 0; i < these.size(); ++i) differences |= these[i] ^ those[i];
    return differences == 0;
}

}  // namespace

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    auto* object = new SceneObject();
    object->name = std::move(name);
    object->_parent = parent ? parent : &World::Get().Root();
    object->_parent->_children.push_back(object);
    // Taken straight from the parent: a new object is active in itself and has no components to
    // refresh yet.
    object->_activeInHierarchy = object->_parent->_activeInHierarchy;
    World::Get().ChangeShape();
    return object;
}

SceneObject::~SceneObject() {
    // A child does not take itself out of its parent's list when deleted, so this loop can run
    // over the list directly.
    for (SceneObject* child : _children) delete child;
    for (Component* component : _components) delete component;
}

SceneObject* SceneObject::Clone(SceneObject* parent) const {
    // The copy stays outside the hierarchy until it is whole, since `parent` may lie inside the original.
    std::unique_ptr<SceneObject> copy(new SceneObject());
    {
        CloneScope scope;
        CopyInto(*copy, scope);
        // Waits until the whole subtree is paired, since a reference may lead to an object that is
        // copied later than its holder.
        scope.RedirectReferences();
    }
    SceneObject* clone = copy.release();
    // The copy has had no parent so far, so this always goes through to UpdateActivity, which
    // wakes the copy with its references already redirected.
    clone->SetParent(parent, false);
    return clone;
}

void SceneObject::CopyInto(SceneObject& copy, CloneScope& scope) const {
    scope.Pair(*this, copy);
    static_cast<Placement&>(copy) = *this;
    copy.name = name;
    copy.layer = layer;
    copy._activeSelf = _activeSelf;
    // Starts inactive whatever the original is, so that joining an active parent counts as a
    // change. The marks for persistence and system objects are not copied either.
    copy._activeInHierarchy = false;
    for (const Component* component : _components) {
        // The copy function is null for a type that cannot be copy constructed. The throw leaves a
        // partial copy, which Clone's unique_ptr deletes with all that was attached so far.
        if (!component->_copy) throw std::logic_error("A component of \"" + name + "\" cannot be cloned");
        Component* twin = copy._components.emplace_back(component->_copy(*component));
        if (twin->IsVisual()) copy._visuals.push_back(twin);
        twin->_object = &copy;
        scope.Pair(*component, *twin);
    }
    for (const SceneObject* child : _children) {
        SceneObject* twin = copy._children.emplace_back(new SceneObject());
        twin->_parent = &copy;
        child->CopyInto(*twin, scope);
    }
}

void SceneObject::Destroy() { World::Get().DestroyLater(this); }

void SceneObject::DestroyImmediately() { World::Get().DestroyNow(*this); }

void SceneObject::DestroyChildren() {
    // Relies on Destroy() only putting the child down for later, so the list keeps its shape
    // during the loop.
    for (SceneObject* child : _children) child->Destroy();
}

// Parent() hides the world's root, so the climb ends at the object just below it, or at one that
// has no parent at all.
SceneObject& SceneObject::TopLevel() { return Parent() ? _parent->TopLevel() : *this; }

void SceneObject::KeepAcrossScenes() { TopLevel()._persistent = true; }

void SceneObject::MakeSystemObject() {
    KeepAcrossScenes();
    TopLevel()._system = true;
}

bool SceneObject::RunsWhilePaused() const { return Parent() ? _parent->RunsWhilePaused() : _system; }

void SceneObject::SetActive(bool active) {
    _activeSelf = active;
    UpdateActivity();
}

void SceneObject::UpdateActivity() {
    const auto isActive = [](const SceneObject& object) {
        return object._activeSelf && !object._destroying && object._parent && object._parent->_activeInHierarchy;
    };
    if (isActive(*this) == _activeInHierarchy) return;
    // Parents come first, so each object reads a flag of its parent that is already up to date. A
    // child that is switched off itself stays inactive when its parent turns active.
    Visit(true, [&](SceneObject& object) { object._activeInHierarchy = isActive(object); });
    World::Get().ChangeShape();
    // Includes the inactive, since components that have just been switched off need the refresh as
    // much as those switched on.
    World::Get().Refresh(ComponentsBelow(true));
}

SceneObject* SceneObject::Parent() const { return _parent == &World::Get().Root() ? nullptr : _parent; }

void SceneObject::Detach() {
    if (_parent) std::erase(std::exchange(_parent, nullptr)->_children, this);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
    // IsInside() is true for the object itself too. A loop in the tree would make every climb to
    // the root endless.
    if (parent && parent->IsInside(this)) throw std::logic_error("\"" + name + "\" cannot be put inside itself");
    if (!parent) parent = &World::Get().Root();
    if (parent == _parent || _destroying) return;
    // Read before the move, because afterwards the same calls would answer for the new parent.
    const Pose pose = WorldPose();
    const float rotation = Rotation();
    const Vec2 scale = WorldScale();
    Detach();
    _parent = parent;
    parent->_children.push_back(this);
    World::Get().ChangeShape();
    if (keepWorldPlacement) {
        const Vec2 parentScale = parent->WorldScale();
        // World scale 2 under a parent of scale 4 gives a local scale of 0.5. A parent flattened
        // to 0 on either axis has no such answer, and the local scale stays.
        if (parentScale.x != 0 && parentScale.y != 0) localScale = scale / parentScale;
        SetRotation(rotation);
        SetSize(pose.rect.Size());
        SetPosition(pose.toWorld.origin);
    }
    UpdateActivity();
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    // "Bar/Icon" looks for "Bar" here and for "Icon" in it. Only the first child of a name is
    // followed, even if a later one of that name would complete the path.
    const auto child = std::ranges::find(_children, path.substr(0, slash), &SceneObject::name);
    if (child == _children.end()) return nullptr;
    return slash == std::string_view::npos ? *child : (*child)->Find(path.substr(slash + 1));
}

SceneObject* SceneObject::FindDescendant(std::string_view wanted) const {
    for (SceneObject* child : _children) {
        if (child->name == wanted) return child;
        // Depth first: a match deep below the first child wins over the second child itself.
        if (SceneObject* found = child->FindDescendant(wanted)) return found;
    }
    return nullptr;
}

bool SceneObject::IsInside(const SceneObject* ancestor) const {
    return this == ancestor || (_parent && _parent->IsInside(ancestor));
}

void SceneObject::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    std::erase(siblings, this);
    // The count no longer includes this object. Of three siblings, SetAsLastSibling passes 3,
    // which is clamped to 2, the end of the remaining two.
    siblings.insert(siblings.begin() + std::clamp(index, 0, _parent->ChildCount()), this);
    World::Get().ChangeShape();
}

void SceneObject::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(_parent->ChildCount());
}

void SceneObject::Visit(bool includeInactive, const std::function<void(SceneObject&)>& visit) {
    // The starting object is visited even when it is inactive; the filter applies only below it.
    visit(*this);
    for (SceneObject* child : _children) {
        if (includeInactive || child->_activeInHierarchy) child->Visit(includeInactive, visit);
    }
}

Pose SceneObject::ParentPose() const { return _parent ? _parent->CurrentPose() : Pose(); }

const Pose& SceneObject::CurrentPose() const {
    // Must come before the parent's revision is read, since this call may renew it.
    const Pose* parent = _parent ? &_parent->CurrentPose() : nullptr;
    const std::uint64_t parentRevision = _parent ? _parent->_worked.revision : 0;
    const Placement& placement = *this;
    if (_worked.revision != 0 && _worked.parentRevision == parentRevision &&
        SamePlacement(_worked.placement, placement)) {
        return _worked.pose;
    }
    // The new revision makes the children's poses stale without touching them: a child worked out
    // from revision 7 sees 9 at its next call and works its pose out again.
    _worked = {placement, ++lastPoseRevision, parentRevision,
               parent ? parent->Place(placement) : Pose().Place(placement)};
    return _worked.pose;
}

// In a parent that spans -50 to 50, anchors at 0 and an anchored position of 10 give a local
// position of -40.
Vec2 SceneObject::LocalPosition() const { return ParentPose().AnchorOf(*this) + anchoredPosition; }

void SceneObject::SetLocalPosition(Vec2 position) { anchoredPosition = position - ParentPose().AnchorOf(*this); }

void SceneObject::SetPosition(Vec2 position) {
    const Pose parent = ParentPose();
    anchoredPosition = parent.toWorld.Inverse().Point(position) - parent.AnchorOf(*this);
}

float SceneObject::Rotation() const {
    return _parent ? _parent->Rotation() + Handedness(_parent->WorldScale()) * localRotation : localRotation;
}

void SceneObject::SetRotation(float degrees) {
    // Undoes Rotation(), as the handedness is its own inverse. Under a mirroring parent turned by
    // 10, a local 30 reads as -20 in the world, and setting -20 gives (-20 - 10) * -1 = 30.
    localRotation = _parent ? (degrees - _parent->Rotation()) * Handedness(_parent->WorldScale()) : degrees;
}

Vec2 SceneObject::WorldScale() const { return _parent ? _parent->WorldScale() * localScale : localScale; }

Rect SceneObject::WorldRect() const {
    const Pose pose = WorldPose();
    return pose.toWorld.Bounds(pose.rect);
}

void SceneObject::SetOffsets(Vec2 min, Vec2 max) {
    sizeDelta = max - min;
    // Offsets of -10 and 30 with the pivot at 0.5 give a size delta of 40 and an anchored position
    // of 10.
    anchoredPosition = min + sizeDelta * pivot;
}

void SceneObject::Attach(Component* component, Component* (*copy)(const Component&)) {
    component->_object = this;
    component->_copy = copy;
    _components.push_back(component);
    // The mark is read only here, so a component has to call MarkVisual() in its constructor to be
    // listed.
    if (component->IsVisual()) _visuals.push_back(component);
    World::Get().ChangeShape();
    // Comes last, since the component may get its first calls in here and needs its object by
    // then.
    World::Get().Refresh({component});
}

std::vector<Component*> SceneObject::ComponentsBelow(bool includeInactive) {
    std::vector<Component*> components;
    Visit(includeInactive, [&](SceneObject& object) {
        components.insert(components.end(), object._components.begin(), object._components.end());
    });
    return components;
}

}  // namespace Engine
