#pragma once

#include <string>

#include "brenic/brenic.h"
#include "engine/scene/component.h"

namespace Kleb::Brenic::Core::Internal {

/// Runs the sequences and delayed calls of static services. They start at once and go on through scene changes.
class CoroutineManager : public Component {
public:
    static CoroutineManager* Instance();

    /// Takes a Sequence, or a function that returns one.
    template <class S>
    static SequenceHandle Invoke(S sequence) {
        return Instance()->StartSequence(std::move(sequence));
    }
    static void Stop(const SequenceHandle& handle) { handle.Stop(); }

    static SequenceHandle InvokeAfterSecondsRealtime(Action action, float seconds);
    template <class T>
    static SequenceHandle InvokeAfterSecondsRealtime(std::type_identity_t<Delegate<T>> action, T value, float seconds) {
        return InvokeAfterSecondsRealtime([action, value] { action(value); }, seconds);
    }
    /// With no frames to wait, the action runs inside this call.
    static SequenceHandle InvokeAfterFrames(Action action, int frameCount);
    static SequenceHandle InvokeAfterConnection(Action action);
    /// A GET request. The callback gets the body, or "" after any failure.
    static SequenceHandle SendWebRequest(std::string url, Delegate<const std::string&> callback, int timeout);
};

}  // namespace Kleb::Brenic::Core::Internal
