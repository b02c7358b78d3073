#pragma once

#include <set>
#include <vector>

#include "engine/render/camera.h"
#include "plix/notification/notification_type.h"
#include "plix/services/hub_event.h"

namespace Plix {

/// Draws the pictures that notifications show: one of the current and one of the next level, as soon as their objects
/// exist. It works on a copy, under a camera of its own, one capture at a time. Weak devices go without.
class ScreenShotController : public HubListener {
public:
    static constexpr int kWidth = 1650;
    static constexpr int kHeight = 1100;

    /// Enabled only during a capture.
    Ref<Camera> ssCamera;
    /// The parent of the copy, in view of that camera alone.
    Ref<SceneObject> ssBase;

    /// Turns the rows of a picture upside down, on a worker.
    static Future<std::vector<Color>> ReverseColorsVerticallyAsync(std::vector<Color> colors, int width, int height);

protected:
    void OnEnable() override;

private:
    void StartTakeScreenshot(const std::string& levelName);
    Sequence TakeSSAsync(std::string levelName);
    /// Gives the copy, or null when the level's object has gone.
    SceneObject* PrepareForScreenShot(const std::string& levelName) const;
    /// What the camera sees, as a PNG.
    Task<Bytes> TakeScreenshotAsync(int width, int height);
    Sequence WriteScreenShot(std::string levelName);

    /// The pictures that have been asked for in this run.
    std::set<std::pair<std::string, NotificationType>> _levelsToTakeSS;
    bool _isCapturing = false;
};

}  // namespace Plix
