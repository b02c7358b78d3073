#pragma once

#include "tavix/servicelocator/context.h"

/// The operations of a context for one of its services, or for an object inside its own Initialize:
/// `SendEvent(this, Purchase())`. For any other object they throw ServiceInstanceNotFoundException.
namespace Kleb::Tavix::ServiceLocator {
inline namespace ContextExtensions {

/// An object that stands for its context.
struct Managed {
    template <class T>
    Managed(const T* object) : context(Context::GetContextForObject(object)) {}
    Context& context;
};

// clang-format off
template <class T> T& Resolve(Managed by) { return by.context.Resolve<T>(); }
template <class T> void SendEvent(Managed by, T payload) { by.context.SendEvent(std::move(payload)); }
template <class T> void FollowEvent(Managed by, Callback<T> callback, int order = 0) { by.context.FollowEvent<T>(callback, order); }
template <class T> void UnfollowEvent(Managed by, Callback<T> callback) { by.context.UnfollowEvent<T>(callback); }
template <class T> void PlayStream(Managed by, std::shared_ptr<T> payload) { by.context.PlayStream<T>(std::move(payload)); }
template <class T> void StopStream(Managed by) { by.context.StopStream<T>(); }
template <class T> void PauseStream(Managed by) { by.context.PauseStream<T>(); }
template <class T> void UnpauseStream(Managed by) { by.context.UnpauseStream<T>(); }
template <class T> void FollowStream(Managed by, Callback<T> callback, int order = 0) { by.context.FollowStream<T>(callback, order); }
template <class T> void UnfollowStream(Managed by, Callback<T> callback) { by.context.UnfollowStream<T>(callback); }
template <class T> void StartTimer(Managed by, std::shared_ptr<T> timer) { by.context.StartTimer<T>(std::move(timer)); }
template <class T> void StopTimer(Managed by) { by.context.StopTimer<T>(); }
template <class T> void PauseTimer(Managed by) { by.context.PauseTimer<T>(); }
template <class T> void UnpauseTimer(Managed by) { by.context.UnpauseTimer<T>(); }
template <class T> void FollowTimer(Managed by, Callback<T> callback, int order = 0) { by.context.FollowTimer<T>(callback, order); }
template <class T> void UnfollowTimer(Managed by, Callback<T> callback) { by.context.UnfollowTimer<T>(callback); }
// clang-format on

}  // namespace ContextExtensions
}  // namespace Kleb::Tavix::ServiceLocator
