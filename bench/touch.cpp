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

/// The picture that a frame draws, taken where the frame loop would draw it.
Bitmap DrawnFrame() {
    Bitmap picture;
    Application::RunFrame([&] { picture = CaptureScreen(); });
    return picture;
}

/// Whether the pictures differ inside a rectangle of screen pixels from the bottom left.
bool DiffersWithin(const Bitmap& one, const Bitmap& other, const Rect& area) {
    const Rect inside = area.Intersection({Vec2(0), Vec2(one.width, one.height)});
    for (int y = RoundToInt(inside.min.y); y < RoundToInt(inside.max.y); ++y) {
        const int row = one.height - 1 - y;
        const int left = RoundToInt(inside.min.x);
        const int width = RoundToInt(inside.max.x) - left;
        if (!std::equal(one.At(left, row), one.At(left, row) + std::ptrdiff_t{width} * 4, other.At(left, row)))
            return true;
    }
    return false;
}

class Touch : public RunningGame {
protected:
    /// Presses the button's middle, counts frames until it looks pressed, and takes the finger away without a click.
    static int FramesUntilPressedLook(std::string_view name) {
        const SceneObject* button = Shown(name);
        if (!button) throw std::runtime_error(fmt::format("There is no {}", name));
        const Rect area = ScreenRectOf(button);
        const Bitmap before = DrawnFrame();
        if (DiffersWithin(before, DrawnFrame(), area)) throw std::runtime_error(fmt::format("{} is moving", name));

        Input::PressFinger(kFinger, area.Center());
        int frames = 0;
        while (frames < kPatience && !DiffersWithin(before, DrawnFrame(), area)) ++frames;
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
