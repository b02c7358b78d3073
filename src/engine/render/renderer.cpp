#include "engine/render/renderer.h"

#include <algorithm>
#include <stdexcept>

#include <GLES3/gl3.h>

#include "engine/render/display.h"
#include "engine/render/draw_order.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/texture.h"
#include "engine/runtime/device.h"
#include "engine/scene/roster.h"

namespace Engine {
namespace {

using Masking = WorldDrawable::Masking;
using Stencil = DrawList::Stencil;

Affine Mapping(const Rect& from, Vec2 size) {
    const Vec2 scale = size / from.Size();
    return Affine::From(-from.min * scale, 0, scale);
}

Masking MaskingOf(const Placed& placed) {
    return placed.drawable->OwnOrder() ? static_cast<const WorldDrawable*>(placed.drawable)->masking : Masking::None;
}

/// A vertex's colour that leaves a texture as it is.
constexpr std::array<std::uint8_t, 4> kWhite{255, 255, 255, 255};

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

void ApplyBox(void (*apply)(GLint, GLint, GLsizei, GLsizei), const Rect& box) {
    const int left = RoundToInt(box.min.x);
    const int bottom = RoundToInt(box.min.y);
    apply(left, bottom, RoundToInt(box.max.x) - left, RoundToInt(box.max.y) - bottom);
}

/// The part of the box that lies within the other, which is no box at all where they do not meet.
Rect Within(const Rect& box, const Rect& other) {
    const Rect part = box.Intersection(other);
    return part.IsEmpty() ? Rect{other.min, other.min} : part;
}

void ApplyStencil(Stencil stencil) {
    const bool writes = stencil == Stencil::Write;
    Switch(GL_STENCIL_TEST, stencil != Stencil::Ignore);
    glStencilFunc(writes ? GL_ALWAYS : stencil == Stencil::Inside ? GL_EQUAL : GL_NOTEQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, writes ? GL_REPLACE : GL_KEEP);
    glColorMask(!writes, !writes, !writes, !writes);
}

Color BackgroundOf(const Camera* camera) {
    if (!camera) return Color::Black();
    const Color& color = camera->background;
    if (!camera->colorCorrection) return color;
    const auto mix = [&, &m = *camera->colorCorrection](int row) {
        return m[row * 3] * color.r + m[row * 3 + 1] * color.g + m[row * 3 + 2] * color.b;
    };
    return {mix(0), mix(1), mix(2), color.a};
}

/// Parts of pictures on their way back from the device.
int partsInFlight = 0;

}  // namespace

Renderer& Renderer::Get() { return Static<Renderer>(); }

Renderer::Renderer() {
    Display::Get().RequireContext();
    using Vertex = DrawList::Vertex;
    const auto attribute = [](GLuint index, GLint size, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
    };
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    attribute(0, 2, GL_FLOAT, offsetof(Vertex, position));
    attribute(1, 2, GL_FLOAT, offsetof(Vertex, uv));
    attribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    attribute(3, 1, GL_FLOAT, offsetof(Vertex, level));
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
    for (Target& target : _targets) {
        glGenFramebuffers(1, &target.framebuffer);
        glGenRenderbuffers(2, target.buffers.data());
    }
}

Rect Renderer::UseWindow(const Rect& viewport, Vec2 windowSize) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _surfaceSize = windowSize;
    return viewport;
}

Rect Renderer::UseTarget(Vec2 size) {
    // The other target is the one used longer ago, and is remade at the new size.
    if (_targets[_currentTarget].size != size) _currentTarget = 1 - _currentTarget;
    return Use(_targets[_currentTarget], size);
}

