#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/workers.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "engine/runtime/device.h"
#include "engine/scene/roster.h"

namespace Engine {
namespace {

/// The pixels that a later capture draws and reads back in a frame. On a software renderer that is about half a
/// millisecond of the frame's work, much of it a fixed cost of each drawing: smaller bands would save little more.
constexpr float kMostPixelsAFrame = 1 << 17;

/// The piece in bands of whole rows, as few as keep each within a frame's share.
std::vector<Rect> Bands(const Rect& piece) {
    const Vec2 size = piece.Size();
    const float bands = std::ceil(size.x * size.y / kMostPixelsAFrame);
    const float rows = std::ceil(size.y / bands);
    std::vector<Rect> parts;
    for (float y = piece.min.y; y < piece.max.y; y += rows)
        parts.push_back({{piece.min.x, y}, {piece.max.x, std::min(y + rows, piece.max.y)}});
    return parts;
}

}  // namespace

void Camera::OnCreate() { Roster<Camera>::Join(this); }

Camera* Camera::Main() {
    return Roster<Camera>::Newest([](const Camera& camera) { return camera.isMain; });
}

Rect Camera::View() const { return View(Screen::Get().Size()); }

Rect Camera::View(Vec2 pixels) const {
    return Rect::Around(Object()->Position(), pixels / pixels.y * 2.0f * orthographicSize);
}

float Camera::Aspect() const { return Screen::Get().Size().x / Screen::Get().Size().y; }

Vec2 Camera::ScreenToWorld(Vec2 screenPoint) const { return View().At(screenPoint / Screen::Get().Size()); }

Vec2 Camera::WorldToScreen(Vec2 worldPoint) const {
    const Rect view = View();
    return (worldPoint - view.min) / view.Size() * Screen::Get().Size();
}

Bitmap Camera::Capture(int width, int height) {
    Renderer& renderer = Renderer::Get();
    renderer.DrawCamera(*this, renderer.UseTarget({width, height}));
    return renderer.ReadTarget();
}

Task<Bitmap> Camera::CaptureLater(int width, int height) {
    const Ref<Camera> self(this);
    // Memory for a picture this big comes fresh from the system, and touching it first would cost the frame that
    // reads it several milliseconds, so a worker does that meanwhile.
    Bitmap picture{width, height,
                   co_await RunOnWorker([bytes = std::size_t(width) * height * 4] { return Bytes(bytes); })};
    // A target of the picture's size would keep its megabytes for good, while the screen's surface is drawn over in
    // every frame anyway. A band of a piece a frame keeps each frame's share of the work small.
    Display& display = Display::Get();
    const std::vector<Rect> pieces = Renderer::Pieces({width, height}, display.UseScreenSurface());
    // Each band comes back in a later frame, once the device has drawn it, so that no frame waits for the device.
    std::optional<Renderer::PartRead> reading;
    for (const Rect& piece : pieces) {
        for (const Rect& band : Bands(piece)) {
            if (reading) {
                do {
                    co_await NextFrame();
                } while (!reading->TryPlace(picture));
                display.UseScreenSurface();
            }
            reading = Renderer::Get().StartPiece(*self, piece, band, {width, height});
        }
    }
    if (reading) {
        do {
            co_await NextFrame();
        } while (!reading->TryPlace(picture));
    }
    // Upright on a worker, since turning over its megabytes would cost a frame of its own.
    co_return co_await RunOnWorker([picture = std::move(picture)]() mutable {
        picture.TurnOver();
        return std::move(picture);
    });
}

Bitmap CaptureScreen() {
    Renderer& renderer = Renderer::Get();
    renderer.DrawScreen(renderer.UseTarget(Screen::Get().Size()));
    return renderer.ReadTarget();
}

}  // namespace Engine
