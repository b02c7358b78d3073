#pragma once

#include <unordered_map>
#include <unordered_set>

#include "engine/core/ref.h"

namespace Engine {

/// Notes every Ref that is copied while a group of objects is being duplicated, so that those pointing into the group
/// can be pointed at the duplicates. This is what lets a component be cloned by its ordinary copy constructor.
class CloneScope {
public:
    CloneScope();
    ~CloneScope();
    CloneScope(const CloneScope&) = delete;
    CloneScope& operator=(const CloneScope&) = delete;

    /// Both must have the same dynamic type.
    void Pair(const Tracked& original, Tracked& copy);
    void RedirectReferences();

private:
    friend class RefBase;
    struct Twins {
        const Tracked* original;
        Tracked* copy;
    };

    std::unordered_map<const bool*, Twins> _twins;
    std::unordered_set<RefBase*> _copiedReferences;
};

}  // namespace Engine