Rect Renderer::Use(Target& target, Vec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    const auto attach = [&](GLuint buffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorage(GL_RENDERBUFFER, format, ToInt(size.x), ToInt(size.y));
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    if (std::exchange(target.size, size) != size) {
        attach(target.buffers[0], GL_RGBA8, GL_COLOR_ATTACHMENT0);
        attach(target.buffers[1], GL_STENCIL_INDEX8, GL_STENCIL_ATTACHMENT);
    }
    _surfaceSize = size;
    return {Vec2(0), size};
}

Bitmap Renderer::ReadTarget() const { return Read(_targets[_currentTarget]); }

Bitmap Renderer::Read(const Target& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    Bitmap bitmap{ToInt(target.size.x), ToInt(target.size.y)};
    bitmap.pixels.resize(std::size_t(bitmap.width) * bitmap.height * 4);
    ReadInto({Vec2(0), target.size}, bitmap, Vec2(0));
    bitmap.TurnOver();
    return bitmap;
}

void Renderer::ReadInto(const Rect& part, Bitmap& picture, Vec2 origin) {
    const int left = RoundToInt(part.min.x);
    const int bottom = RoundToInt(part.min.y);
    glPixelStorei(GL_PACK_ROW_LENGTH, picture.width);
    glReadPixels(left + RoundToInt(origin.x), bottom + RoundToInt(origin.y), RoundToInt(part.max.x) - left,
                 RoundToInt(part.max.y) - bottom, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.pixels.data() + (std::size_t(bottom) * picture.width + left) * 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
}

std::vector<Rect> Renderer::Pieces(Vec2 picture, Vec2 surface) {
    // The length of each piece along one side.
    const auto along = [](float picture, float surface) { return std::ceil(picture / std::ceil(picture / surface)); };
    const Vec2 piece(along(picture.x, surface.x), along(picture.y, surface.y));
    std::vector<Rect> pieces;
    for (float y = 0; y < picture.y; y += piece.y) {
        for (float x = 0; x < picture.x; x += piece.x)
            pieces.push_back({{x, y}, {std::min(x + piece.x, picture.x), std::min(y + piece.y, picture.y)}});
    }
    return pieces;
}

Renderer::PartRead::PartRead(unsigned buffer, const void* fence, const Rect& part)
    : _buffer(buffer), _fence(fence), _part(part) {
    ++partsInFlight;
}

Renderer::PartRead::PartRead(PartRead&& other) noexcept
    : _buffer(std::exchange(other._buffer, 0)), _fence(std::exchange(other._fence, nullptr)), _part(other._part) {}

Renderer::PartRead& Renderer::PartRead::operator=(PartRead&& other) noexcept {
    if (this != &other) {
        Free();
        _buffer = std::exchange(other._buffer, 0);
        _fence = std::exchange(other._fence, nullptr);
        _part = other._part;
    }
    return *this;
}

Renderer::PartRead::~PartRead() { Free(); }

void Renderer::PartRead::Free() noexcept {
    if (!_buffer) return;
    glDeleteSync(static_cast<GLsync>(const_cast<void*>(_fence)));
    glDeleteBuffers(1, &_buffer);
    _buffer = 0;
    _fence = nullptr;
    --partsInFlight;
}

bool Renderer::PartRead::TryPlace(Bitmap& picture) {
    if (!_buffer) return true;
    const GLenum state =
        glClientWaitSync(static_cast<GLsync>(const_cast<void*>(_fence)), GL_SYNC_FLUSH_COMMANDS_BIT, 0);
    if (state == GL_TIMEOUT_EXPIRED) return false;
    if (state == GL_WAIT_FAILED) throw std::runtime_error("The device lost a picture that it was reading back");
    const int left = RoundToInt(_part.min.x);
    const int bottom = RoundToInt(_part.min.y);
    const auto rowBytes = std::size_t(RoundToInt(_part.max.x) - left) * 4;
    const int rows = RoundToInt(_part.max.y) - bottom;
    const auto bytes = static_cast<GLsizeiptr>(rowBytes * rows);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, _buffer);
    const auto* mapped =
        static_cast<const std::uint8_t*>(glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, bytes, GL_MAP_READ_BIT));
    if (mapped) {
        for (int row = 0; row < rows; ++row) {
            std::copy_n(mapped + rowBytes * row, rowBytes,
                        picture.pixels.data() + (std::size_t(bottom + row) * picture.width + left) * 4);
        }
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    Free();
    if (!mapped) throw std::runtime_error("The device gave no picture back");
    return true;
}

int Renderer::PartsInFlight() { return partsInFlight; }

Renderer::PartRead Renderer::StartPiece(const Camera& camera, const Rect& piece, const Rect& part, Vec2 picture) {
    // The whole picture, moved so that the piece lies on the surface, which cuts off the rest: the pieces are drawn at
    // one scale and meet without a seam. The device rounds the moved positions its own way, which can change a colour
    // by its last bit here and there. The parts of one piece are drawn at the same place, and are cut out of it by the
    // scissor alone, so that they meet as the pixels of one drawing.
    Draw(&camera, camera.View(picture), {-piece.min, picture - piece.min}, false,
         {part.min - piece.min, part.max - piece.min});
    // Into a buffer, which the device fills when it gets there: waiting for it here would add the drawing of the part
    // to this frame's logic. The fence tells when it has.
    const int left = RoundToInt(part.min.x);
    const int bottom = RoundToInt(part.min.y);
    const int width = RoundToInt(part.max.x) - left;
    const int height = RoundToInt(part.max.y) - bottom;
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
    glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(std::size_t(width) * height * 4), nullptr,
                 GL_STREAM_READ);
    glReadPixels(left - RoundToInt(piece.min.x), bottom - RoundToInt(piece.min.y), width, height, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    const GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    return {buffer, fence, part};
}

int Renderer::DrawScreen(const Rect& viewport) {
    const Camera* camera = Camera::Main();
    return Draw(camera, camera ? camera->View() : Screen::Get().Area(), viewport, true, {Vec2(0), _surfaceSize});
}

int Renderer::DrawCamera(const Camera& camera, const Rect& viewport) {
    return Draw(&camera, camera.View(viewport.Size()), viewport, false, {Vec2(0), _surfaceSize});
}

int Renderer::Draw(const Camera* camera, const Rect& view, const Rect& viewport, bool screen, const Rect& drawn) {
    const Rect area{Vec2(0), viewport.Size()};
    const Affine worldToPixels = Mapping(view, area.max);
    const Affine screenToPixels = Mapping(Screen::Get().Area(), area.max);
    const std::vector<Placed> scene = InDrawOrder(camera);

    _list.Clear();
    _list.area = area;
    AddMasks(camera, worldToPixels, area, std::ranges::count(scene, Masking::OutsideMask, MaskingOf) > 0);
    for (const Placed& placed : scene) {
        if (!placed.context.overlay || screen)
            Add(placed, placed.context.overlay ? screenToPixels : worldToPixels, area);
    }
    Submit(camera, viewport, screen, drawn);
    const auto drawCalls = static_cast<int>(_list.Batches().size());
    _list.Clear();
    return drawCalls;
}

void Renderer::AddMasks(const Camera* camera, const Affine& worldToPixels, const Rect& area, bool stencilNeeded) {
    // A mask that the camera does not see, such as that of a level copied for another camera's picture, would let this
    // picture's masked sprites show through it, and cost the picture its scissor and a stencil pass.
    std::vector<const SpriteMask*> masks;
    std::ranges::copy_if(Roster<SpriteMask>::Active(), std::back_inserter(masks),
                         [&](const SpriteMask* mask) { return Sees(camera, *mask->Object()); });
    _maskRectangle.reset();
    _list.alpha = 1;
    _list.scissor = area;
    _list.stencil = Stencil::Write;
    for (const SpriteMask* mask : masks) {
        _list.toPixels = worldToPixels * mask->Object()->WorldPose().toWorld;
        if (masks.size() == 1 && !stencilNeeded && !mask->sprite && _list.toPixels.xAxis.y == 0) {
            _maskRectangle = _list.toPixels.Bounds(mask->LocalBounds());
        } else {
            _list.AddSprite(mask->LocalBounds(), mask->sprite, Color::White());
        }
    }
}

void Renderer::Add(const Placed& placed, const Affine& worldToPixels, const Rect& area) {
    const DrawContext& context = placed.context;
    _list.toPixels = worldToPixels * placed.pose.toWorld;
    _list.pixelsPerWorldUnit = worldToPixels.yAxis.y;
    _list.pixelsPerCanvasUnit = context.canvasScale * _list.pixelsPerWorldUnit;
    _list.alpha = placed.drawable->OwnOrder() ? 1 : context.alpha;
    _list.overlay = context.overlay;
    _list.scissor = context.clip ? area.Intersection(worldToPixels.Bounds(*context.clip)) : area;
    _list.stencil = Stencil::Ignore;

    const Masking masking = MaskingOf(placed);
    if (masking == Masking::InsideMask && _maskRectangle) {
        _list.scissor = _list.scissor.Intersection(*_maskRectangle);
    } else if (masking != Masking::None) {
        _list.stencil = masking == Masking::InsideMask ? Stencil::Inside : Stencil::Outside;
    }
    if (_list.alpha <= 0 || _list.scissor.IsEmpty() || !std::isnormal(_list.toPixels.Determinant())) return;
    Guarded([&] { placed.drawable->Draw(_list, placed.pose.rect); });
}

void Renderer::Submit(const Camera* camera, const Rect& viewport, bool onScreen, const Rect& drawn) {
    const auto& batches = _list.Batches();
    std::vector<DrawList::Vertex> vertices;
    for (const auto& batch : batches) vertices.insert(vertices.end(), batch.vertices.begin(), batch.vertices.end());
    const bool usesStencil =
        std::ranges::any_of(batches, [](auto& batch) { return batch.material.stencil != Stencil::Ignore; });
    // Where opaque pictures hide all of the picture, clearing it first would only cost a pass over it. Bars around a
    // smaller viewport on the screen still need it. A piece of a picture larger than the surface clears only where it
    // lies, since the rest of the surface is drawn over again before it is shown.
    const Rect surface{Vec2(0), _surfaceSize};
    const bool clearsColor = !_list.CoversArea() || (onScreen && viewport != surface);
    const Rect clearedBox = Within(onScreen ? surface : viewport, drawn);
    const Color background = BackgroundOf(camera);
    ApplyBox(glViewport, viewport);
    ApplyStencil(Stencil::Ignore);
    Switch(GL_SCISSOR_TEST, clearedBox != surface);
    ApplyBox(glScissor, clearedBox);
    glClearColor(background.r, background.g, background.b, background.a);
    const GLbitfield cleared = (clearsColor ? GL_COLOR_BUFFER_BIT : 0) | (usesStencil ? GL_STENCIL_BUFFER_BIT : 0);
    if (cleared) glClear(cleared);
    glEnable(GL_SCISSOR_TEST);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(vertices) * sizeof(DrawList::Vertex), vertices.data(), GL_STREAM_DRAW);

    for (GLint firstVertex = 0; const auto& batch : batches) {
        const DrawList::Material& material = batch.material;
        const auto vertexCount = static_cast<GLsizei>(batch.vertices.size());
        const bool tinted =
            std::ranges::any_of(batch.vertices, [](const auto& vertex) { return vertex.color != kWhite; });
        _shaders.Use(material, tinted, 2.0f / viewport.Size(), camera ? camera->colorCorrection : std::nullopt);
        if (material.texture) material.texture->Bind(material.level, onScreen);
        Switch(GL_BLEND, !material.opaque);
        ApplyStencil(material.stencil);
        ApplyBox(glScissor, Within({material.scissor.min + viewport.min, material.scissor.max + viewport.min}, drawn));
        glDrawArrays(GL_TRIANGLES, std::exchange(firstVertex, firstVertex + vertexCount), vertexCount);
    }
}

}  // namespace Engine
