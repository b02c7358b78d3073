/*
 * A Tracked and the references to it share one heap flag, which Expire clears, so a reference can
 * tell that its target is gone without touching it. While a CloneScope exists, references copied
 * on its thread register with it, and RedirectReferences then moves those whose targets were
 * paired onto the copies.
 */
#include "engine/core/ref.h"

#include <stdexcept>

#include "engine/core/clone_scope.h"
#include "engine/core/event.h"

namespace Engine {
namespace {

thread_local CloneScope* currentClone = nullptr;

}  // namespace

Tracked::Tracked() : _alive(std::make_shared<bool>(true)) {}

Tracked::~Tracked() { Expire(); }

RefBase::RefBase(const void* target, const Tracked* tracked)
    : _target(const_cast<void*>(target)), _alive(tracked ? tracked->_alive : nullptr) {}

RefBase::RefBase(const RefBase& other) : _target(other._target), _alive(other._alive) {
    if (currentClone) currentClone->_copiedReferences.insert(this);
}

RefBase::~RefBase() {
    // Without this, RedirectReferences would write to a reference that no longer exists.
    if (currentClone) currentClone->_copiedReferences.erase(this);
}

void* RefBase::TargetOrThrow() const {
    if (*this) return _target;
    throw std::logic_error(_alive ? "Followed a reference to a destroyed object" : "Followed an empty reference");
}

bool Detail::IsCloning() { return currentClone != nullptr; }

CloneScope::CloneScope() { currentClone = this; }

CloneScope::~CloneScope() { currentClone = nullptr; }

void CloneScope::Pair(const Tracked& original, Tracked& copy) { _twins[RefBase::KeyOf(original)] = {&original, &copy}; }

void CloneScope::RedirectReferences() {
    for (RefBase* reference : _copiedReferences) {
        // An empty reference looks up null, which is no object's flag, and stays as it is.
        const auto found = _twins.find(reference->_alive.get());
        if (found == _twins.end()) continue;
        // Twins share a layout, so the referenced base lies at the same offset in both.
        const auto [original, copy] = found->second;
        // A base 16 bytes into the original is found 16 bytes into the copy.
        const auto offset = static_cast<const char*>(reference->_target) - reinterpret_cast<const char*>(original);
        *reference = RefBase(reinterpret_cast<char*>(copy) + offset, copy);
    }
}

}  // namespace Engine
