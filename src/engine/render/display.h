#pragma once

#include <memory>
#include <string>

#include "engine/math/math.h"
#include "engine/render/storage_thread.h"

struct SDL_Window;

namespace Engine {

/// The OpenGL ES context, with the window that it belongs to. Without OpenWindow, an invisible one is made when
/// something is first drawn, so that a run that never asks for a picture needs no graphics at all.
class Display {
public:
    static Display& Get();
    ~Display();

    /// Opens a window with the screen's proportions. Throws std::runtime_error when there is no display.
    void OpenWindow(const std::string& title);
    void RequireContext();
    /// Expires with the context, and is null before there is one. Graphics objects ask it before freeing themselves.
    std::weak_ptr<const void> Context() const { return _context; }
    /// The thread that makes texture storage in a context of its own, started on first use. Null without a context, or
    /// where the device gives no second one. It ends before the context does.
    StorageThread* Storage();

    /// Null unless OpenWindow was called.
    SDL_Window* Window() const { return _visible ? _window : nullptr; }
    /// Where in the window the screen appears, in pixels from the bottom left.
    Rect Viewport() const;
    /// From window coordinates, which start at the top left.
    Vec2 WindowToScreen(Vec2 windowPoint) const;

    /// Draws the screen, into the window if there is one, and waits until that is done. Gives the number of draw calls.
    int DrawFrame();
    void Present();
    /// Makes what the screen is drawn into, whole, the surface of the next picture, and gives its size in pixels.
    Vec2 UseScreenSurface();

private:
    void Create(const std::string& title, Vec2 size, unsigned flags);

    SDL_Window* _window = nullptr;
    std::shared_ptr<void> _context;
    std::unique_ptr<StorageThread> _storage;
    bool _hasAskedForStorage = false;
    bool _visible = false;
};

}  // namespace Engine
