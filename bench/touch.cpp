// Counts the frames from the one that reads a touch on a button in play to the first drawn picture in which the
// button shows it. Prints one line for each button: "Touch NAME: FRAMES".

#include <fmt/core.h>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/runtime/application.h"
#include "engine/ui/canvas.h"
#include "support/running_game.h"

namespace Testing {
namespace {

using namespace Engine;

/// Beyond this, the touch has shown nothing at all.
constexpr int kPatience = 30;
constexpr int kFinger = 0;

/// The pixels inside a rectangle of screen pixels from the bottom left, in the picture that the next frame draws, row
/// after row. Only they are kept: two whole screens, some twenty megabytes, would count in the run's peak memory as
/// though the game held them.
Bytes DrawnArea(const Rect& area) {
    Bitmap picture;
    Application::RunFrame([&] { picture = CaptureScreen(); });
    const Rect inside = area.Intersection({Vec2(0), Vec2(picture.width, picture.height)});
    const int left = RoundToInt(inside.min.x);
    const std::ptrdiff_t rowBytes = std::ptrdiff_t{RoundToInt(inside.max.x) - left} * 4;
    Bytes pixels;
    for (int y = RoundToInt(inside.min.y); y < RoundToInt(inside.max.y); ++y) {
        const std::uint8_t* row = picture.At(left, picture.height - 1 - y);
        pixels.insert(pixels.end(), row, row + rowBytes);
    }
    return pixels;
}

class Touch : public RunningGame {
protected:
    /// Presses the button's middle, counts frames until it looks pressed, and takes the finger away without a click.
    static int FramesUntilPressedLook(std::string_view name) {
        const SceneObject* button = Shown(name);
        if (!button) throw std::runtime_error(fmt::format("There is no {}", name));
        const Rect area = ScreenRectOf(button);
        const Bytes before = DrawnArea(area);
        if (DrawnArea(area) != before) throw std::runtime_error(fmt::format("{} is moving", name));

        Input::PressFinger(kFinger, area.Center());
        int frames = 0;
        while (frames < kPatience && DrawnArea(area) == before) ++frames;
        Input::CancelFingers();
        RunSeconds(1);
        return frames;
    }
};

TEST_F(Touch, ButtonsInPlay) {
    SaveReturningPlayer(2);
    Boot();
    Press("RegularPlay");
    AwaitStatus(Plix::GameStatus::Gameplay);
    RunSeconds(3);
    for (const std::string_view name : {"OpenSettings", "Hint"})
        fmt::print("Touch {}: {}\n", name, FramesUntilPressedLook(name));
}

}  // namespace
}  // namespace Testing
