#pragma once

#include <vector>

#include "engine/core/prefetch.h"
#include "engine/core/ref.h"
#include "engine/core/static.h"

namespace Engine {

/// The components of one kind, in the order in which they joined, for services that would otherwise search the scene.
template <class T>
class Roster {
public:
    static void Join(T* component) { Static<Roster>()._members.emplace_back(component); }

    static std::vector<T*> Active() {
        auto& members = Static<Roster>()._members;
        std::erase_if(members, [](const Ref<T>& member) { return !member; });
        std::vector<T*> active;
        for (const Ref<T>& member : members) {
            if (member->IsActiveAndEnabled()) active.push_back(member);
        }
        return active;
    }

    /// Calls `visit` with each active member, in the order of Active(), without copying the list. `visit` must not make
    /// a member join.
    template <class Visit>
    static void ForEachActive(const Visit& visit) {
        auto& members = Static<Roster>()._members;
        std::erase_if(members, [](const Ref<T>& member) { return !member; });
        // A visit is long enough that each member and its object would only come from memory once the visit before had
        // ended. Asked for together, their loads overlap.
        for (const Ref<T>& member : members) Prefetch(member.Get(), sizeof(T));
        for (const Ref<T>& member : members) Prefetch(member.Get()->Object(), sizeof(*member.Get()->Object()));
        for (const Ref<T>& member : members) {
            if (member->IsActiveAndEnabled()) visit(member.Get());
        }
    }

    /// All members that are still alive, active or not.
    static std::vector<T*> Alive() {
        std::vector<T*> alive;
        for (const Ref<T>& member : Static<Roster>()._members) {
            if (member) alive.push_back(member);
        }
        return alive;
    }

    /// Changes whenever a member joins. It may fall when members that are gone are let go.
    static std::size_t Size() { return Static<Roster>()._members.size(); }

    /// The member that joined last of those that are active and pass `test`, or null. It copies nothing, so it suits
    /// a question asked many times a frame.
    template <class Test>
    static T* Newest(const Test& test) {
        const auto& members = Static<Roster>()._members;
        for (auto member = members.rbegin(); member != members.rend(); ++member) {
            T* candidate = member->Get();
            if (candidate && candidate->IsActiveAndEnabled() && test(*candidate)) return candidate;
        }
        return nullptr;
    }

private:
    std::vector<Ref<T>> _members;
};

}  // namespace Engine
