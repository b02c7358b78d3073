/*
 * Gives static code a component to run sequences on, since such code has no scene object of its
 * own. The helpers wrap a wait and an action in a sequence and hand it to Invoke, which starts it
 * on the shared instance made at first use.
 */
#include "brenic/core/coroutine_manager.h"

#include "brenic/core/listener_control_extensions.h"
#include "brenic/core/tracking/connection_listener.h"
#include "engine/net/http.h"

namespace Kleb::Brenic::Core::Internal {

CoroutineManager* CoroutineManager::Instance() {
    auto& instance = Static<Ref<CoroutineManager>>();
    if (!instance) {
        instance = SceneObject::Create("CoroutineManager")->AddComponent<CoroutineManager>();
        instance->Object()->KeepAcrossScenes();
    }
    return instance;
}

SequenceHandle CoroutineManager::InvokeAfterSecondsRealtime(Action action, float seconds) {
    // The captures are copies, because the caller's arguments are gone by the time the sequence
    // resumes.
    return Invoke([=]() -> Sequence {
        co_await WaitForSecondsRealtime(seconds);
        action();
    });
}

SequenceHandle CoroutineManager::InvokeAfterFrames(Action action, int frameCount) {
    return Invoke([=]() -> Sequence {
        for (int i = 0; i < frameCount; ++i) co_await NextFrame();
        action();
    });
}

SequenceHandle CoroutineManager::InvokeAfterConnection(Action action) {
    return Invoke([=]() -> Sequence {
        co_await WaitUntil(&ConnectionListener::Reachable);
        action();
    });
}

SequenceHandle CoroutineManager::SendWebRequest(std::string url, Delegate<const std::string&> callback, int timeout) {
    return Invoke([=]() -> Sequence {
        const HttpResponse response = co_await Http::Get(url, static_cast<float>(timeout));
        // A successful response with an empty body also arrives as "", so the callback cannot tell
        // it from a failure.
        SafeInvoke(callback, response.IsSuccess() ? response.Text() : "");
    });
}

}  // namespace Kleb::Brenic::Core::Internal
