/*
 * Owns the one window and OpenGL ES context that drawing goes through, and maps between window,
 * drawable and screen coordinates. OpenWindow makes a visible window, while RequireContext makes a
 * hidden one if no context exists yet; both go through Create. The visible flag then decides
 * whether DrawFrame and UseScreenSurface draw into the window or into an off-screen target of the
 * screen's size. Present follows DrawFrame, and does nothing without a visible window.
 */
#include "engine/render/display.h"

#include <algorithm>
#include <stdexcept>

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/core/static.h"
#include "engine/render/renderer.h"
#include "engine/runtime/device.h"

namespace Engine {
namespace {

constexpr float kShareOfDesktop = 0.92f;

// Call it right after the SDL call that failed, since a later one may replace the error text.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

// The smaller ratio wins, so the whole screen fits: a 1000x2000 screen in a 1766x994 room is
// scaled by 0.497 to 497x994.
Vec2 FitInto(Vec2 room) {
    const Vec2 screen = Screen::Get().Size();
    const Vec2 size = screen * std::min(room.x / screen.x, room.y / screen.y);
    return {std::round(size.x), std::round(size.y)};
}

Vec2 DrawableSize(SDL_Window* window) {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return {width, height};
}

}  // namespace

Display& Display::Get() { return Static<Display>(); }

Display::~Display() {
    // The storage thread's context depends on this one, and both need the window, so the window
    // goes last.
    _storage.reset();
    _context.reset();
    if (_window) SDL_DestroyWindow(_window);
}

void Display::OpenWindow(const std::string& title) {
    // SDL falls back on drivers that show nothing, which would look like a hang.
    const auto isBlind = [](std::string_view driver) { return driver == "offscreen" || driver == "dummy"; };
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_VideoInit(nullptr) != 0 || isBlind(SDL_GetCurrentVideoDriver())) {
        throw std::runtime_error("There is no display to open a window on. Use --headless to run without one");
    }
    // These bounds stand if SDL cannot tell the usable ones.
    SDL_Rect desktop{0, 0, 1920, 1080};
    SDL_GetDisplayUsableBounds(0, &desktop);
    Create(title, FitInto(Vec2(desktop.w, desktop.h) * kShareOfDesktop),
           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // Applies to the current context, which Create has just made.
    SDL_GL_SetSwapInterval(1);
    _visible = true;
}

void Display::RequireContext() {
    if (_context) return;
    if (!SDL_GetCurrentVideoDriver() && SDL_VideoInit("offscreen") != 0) Fail("Cannot draw off screen");
    Create("", Vec2(16), SDL_WINDOW_HIDDEN);
}

void Display::Create(const std::string& title, Vec2 size, unsigned flags) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
        SDL_GL_SetAttribute(bits, 8);
    }
    // Held until the process ends: drivers are slow to load, and leak what they have cached when they are unloaded.
    if (SDL_GL_LoadLibrary(nullptr) != 0) Fail("OpenGL ES is not available");
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ToInt(size.x),
                               ToInt(size.y), flags | SDL_WINDOW_OPENGL);
    if (!_window) Fail("Cannot create a window");
    // The thread of the context that this one replaces ends with it.
    _storage.reset();
    // Lets Storage start a thread for the new context.
    _hasAskedForStorage = false;
    void* context = SDL_GL_CreateContext(_window);
    if (!context) Fail("OpenGL ES 3.0 is not available");
    _context.reset(context, SDL_GL_DeleteContext);
}

StorageThread* Display::Storage() {
    // The flag is set only once a context exists, so an early call does not use up the single
    // attempt; a failed start is not repeated.
    if (_context && !std::exchange(_hasAskedForStorage, true)) _storage = StorageThread::Start(_window, _context.get());
    return _storage.get();
}

Rect Display::Viewport() const {
    const Vec2 room = DrawableSize(_window);
    const Vec2 size = FitInto(room);
    const Vec2 corner(std::floor((room.x - size.x) / 2), std::floor((room.y - size.y) / 2));
    return {corner, corner + size};
}

Vec2 Display::WindowToScreen(Vec2 windowPoint) const {
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(_window, &width, &height);
    // Going by fractions of the window allows for drawables with more pixels than window units,
    // and the subtraction turns y upwards. Points on the bars beside the viewport land outside the
    // screen's range.
    const Vec2 pixel = Vec2(windowPoint.x / float(width), 1 - windowPoint.y / float(height)) * DrawableSize(_window);
    const Rect viewport = Viewport();
    return (pixel - viewport.min) / viewport.Size() * Screen::Get().Size();
}

int Display::DrawFrame() {
    Renderer& renderer = Renderer::Get();
    const int drawCalls = renderer.DrawScreen(_visible ? renderer.UseWindow(Viewport(), DrawableSize(_window))
                                                       : renderer.UseTarget(Screen::Get().Size()));
    glFinish();
    return drawCalls;
}

Vec2 Display::UseScreenSurface() {
    Renderer& renderer = Renderer::Get();
    if (!_visible) return renderer.UseTarget(Screen::Get().Size()).Size();
    const Vec2 size = DrawableSize(_window);
    // Takes the whole drawable, bars included, unlike DrawFrame, which keeps to the viewport.
    return renderer.UseWindow({Vec2(0), size}, size).Size();
}

void Display::Present() {
    if (_visible) SDL_GL_SwapWindow(_window);
}

}  // namespace Engine
