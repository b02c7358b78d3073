#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "plix/plix.h"

namespace Plix {

/// Copies the levels that ship inside the application into the bundles folder, once for each installation.
class BufferController : public Component, public SingleInstance<BufferController> {
public:
    /// The boot waits no longer than this many seconds; slower copies finish later.
    static constexpr float timeOut = 3;

    std::vector<std::string> androidBufferLevelIDs;
    bool isInitialized = false;

    void Init();

protected:
    void OnCreate() override { SetInstance(this); }

private:
    Sequence CheckInitialization();
    void MoveBuffers();
    Sequence MoveAndroidBuffer(std::string levelID);
    void MoveIosBuffers();

    int _bufferLevelCount = 0;
    int _counter = 0;
    bool _isBufferMoved = false;
};

}  // namespace Plix
