#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/ui/label.h"
#include "plix/plix.h"

// Texts for testers, which follow the game every frame once the boot has finished.
namespace Plix {

/// The allocated memory, with its lowest and its highest value so far.
class MemoryInfo : public Component {
public:
    Ref<Label> memoryText;
    std::int64_t minAllocatedMemory = std::numeric_limits<std::int64_t>::max();
    std::int64_t maxAllocatedMemory = std::numeric_limits<std::int64_t>::min();

    /// A whole number of the largest unit that fits, such as "3MB".
    static std::string BytesToString(std::int64_t byteCount);

protected:
    void Update() override;
};

/// The frame rate, and the state of the screens and of input. After five minutes at normal speed it logs a summary.
class ShowInfo : public Component {
public:
    Ref<Label> fpsText, status, mode, menu, popup, canControl, canCZoomDrag, globalInput;
    Ref<MemoryInfo> memoryInfo;

protected:
    void Update() override;

private:
    void ShowState();
    void Record(float fps);
    void LogSummary() const;

    /// Smoothed.
    float _deltaTime = 0;
    /// Seconds at normal speed.
    float _time = 0;
    float _averageFps = 0;
    float _cumulativeFps = 0;
    int _fpsSaveCount = 0;
    int _minus45fpsCount = 0;
    int _minus30fpsCount = 0;
    int _minus15fpsCount = 0;
    bool _isLogged = false;
};

/// The music that plays, and how far it has got.
class MusicDebugInfo : public Component {
public:
    Ref<Label> musicDebugInfoText;

protected:
    void Update() override;
};

}  // namespace Plix
