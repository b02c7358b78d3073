#pragma once

#include "engine/scene/component.h"
#include "tavix/servicelocator/buses/stream_bus.h"
#include "tavix/servicelocator/types/lifecycle.h"

namespace Kleb::Tavix::View {

class ViewOperator;

/// The queue in which views wait for their turn.
class ViewStream : public ServiceLocator::Stream {};

/// The canvas of a context's views.
class Viewer : public Component, public ServiceLocator::IInitializable {
public:
    void Initialize() override;

    /// Opens a view now, or once the queued ones have closed; a smaller priority goes first.
    void Open(const std::shared_ptr<ViewOperator>& viewOperator, bool isOnTop, int priority);

    Ref<SceneObject> rectTransform;

protected:
    void OnCreate() override;

private:
    std::shared_ptr<ViewStream> _stream = std::make_shared<ViewStream>();
};

}  // namespace Kleb::Tavix::View
