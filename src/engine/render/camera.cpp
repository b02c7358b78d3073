#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/workers.h"
#include "engine/render/renderer.h"
#include "engine/runtime/device.h"
#include "engine/scene/roster.h"

namespace Engine {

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

Future<Bitmap> Camera::CaptureLater(int width, int height) {
    Renderer& renderer = Renderer::Get();
    renderer.DrawCamera(*this, renderer.UseAside({width, height}));
    const Future<Bitmap> picture;
    // Memory for a picture this big comes fresh from the system, and touching it first would cost the frame that
    // reads it several milliseconds, so a worker does that meanwhile.
    RunOnWorker([bytes = std::size_t(width) * height * 4] {
        return Bytes(bytes);
    }).Then([picture](const Future<Bytes>& room) {
        try {
            picture.Resolve(Renderer::Get().ReadAside(std::move(room.Get())));
        } catch (...) {
            picture.Reject(std::current_exception());
        }
    });
    return picture;
}

Bitmap CaptureScreen() {
    Renderer& renderer = Renderer::Get();
    renderer.DrawScreen(renderer.UseTarget(Screen::Get().Size()));
    return renderer.ReadTarget();
}

}  // namespace Engine
