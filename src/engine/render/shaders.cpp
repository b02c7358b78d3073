/*
 * Picks the shader program that a material needs and makes it current with its uniforms set. The
 * material becomes a string of defines, which switches parts of one shared source on or off and
 * also serves as the key under which the linked program is kept. Uniforms are set again on each
 * call, since materials with equal defines share a program. Colours carry premultiplied alpha
 * throughout.
 */
#include "engine/render/shaders.h"

#include <GLES3/gl3.h>

namespace Engine {
namespace {

/// What both stages share: the colour of a plain shape blends between its corners only where it needs to.
constexpr const char* kCommonSource = R"(
#ifdef SHADED
#define TINT smooth
#else
#define TINT flat
#endif
)";

// Positions come in pixels: on a surface 800 wide the scale is 2/800, so x = 400 lands at 0, the
// middle of clip space.
constexpr const char* kVertexSource = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec4 inColor;
layout(location = 3) in float inLevel;
uniform vec2 pixelsToClip;
out vec2 uv;
TINT out vec4 tint;
flat out float level;

void main() {
    uv = inUv;
    tint = inColor;
    level = inLevel;
    gl_Position = vec4(position * pixelsToClip - 1.0, 0.0, 1.0);
})";

// Band fades each edge over one pixel, ring.w being a pixel's size in uv units, so coverage is one
// half exactly on the edge. A `from` of 0 is treated apart, or the centre of a full disc would
// come out half covered.
constexpr const char* kFragmentSource = R"(
precision highp float;
in vec2 uv;
TINT in vec4 tint;
flat in float level;
uniform sampler2D picture;
// The bias in choosing a mipmap, where the texture offers several.
uniform float bias;
uniform vec4 ring;
uniform vec4 outline;
uniform mat3 correction;
out vec4 color;

float Band(float from, float to) {
    float distance = length(uv);
    float inside = from > 0.0 ? clamp((distance - from) / ring.w + 0.5, 0.0, 1.0) : 1.0;
    return inside * clamp((to - distance) / ring.w + 0.5, 0.0, 1.0);
}

void main() {
#if defined(RING)
    float fill = Band(ring.y, ring.z);
    color = tint * fill + vec4(outline.rgb, 1.0) * outline.a * (Band(ring.x, 1.0) - fill);
#elif defined(ONE_LEVEL)
    color = texture(picture, uv);
#elif defined(LEVEL_PER_VERTEX)
    color = textureLod(picture, uv, level);
#elif defined(TEXTURED)
    color = texture(picture, uv, bias);
#else
    color = tint;
#endif
#ifdef TINTED
    color = tint * color;
#endif
#ifdef CUT_OUT
    if (color.a < 0.5) discard;
#endif
#ifdef CORRECTED
    // The correction is linear, so applying it to each layer equals applying it to the finished picture.
    color.rgb = clamp(correction * color.rgb, 0.0, color.a);
#endif
})";

// The version line must come first in the joined source. Deleting the shader only marks it: it
// lives as long as the program it is attached to.
void Attach(GLuint program, GLenum stage, const std::string& defines, const char* body) {
    const GLuint shader = glCreateShader(stage);
    const char* sources[] = {"#version 300 es\n", defines.c_str(), kCommonSource, body};
    glShaderSource(shader, 4, sources, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

// A stage that failed to compile makes linking fail too, so this one check covers both stages.
GLuint Link(const std::string& defines) {
    const GLuint program = glCreateProgram();
    Attach(program, GL_VERTEX_SHADER, defines, kVertexSource);
    Attach(program, GL_FRAGMENT_SHADER, defines, kFragmentSource);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    char log[1024] = "";
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("A shader does not compile: ") + log);
}

}  // namespace

void Shaders::Use(const DrawList::Material& material, bool tinted, Vec2 pixelsToClip,
                  const std::optional<ColorMatrix>& correction) {
    // Overlays keep their colours uncorrected.
    const bool corrected = correction && !material.overlay;
    std::string defines;
    if (material.ring) defines += "#define RING\n";
    // Flat colours spare the device the blending of each pixel's colour between the corners.
    if (material.shaded) defines += "#define SHADED\n";
    // A level per vertex takes precedence over one level for the whole material.
    if (material.texture) {
        defines += material.levelPerVertex ? "#define LEVEL_PER_VERTEX\n"
                   : material.level        ? "#define ONE_LEVEL\n"
                                           : "#define TEXTURED\n";
    }
    // A picture shown as it is spares every pixel a multiplication, which the software device notices.
    if (material.texture && tinted) defines += "#define TINTED\n";
    // Without the discard, transparent pixels would mark the stencil as well.
    if (material.stencil == DrawList::Stencil::Write) defines += "#define CUT_OUT\n";
    if (corrected) defines += "#define CORRECTED\n";

    // A new key starts at 0, which GL never gives to a program. If linking throws, the 0 stays and
    // the next use tries again.
    GLuint& program = _programsByDefines[defines];
    if (program == 0) program = Link(defines);
    glUseProgram(program);

    const auto uniform = [&](const char* name) { return glGetUniformLocation(program, name); };
    glUniform2f(uniform("pixelsToClip"), pixelsToClip.x, pixelsToClip.y);
    // Mirrors the case that defines TEXTURED, the only one that reads the bias.
    if (material.texture && !material.level && !material.levelPerVertex)
        glUniform1f(uniform("bias"), DrawList::kMipmapBias);
    // GL_TRUE because the matrix is held row by row, while GL expects columns.
    if (corrected) glUniformMatrix3fv(uniform("correction"), 1, GL_TRUE, correction->data());
    if (const auto& ring = material.ring) {
        glUniform4f(uniform("ring"), ring->hole, ring->inner, ring->outer, ring->pixel);
        glUniform4f(uniform("outline"), ring->outline.r, ring->outline.g, ring->outline.b, ring->outline.a);
    }
}

}  // namespace Engine
