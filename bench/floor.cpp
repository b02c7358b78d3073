// The least that a frame can cost: a bare SDL and OpenGL ES loop that draws one screen-filling picture off screen, at
// the game's pace of 60 frames a second, so that each frame starts, as the game's do, from a device and caches that
// have been idle since the last. Prints "first frame" when that is done, and then, in milliseconds, "worst" and the
// worst frame, then "own worst" and the worst of the frames' own times, less what the machine took of them as the
// game's frame log counts it, and last the median frame, of as many frames as its one argument tells (240 unless
// told) after the first: that one also compiles the loop's program and hands its picture to the device, as the game
// does while it starts, and is no frame of a running game.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <thread>
#include <vector>

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/time/processor_waits.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 2400;
constexpr int kDefaultFrames = 240;
constexpr auto kFramePeriod = std::chrono::nanoseconds(std::chrono::seconds(1)) / 60;

constexpr const char* kVertexSource = R"(#version 300 es
out vec2 uv;
void main() {
    uv = vec2(gl_VertexID % 2, gl_VertexID / 2);
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
})";

constexpr const char* kFragmentSource = R"(#version 300 es
precision highp float;
in vec2 uv;
uniform sampler2D picture;
out vec4 color;
void main() { color = texture(picture, uv); })";

void UseProgram() {
    const GLuint program = glCreateProgram();
    for (const auto& [stage, source] :
         {std::pair(GL_VERTEX_SHADER, kVertexSource), {GL_FRAGMENT_SHADER, kFragmentSource}}) {
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    glUseProgram(program);
}

void UsePicture() {
    std::vector<std::uint32_t> pixels(std::size_t{kWidth} * kHeight);
    std::iota(pixels.begin(), pixels.end(), 0xFF000000);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : kDefaultFrames;
    if (count < 1) return 2;
    if (SDL_VideoInit("offscreen") != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    if (!SDL_GL_CreateContext(SDL_CreateWindow("", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL))) return 1;
    UseProgram();
    UsePicture();

    std::vector<double> frames, ownTimes;
    Engine::ProcessorWaits waits;
    for (auto due = std::chrono::steady_clock::now(); std::ssize(frames) <= count;) {
        waits.Begin();
        const auto start = std::chrono::steady_clock::now();
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glFinish();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        ownTimes.push_back(frames.back() - waits.Taken(frames.back(), true));
        if (frames.size() == 1) std::puts("first frame"), std::fflush(stdout);
        due = std::max(due + kFramePeriod, std::chrono::steady_clock::now());
        std::this_thread::sleep_until(due);
    }
    frames.erase(frames.begin());
    ownTimes.erase(ownTimes.begin());
    std::ranges::sort(frames);
    std::printf("worst %f\nown worst %f\n%f\n", frames.back(), std::ranges::max(ownTimes), frames[frames.size() / 2]);
}
