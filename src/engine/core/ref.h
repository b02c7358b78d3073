#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

namespace Engine {

/// The base of everything that a Ref can point at, and that can own listeners, tweens and sequences.
class Tracked {
public:
    Tracked();
    /// A copy is a new object: references to the original do not see it.
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked();

    bool IsAlive() const { return *_alive; }
    /// Whether the work that this object owns goes on while the application is paused.
    virtual bool RunsWhilePaused() const { return false; }

protected:
    /// Makes every reference read as null ahead of the destructor.
    void Expire() { *_alive = false; }

private:
    friend class RefBase;
    std::shared_ptr<bool> _alive;
};

/// The untyped half of Ref.
class RefBase {
public:
    RefBase() = default;
    RefBase(const RefBase& other);
    RefBase& operator=(const RefBase&) = default;
    ~RefBase();

    explicit operator bool() const { return _alive && *_alive; }
    /// True for a reference that once had a target, as opposed to one that was never set.
    bool IsExpired() const { return _alive && !*_alive; }

protected:
    RefBase(const void* target, const Tracked* tracked);
    RefBase(const void* target, const RefBase& same) : _target(const_cast<void*>(target)), _alive(same._alive) {}

    void* Target() const { return *this ? _target : nullptr; }
    void* TargetOrThrow() const;

private:
    friend class CloneScope;
    static const bool* KeyOf(const Tracked& tracked) { return tracked._alive.get(); }

    void* _target = nullptr;
    std::shared_ptr<bool> _alive;
};

/// A reference that does not own its target. It reads as null once the target is destroyed, and throws when it is
/// followed then. Pass plain pointers down a call; keep a Ref in fields, captures and the parameters of a sequence.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target, target) {}
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : RefBase(static_cast<T*>(other.Get()), other) {}

    explicit operator bool() const { return RefBase::operator bool(); }
    operator T*() const { return Get(); }
    T* Get() const { return static_cast<T*>(Target()); }
    T* operator->() const { return static_cast<T*>(TargetOrThrow()); }
    T& operator*() const { return *operator->(); }

    /// The target as a derived type, or null when it is of another type.
    template <class U>
    U* As() const {
        return dynamic_cast<U*>(Get());
    }
};

}  // namespace Engine
