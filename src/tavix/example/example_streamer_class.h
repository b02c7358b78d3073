#pragma once

#include "engine/scene/component.h"
#include "tavix/servicelocator/buses/stream_bus.h"
#include "tavix/servicelocator/types/lifecycle.h"

namespace Kleb::Tavix::Example {

class ExampleStream : public ServiceLocator::Stream {};

class ExampleMultipleUseStream : public ServiceLocator::Stream {
public:
    bool IsMultipleUse() const override { return true; }
};

/// Plays a stream whose listeners each hold it for three seconds. Space adds a listener; P pauses and unpauses.
class ExampleStreamerClass : public Component, public ServiceLocator::IInitializable {
public:
    void Initialize() override;

protected:
    void Update() override;

private:
    void Follow(int number);
    Sequence Run(int number);

    std::shared_ptr<ExampleStream> _stream = std::make_shared<ExampleStream>();
    int _addedCounter = 0;
    bool _paused = false;
};

}  // namespace Kleb::Tavix::Example
