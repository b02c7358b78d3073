#pragma once

#include <vector>

#include "engine/core/prefetch.h"
#include "engine/core/ref.h"
#include "engine/core/static.h"
#include "engine/scene/world.h"

namespace Engine {

/// The components of one kind, in the order in which they joined, for services that would otherwise search the scene.
template <class T>
class Roster {
public:
    static void Join(T* component) { Static<Roster>()._members.push_back({component, component}); }

    static std::vector<T*> Active() {
        std::vector<T*> active;
        for (T* member : Living()) {
            if (member->IsActiveAndEnabled()) active.push_back(member);
        }
        return active;
    }

    /// Calls `visit` with each active member, in the order of Active(), without copying the list. `visit` must not make
    /// a member join.
    template <class Visit>
    static void ForEachActive(const Visit& visit) {
        const std::vector<Member>& members = Living();
        // A visit is long enough that each member and its object would only come from memory once the visit before had
        // ended. Asked for together, their loads overlap.
        for (const Member& member : members) Prefetch(member.target, sizeof(T));
        for (const Member& member : members) Prefetch(member.target->Object(), sizeof(*member.target->Object()));
        for (const Member& member : members) {
            if (member.target->IsActiveAndEnabled()) visit(member.target);
        }
    }

    /// All members that are still alive, active or not.
    static std::vector<T*> Alive() {
        std::vector<T*> alive;
        for (T* member : Living()) alive.push_back(member);
        return alive;
    }

    /// Changes whenever a member joins. It may fall when members that are gone are let go.
    static std::size_t Size() { return Static<Roster>()._members.size(); }

    /// The member that joined last of those that are active and pass `test`, or null. It copies nothing, so it suits
    /// a question asked many times a frame.
    template <class Test>
    static T* Newest(const Test& test) {
        const std::vector<Member>& members = Living();
        for (auto member = members.rbegin(); member != members.rend(); ++member) {
            T* candidate = member->target;
            if (candidate->IsActiveAndEnabled() && test(*candidate)) return candidate;
        }
        return nullptr;
    }

private:
    struct Member {
        T* target;
        /// Read only when the world has changed its shape, which it does whenever a component is destroyed: until
        /// then every member is alive, and a walk need not bring each reference's record from memory to tell.
        Ref<T> life;

        operator T*() const { return target; }
    };

    /// The members, less those that are gone.
    static const std::vector<Member>& Living() {
        Roster& roster = Static<Roster>();
        const std::uint64_t shape = World::Get().ShapeVersion();
        if (std::exchange(roster._livingForShape, shape) != shape) {
            std::erase_if(roster._members, [](const Member& member) { return !member.life; });
        }
        return roster._members;
    }

    std::vector<Member> _members;
    /// The shape of the world when the members that are gone were last let go.
    std::uint64_t _livingForShape = 0;
};

}  // namespace Engine
