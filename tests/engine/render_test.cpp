#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <set>
#include <span>
#include <sstream>
#include <tuple>

#include <GLES3/gl31.h>
#include <gtest/gtest.h>
#include <webp/encode.h>

#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/core/workers.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_order.h"
#include "engine/render/drawables/shape_renderers.h"
#include "engine/render/drawables/sprite_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_sheet.h"
#include "engine/render/texture.h"
#include "engine/runtime/application.h"
#include "engine/runtime/device.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/line_cut.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/node.h"
#include "engine/ui/pointer_events.h"
#include "support/folders.h"
#include "support/process.h"
#include "support/running_engine.h"

namespace Engine {
namespace {

constexpr std::uint32_t kBlack = 0, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

/// Followed by these, a text is cut off below a box of a little more than its height, and the shaper holds only the
/// beginning that shows.
std::string ManyShortLines() {
    std::string lines;
    while (lines.size() < 150'000) lines += "\n1";
    return lines;
}

/// An object's members, one to a line, as the remote-values page shows one, to at least that many bytes.
std::string ObjectMembers(std::size_t bytes) {
    std::string text;
    for (int member = 0; text.size() < bytes; ++member) text += Format("  \"key{}\": {},\n", member, member % 97);
    return text;
}

/// The style of the remote-values field, which shows a value in a box of the admin page: plain text, cut off with "…".
TextStyle FieldStyle(TextAlign align) {
    TextStyle field{.family = "Noto Sans", .weight = FontWeight::Regular, .size = 36, .minSize = 14};
    field.align = align;
    field.ellipsis = true;
    field.richText = false;
    return field;
}

/// How many glyphs the layout draws, wherever they fall.
std::size_t GlyphsDrawn(const TextLayout& layout) {
    DrawList list;
    list.area = list.scissor = {Vec2(-1e7f), Vec2(1e7f)};
    layout.Draw(list, Vec2(0), Color::White());
    std::size_t glyphs = 0;
    for (const DrawList::Batch& batch : list.Batches()) glyphs += batch.shapes.size();
    return glyphs;
}

/// A screen of 200 x 200 pixels on which world and canvas units are pixels from the middle.
class Render : public Testing::RunningEngine {
protected:
    Render() {
        Screen::Get().width = Screen::Get().height = 200;
        camera->isMain = true;
        camera->orthographicSize = 100;
    }

    static Node NewCanvas(int order) {
        const Node canvas = Node::Root("Canvas").AsCanvas(order);
        canvas.Get<Canvas>()->referenceResolution = Vec2(200);
        canvas.Get<Canvas>()->Fit();
        return canvas;
    }

    static SpriteRenderer* Square(Node parent, std::uint32_t color, int order) {
        auto* renderer = parent.Child("Square").Add<SpriteRenderer>();
        renderer->sprite = Sprite::Whole(Texture::Create({1, 1, {255, 255, 255, 255}}), 1 / 200.0f);
        renderer->color = Color::Hex(color);
        renderer->sortingOrder = order;
        return renderer;
    }

    static std::uint32_t At(const Bitmap& picture, int x, int y) {
        const std::uint8_t* pixel = picture.At(picture.width / 2 + x, picture.height / 2 - y);
        return pixel[0] << 16 | pixel[1] << 8 | pixel[2];
    }

    /// The lit pixels between two columns.
    static int Ink(const Bitmap& picture, int fromX, int toX) {
        int count = 0;
        for (int x = fromX; x < toX; ++x) {
            for (int y = -99; y < 100; ++y) count += At(picture, x, y) > 0x800000;
        }
        return count;
    }

    Camera* camera = Node::Root("Camera").Add<Camera>();
    Node world = Node::Root("World");
};

TEST_F(Render, MasksCutMirroredSpritesOnTheScreenAndInACapture) {
    world->localScale.x = -1;
    Square(world, kRed, 0)->masking = WorldDrawable::Masking::InsideMask;
    auto* mask = world.Child("Mask").At(50, 0).Add<SpriteMask>();
    mask->size = {100, 100};
    for (const Bitmap& picture : {CaptureScreen(), camera->Capture(400, 200)}) {
        EXPECT_EQ(At(picture, -50, 0), kRed);
        EXPECT_EQ(At(picture, 50, 0), kBlack);
        EXPECT_EQ(At(picture, -50, 70), kBlack);
    }

    // Only the left half of this one is opaque, and the mirror puts that half on the right.
    mask->sprite = Sprite::Whole(Texture::Create({2, 1, {0, 0, 0, 255, 0, 0, 0, 0}}), 0.02f);
    Square(world, kGreen, 0)->masking = WorldDrawable::Masking::OutsideMask;
    const Bitmap picture = camera->Capture(200, 200);
    EXPECT_EQ(At(picture, -20, 0), kRed);
    EXPECT_EQ(At(picture, -80, 0), kGreen);
}

TEST_F(Render, APictureIsCutOnlyByTheMasksThatItsCameraSees) {
    Square(world, kRed, 0)->masking = WorldDrawable::Masking::InsideMask;
    world.Child("Mask").At(50, 0).Add<SpriteMask>()->size = {100, 100};
    // A copy for another camera, out of the main camera's sight, with a mask of its own where the world has none.
    const Node studio = Node::Root("Studio").Layer("Studio");
    Square(studio, kGreen, 0)->masking = WorldDrawable::Masking::InsideMask;
    studio.Child("Mask").At(-50, 0).Add<SpriteMask>()->size = {100, 100};
    camera->ignoredLayers = {"Studio"};
    auto* studioCamera = Node::Root("StudioCamera").Add<Camera>();
    studioCamera->orthographicSize = 100;
    studioCamera->onlySees = studio.Object();

    const Bitmap screen = CaptureScreen();
    EXPECT_EQ(At(screen, 50, 0), kRed);
    EXPECT_EQ(At(screen, -50, 0), kBlack);
    const Bitmap copy = studioCamera->Capture(200, 200);
    EXPECT_EQ(At(copy, -50, 0), kGreen);
    EXPECT_EQ(At(copy, 50, 0), kBlack);
}

TEST_F(Render, APictureLargerThanTheScreenIsCutIntoTheFewestEqualPiecesThatFit) {
    const struct {
        Vec2 picture;
        Vec2 surface;
        std::vector<Rect> pieces;
    } cases[] = {
        {{100, 50}, {200, 200}, {{{0, 0}, {100, 50}}}},
        {{1650, 1100}, {1080, 2400}, {{{0, 0}, {825, 1100}}, {{825, 0}, {1650, 1100}}}},
        {{301, 250},
         {200, 200},
         {{{0, 0}, {151, 125}}, {{151, 0}, {301, 125}}, {{0, 125}, {151, 250}}, {{151, 125}, {301, 250}}}},
    };
    for (const auto& [picture, surface, pieces] : cases) EXPECT_EQ(Renderer::Pieces(picture, surface), pieces);
}

TEST_F(Render, ALaterCaptureLargerThanTheScreenComesTogetherFromItsPiecesAndLeavesTheScreenAlone) {
    // Squares across the seams of the four pieces of a 300 x 250 picture, cut by a mask in both ways.
    const struct {
        std::uint32_t color;
        Vec2 position;
        WorldDrawable::Masking masking;
    } squares[] = {{kRed, {-70, 40}, WorldDrawable::Masking::None},
                   {kGreen, {50, -30}, WorldDrawable::Masking::OutsideMask},
                   {kBlue, {0, 0}, WorldDrawable::Masking::InsideMask}};
    for (int order = 0; const auto& [color, position, masking] : squares) {
        SpriteRenderer* square = Square(world.Child("Spot").At(position.x, position.y), color, order++);
        square->Object()->localScale = Vec2(0.4f);
        square->masking = masking;
    }
    world.Child("Mask").At(0, 20).Add<SpriteMask>()->size = {60, 60};
    // Four small pieces; and two on a phone's screen, each too big for one frame and drawn in bands.
    for (const auto& [width, height, screenWidth, screenHeight] :
         {std::array{300, 250, 200, 200}, {1650, 1100, 1080, 2400}}) {
        Screen::Get().width = screenWidth;
        Screen::Get().height = screenHeight;
        const Bitmap whole = camera->Capture(width, height);
        const Bitmap screen = CaptureScreen();

        // Each band is read back in a frame after the one that drew it, without a frame waiting for the device.
        const Future<Bitmap> later = StartTask(nullptr, camera->CaptureLater(width, height));
        int framesWithABandOnItsWay = 0;
        ASSERT_TRUE(RunUntil([&] {
            framesWithABandOnItsWay += Renderer::PartsInFlight();
            return later.IsDone();
        }));
        EXPECT_GE(framesWithABandOnItsWay, width == 300 ? 4 : 14) << width;
        EXPECT_EQ(Renderer::PartsInFlight(), 0);
        EXPECT_EQ(later.Get().width, width);
        EXPECT_EQ(later.Get().height, height);
        EXPECT_TRUE(later.Get().pixels == whole.pixels) << width;
        EXPECT_EQ(At(whole, 0, 0), kBlue);
        EXPECT_TRUE(CaptureScreen().pixels == screen.pixels) << width;
    }
}

TEST_F(Render, AnEncodedPictureDrawsAsAMadeOneAndOnlyItsHeaderMustBeSound) {
    const Bytes png = Bitmap{2, 1, {255, 0, 0, 255, 0, 0, 0, 0}}.EncodePng();
    Bytes tooWide = png;
    constexpr std::size_t kWidthAt = 16;
    tooWide[kWidthAt + 2] = 0x20;
    for (const Bytes& header :
         {Bytes(), ToBytes(std::string(500, 'j')), Bytes(png.begin(), png.begin() + 20), tooWide}) {
        EXPECT_FALSE(Texture::Decode(header));
    }

    constexpr std::size_t kHeaderEnd = 33;
    Bytes cut(png.begin(), png.begin() + kHeaderEnd);
    cut.resize(png.size(), 'j');
    Square(world, kGreen, 0);
    const auto draw = [&](const Bytes& encoded, int y) {
        const auto texture = Texture::Decode(encoded);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->Width(), 2);
        auto* renderer = world.Child("Picture").At(0, y).Add<SpriteRenderer>();
        renderer->sprite = Sprite::Whole(texture, 0.02f);
        renderer->sortingOrder = 1;
    };
    draw(png, 50);
    draw(cut, -50);
    const Bitmap picture = CaptureScreen();
    EXPECT_EQ(At(picture, -45, 50), kRed);
    EXPECT_EQ(At(picture, 45, 50), kGreen);
    EXPECT_EQ(At(picture, -45, -50), kGreen);
    RunFrames();
    EXPECT_EQ(Logged("A picture of 2x1 is damaged"), 1);
}

TEST_F(Render, APictureTurnedOverHasItsRowsInTheOppositeOrderAndItsMiddleRowInPlace) {
    for (const int height : {1, 2, 3}) {
        Bitmap picture{2, height};
        for (int i = 0; i < 2 * height; ++i) picture.pixels.insert(picture.pixels.end(), {std::uint8_t(i), 0, 0, 255});
        const Bitmap upright = picture;
        picture.TurnOver();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < 2; ++x) EXPECT_EQ(*picture.At(x, y), *upright.At(x, height - 1 - y)) << height;
        }
    }
}

TEST_F(Render, APictureEncodedInItsOwnMemoryReadsBackAsACopyEncodedDoesAndGivesItsRowsBack) {
    // Rows that do not fill whole pages, and more of them than the encoder takes between givings back.
    constexpr int kWidth = 301;
    constexpr int kHeight = 203;
    for (const bool opaque : {true, false}) {
        Bitmap picture{kWidth, kHeight};
        for (int i = 0; i < kWidth * kHeight; ++i) {
            const auto alpha = static_cast<std::uint8_t>(opaque ? 255 : i % 251);
            picture.pixels.insert(picture.pixels.end(), {std::uint8_t(i % 256), std::uint8_t(i / 256 % 256),
                                                         std::uint8_t(i * 7 % 256), alpha});
        }
        Bitmap own = picture;
        const Bytes fromCopy = picture.EncodePng();
        const Bytes fromOwn = std::move(own).EncodePng();
        EXPECT_EQ(Bitmap::DeclaresOpaque(fromOwn), opaque);
        for (const Bytes& encoded : {fromCopy, fromOwn}) {
            const auto decoded = Bitmap::Decode(encoded);
            ASSERT_TRUE(decoded);
            EXPECT_TRUE(decoded->pixels == picture.pixels) << opaque;
        }
        const std::uint8_t* middle = own.At(0, kHeight / 2);
        EXPECT_TRUE(std::all_of(middle, middle + kWidth * 3, [](std::uint8_t value) { return value == 0; }));
    }
}

TEST_F(Render, ABigPictureDecodedInBandsDrawsAsTheSameDecodedWholeAtEveryLevelAlsoAsCoverageUnlessItIsDamaged) {
    std::ifstream file(Paths::Get().assets + "/sprites/page0.webp", std::ios::binary);
    const Bytes lossless{std::istreambuf_iterator<char>(file), {}};
    const auto whole = Bitmap::Decode(lossless);
    ASSERT_TRUE(whole);
    // A lossy picture comes in bands of odd heights, whose last rows wait for their pairs in the smaller levels.
    std::uint8_t* output = nullptr;
    const std::size_t size =
        WebPEncodeRGBA(whole->pixels.data(), whole->width, whole->height, whole->width * 4, 80, &output);
    const Bytes lossy(output, output + size);
    WebPFree(output);

    Square(world, kGreen, 0);
    auto* renderer = world.Child("Picture").Add<SpriteRenderer>();
    renderer->sortingOrder = 1;
    const auto draw = [&](const std::shared_ptr<Texture>& texture, float scale) {
        renderer->sprite = Sprite::Whole(texture, 1 / scale);
        return CaptureScreen();
    };
    for (const Bytes& encoded : {lossless, lossy}) {
        const auto made = Texture::Create(*Bitmap::Decode(encoded));
        const auto decoded = Texture::Decode(encoded);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->Levels(), made->Levels());
        // The middle of the picture, across several bands, and then shrunk into each smaller level.
        for (const float scale : {1.0f, 0.5f, 0.25f, 0.125f}) {
            const Bitmap expected = draw(made, scale);
            EXPECT_EQ(draw(decoded, scale).pixels, expected.pixels) << encoded.size() << " at " << scale;
        }
    }
    // A page of white sprites keeps its opacity alone.
    std::ifstream coverageFile(Paths::Get().assets + "/sprites/coverage0.webp", std::ios::binary);
    const Bytes white{std::istreambuf_iterator<char>(coverageFile), {}};
    const auto coverage = Texture::DecodeCoverage(white);
    ASSERT_TRUE(coverage);
    for (const float scale : {1.0f, 0.5f, 0.25f, 0.125f}) {
        const Bitmap expected = draw(Texture::Decode(white), scale);
        EXPECT_NE(expected.pixels, draw(Texture::CreateBlank(8, 8), scale).pixels) << scale;
        EXPECT_EQ(draw(coverage, scale).pixels, expected.pixels) << scale;
    }

    // Not even the rows that came before the damage show.
    const Bitmap background = draw(Texture::CreateBlank(whole->width, whole->height), 1);
    for (const Bytes& encoded : {lossless, lossy}) {
        ASSERT_NE(draw(Texture::Create(*Bitmap::Decode(encoded)), 1).pixels, background.pixels);
        Bytes cut(encoded.begin(), encoded.end() - std::ssize(encoded) / 4);
        cut.resize(encoded.size(), 'j');
        const auto damaged = Texture::Decode(cut);
        ASSERT_TRUE(damaged);
        EXPECT_EQ(draw(damaged, 1).pixels, background.pixels) << encoded.size();
    }
    RunFrames();
    EXPECT_EQ(Logged(Format("A picture of {}x{} is damaged", whole->width, whole->height)), 2);
}

TEST_F(Render, APictureWithoutAlphaKeepsSixteenBitsAPixelThatHoldItsColoursAndItsGradients) {
    // Every red and green across, every blue down.
    constexpr int kSide = 200;
    Bitmap ramp{kSide, kSide};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const auto across = static_cast<std::uint8_t>(x * 255 / (kSide - 1));
            ramp.pixels.insert(ramp.pixels.end(),
                               {across, std::uint8_t(255 - across), std::uint8_t(y * 255 / (kSide - 1)), 255});
        }
    }
    const Bytes png = ramp.EncodePng();
    std::uint8_t* output = nullptr;
    const std::size_t size = WebPEncodeLosslessRGBA(ramp.pixels.data(), kSide, kSide, kSide * 4, &output);
    const Bytes lossless(output, output + size);
    WebPFree(output);
    // A colour that stands for transparent, in a chunk after the header.
    Bytes keyed = png;
    const Bytes key = {0, 0, 0, 6, 't', 'R', 'N', 'S', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    constexpr std::size_t kHeaderEnd = 33;
    keyed.insert(keyed.begin() + kHeaderEnd, key.begin(), key.end());
    const Bytes withAlpha = Bitmap{2, 1, {255, 0, 0, 255, 0, 0, 0, 0}}.EncodePng();
    for (const auto& [encoded, opaque] :
         std::vector<std::pair<Bytes, bool>>{{png, true},
                                             {lossless, true},
                                             {keyed, false},
                                             {withAlpha, false},
                                             {ToBytes("junk"), false},
                                             // Cut off after its size.
                                             {Bytes(png.begin(), png.begin() + 24), false}}) {
        EXPECT_EQ(Bitmap::DeclaresOpaque(encoded), opaque) << encoded.size();
    }

    auto* renderer = world.Child("Picture").Add<SpriteRenderer>();
    const auto draw = [&](const std::shared_ptr<Texture>& texture) {
        renderer->sprite = Sprite::Whole(texture, 1);
        return CaptureScreen();
    };
    const Bitmap expected = draw(Texture::Create(ramp, false));
    for (const Bytes& encoded : {png, lossless}) {
        const auto decoded = Texture::Decode(encoded, false);
        ASSERT_TRUE(decoded);
        glBindTexture(GL_TEXTURE_2D, decoded->Handle());
        GLint red = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &red);
        EXPECT_EQ(red, 5);
        const Bitmap drawn = draw(decoded);
        // Each pixel is within a step of five bits, and each square of four by four has the colour that it had.
        int worst = 0;
        double worstMean = 0;
        for (int y = 0; y < kSide; y += 4) {
            for (int x = 0; x < kSide; x += 4) {
                for (int c = 0; c < 3; ++c) {
                    double difference = 0;
                    for (int dy = 0; dy < 4; ++dy) {
                        for (int dx = 0; dx < 4; ++dx) {
                            const int step = drawn.At(x + dx, y + dy)[c] - expected.At(x + dx, y + dy)[c];
                            worst = std::max(worst, std::abs(step));
                            difference += step;
                        }
                    }
                    worstMean = std::max(worstMean, std::abs(difference / 16));
                }
            }
        }
        EXPECT_LE(worst, 8);
        EXPECT_LE(worstMean, 1.5);
    }
}

TEST_F(Render, ACoverageTextureDrawsAsWhiteOfThatOpacityFromRowsOfAnyWidth) {
    // Rows of an odd width are no multiple of four bytes.
    constexpr int kWidth = 37;
    constexpr int kHeight = 9;
    Bitmap coverage{kWidth, kHeight};
    Bitmap white{kWidth, kHeight};
    for (int i = 0; i < kWidth * kHeight; ++i) {
        const auto opacity = static_cast<std::uint8_t>(i * 7);
        coverage.pixels.push_back(opacity);
        white.pixels.insert(white.pixels.end(), 4, opacity);
    }
    Square(world, kGreen, 0);
    auto* renderer = world.Child("Picture").Add<SpriteRenderer>();
    renderer->sortingOrder = 1;
    const auto draw = [&](const Bitmap& pixels, bool isCoverage) {
        const auto texture = Texture::CreateBlank(kWidth + 2, kHeight + 2, isCoverage);
        texture->Write(1, 1, pixels);
        renderer->sprite = Sprite::Whole(texture, 0.1f);
        return CaptureScreen();
    };
    const Bitmap expected = draw(white, false);
    EXPECT_NE(expected.pixels, draw({kWidth, kHeight, Bytes(white.pixels.size())}, false).pixels);
    EXPECT_EQ(draw(coverage, true).pixels, expected.pixels);
}

TEST_F(Render, APictureWhoseTopWaitsForItsOwnSizeHoldsOnlyTheSmallerLevelsUntilDrawnAtItAndDrawsTheSame) {
    std::ifstream file(Paths::Get().assets + "/sprites/page0.webp", std::ios::binary);
    const Bytes encoded{std::istreambuf_iterator<char>(file), {}};
    const auto made = Texture::Create(*Bitmap::Decode(encoded));
    const auto decoded = Texture::Decode(encoded, true, false, true);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Levels(), made->Levels());
    const auto storedWidth = [&] {
        glBindTexture(GL_TEXTURE_2D, decoded->Handle());
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        return width;
    };

    auto* renderer = world.Child("Picture").Add<SpriteRenderer>();
    const auto draw = [&](const std::shared_ptr<Texture>& texture, float scale) {
        renderer->sprite = Sprite::Whole(texture, 1 / scale);
        return CaptureScreen();
    };
    for (const float scale : {0.125f, 0.25f, 0.5f, 1.0f}) {
        const Bitmap expected = draw(made, scale);
        if (scale == 1) {
            // A camera's capture, of a level that is not played, makes do with the next level.
            renderer->sprite = Sprite::Whole(decoded, 1);
            EXPECT_NE(camera->Capture(200, 200).pixels, expected.pixels);
            EXPECT_EQ(storedWidth(), made->Width() / 2);
        }
        EXPECT_EQ(draw(decoded, scale).pixels, expected.pixels) << scale;
    }
}

TEST_F(Render, SpritesCanvasesAndNestedOverridesShareOneOrderThatHitTestsFollow) {
    const Node low = NewCanvas(1).Stretch();
    const Node lifted = low.Child("Lifted").At(-50, 0).Size(60, 60).Fill(Color::Hex(kGreen)).Blocks().AsCanvas(9);
    low.Child("Plain").At(50, 0).Size(60, 60).Fill(Color::Hex(kGreen)).Blocks();
    Square(world, kRed, 2);
    const Node strip = NewCanvas(5).Child("Strip").Size(200, 20).Fill(Color::Hex(kBlue)).Blocks();
    const Node group = world.Child("Group");
    group.Add<SortingGroup>();
    Square(group, kBlack, 100);

    const Bitmap picture = CaptureScreen();
    EXPECT_EQ(At(picture, -50, 0), kGreen);
    EXPECT_EQ(At(picture, 50, 0), kBlue);
    EXPECT_EQ(At(picture, 50, 20), kRed);
    EXPECT_EQ(EventSystem::Raycast({50, 100}).front(), lifted.Object());
    EXPECT_EQ(EventSystem::Raycast({150, 100}).front(), strip.Object());

    // Of two canvases of one order the later sibling is on top, also once the earlier one moves after it.
    const Node cover = NewCanvas(5).Child("Cover").Size(200, 20).Fill(Color::Hex(kGreen)).Blocks();
    EXPECT_EQ(EventSystem::Raycast({150, 100}).front(), cover.Object());
    strip.Object()->Parent()->SetAsLastSibling();
    EXPECT_EQ(EventSystem::Raycast({150, 100}).front(), strip.Object());
    EXPECT_EQ(At(CaptureScreen(), 50, 0), kBlue);
}

TEST_F(Render, WhatAnObjectDrawsAndCatchesFollowsItsComponentsThroughClonesAndRemovals) {
    struct Listener : Component {};
    const Node canvas = NewCanvas(1).Stretch();
    const Node tile = canvas.Child("Tile").At(-50, 0).Size(60, 60);
    tile.Add<Listener>();
    tile.Fill(Color::Hex(kGreen)).Blocks();
    tile.Add<Listener>();
    SceneObject* twin = tile.Object()->Clone(canvas.Object());
    twin->anchoredPosition.x = 50;
    EXPECT_EQ(EventSystem::Raycast({50, 100}).front(), tile.Object());
    EXPECT_EQ(EventSystem::Raycast({150, 100}).front(), twin);

    tile.Get<Image>()->DestroyImmediately();
    EXPECT_TRUE(EventSystem::Raycast({50, 100}).empty());
    EXPECT_EQ(EventSystem::Raycast({150, 100}).front(), twin);
    const Bitmap picture = CaptureScreen();
    EXPECT_NE(At(picture, -50, 0), kGreen);
    EXPECT_EQ(At(picture, 50, 0), kGreen);
}

TEST_F(Render, AWalkOfSomeObjectsKeepsTheirPlacesInTheWholeOrder) {
    const Node low = NewCanvas(1).Stretch();
    const Node lifted = low.Child("Lifted").At(-50, 0).Size(60, 60).Fill(Color::Hex(kGreen)).AsCanvas(9);
    const Node mark = lifted.Child("Mark").Size(10, 10).Fill(Color::Hex(kRed));
    const Node plain = low.Child("Plain").Fill(Color::Hex(kGreen));
    const Node hidden = low.Child("Hidden").Fill(Color::Hex(kGreen)).Inactive();
    Square(world, kRed, 2);
    const Node group = world.Child("Group").At(10, 10);
    group.Add<SortingGroup>()->sortingOrder = 3;
    Square(group, kBlack, 100);
    const Node label = group.Child("Label").Size(20, 20).AsCanvas(7, Canvas::Space::World);
    const Node fill = label.Child("Fill").Fill(Color::Hex(kBlue));
    Square(world, kGreen, 0);
    const Node strip = NewCanvas(1).Child("Strip").Fill(Color::Hex(kBlue));

    // What the objects draw themselves is kept, and not what their parents or children draw.
    const std::vector<SceneObject*> parts{strip.Object(), fill.Object(), mark.Object(), plain.Object(),
                                          hidden.Object()};
    std::vector<Placed> expected = InDrawOrder(camera);
    std::erase_if(expected,
                  [&](const Placed& placed) { return !std::ranges::count(parts, placed.drawable->Object()); });
    const std::vector<Placed> limited = InDrawOrder(camera, SceneParts(parts));
    ASSERT_EQ(limited.size(), 4);
    ASSERT_EQ(limited.size(), expected.size());
    for (std::size_t i = 0; i < limited.size(); ++i) {
        EXPECT_EQ(limited[i].drawable, expected[i].drawable);
        EXPECT_EQ(limited[i].pose.toWorld.origin, expected[i].pose.toWorld.origin);
        EXPECT_EQ(limited[i].context.sortingOrder, expected[i].context.sortingOrder);
        EXPECT_EQ(limited[i].context.sortingGroup, expected[i].context.sortingGroup);
    }
}

TEST_F(Render, AHitTestFollowsWhatTurnsActiveAndWhatStartsOrStopsCatching) {
    const Node canvas = NewCanvas(1).Stretch();
    const Node tile = canvas.Child("Tile").At(-50, 0).Size(60, 60).Fill(Color::Hex(kGreen));
    const Node panel = canvas.Child("Panel").Stretch().Inactive();
    const Node button = panel.Child("Button").At(50, 0).Size(60, 60).Fill(Color::Hex(kGreen)).Blocks();
    EXPECT_TRUE(EventSystem::Raycast({50, 100}).empty());

    tile.Get<Image>()->SetRaycastTarget(true);
    EXPECT_EQ(EventSystem::Raycast({50, 100}).front(), tile.Object());
    EXPECT_TRUE(EventSystem::Raycast({150, 100}).empty());
    panel->SetActive(true);
    EXPECT_EQ(EventSystem::Raycast({150, 100}).front(), button.Object());
    tile.Get<Image>()->SetRaycastTarget(false);
    EXPECT_TRUE(EventSystem::Raycast({50, 100}).empty());
    panel->SetActive(false);
    EXPECT_TRUE(EventSystem::Raycast({150, 100}).empty());
}

TEST_F(Render, AHitTestOutsideAClipStillFindsWhatIsLiftedOutOfIt) {
    // A clip at the left and a square below it that reaches out to the right, where the touch lands.
    const auto reaching = [](Node clipped) { return clipped.Child("Reach").At(100, 0).Size(40, 40).Blocks(); };
    const auto lifted = [&](Node clipped) { return reaching(clipped).AsCanvas(2); };
    // The lifting canvas, changed after it is made.
    const auto changedLift = [&](std::function<void(Canvas&)> change) {
        return [&lifted, change](Node clipped) {
            const Node reach = lifted(clipped);
            change(*reach.Get<Canvas>());
            return reach;
        };
    };
    const struct {
        std::string_view below;
        std::function<Node(Node)> build;
        bool caught;
    } cases[] = {
        {"plain", reaching, false},
        {"an overriding canvas", lifted, true},
        {"an overriding canvas further down", [&](Node clipped) { return lifted(clipped.Child("Holder")); }, true},
        {"an overriding canvas that is off", changedLift([](Canvas& canvas) { canvas.SetEnabled(false); }), false},
        {"a canvas that keeps its parent's order", changedLift([](Canvas& canvas) { canvas.overrideSorting = false; }),
         false},
        {"a group that ignores its parents",
         [&](Node clipped) {
             const Node reach = reaching(clipped);
             reach.Add<CanvasGroup>()->ignoreParentGroups = true;
             return reach;
         },
         false},
        {"a clip inside an overriding canvas",
         [&](Node clipped) { return reaching(clipped.Child("Lift").Size(40, 40).AsCanvas(2).Clip()); }, false},
    };
    for (const auto& [below, build, caught] : cases) {
        const Node canvas = NewCanvas(1).Stretch();
        const Node clip = canvas.Child("Clip").At(-50, 0).Size(40, 40).Clip().Blocks();
        const Node reach = build(clip);
        const std::vector<SceneObject*> outside = EventSystem::Raycast({150, 100});
        EXPECT_EQ(outside, caught ? std::vector{reach.Object()} : std::vector<SceneObject*>{}) << below;
        EXPECT_EQ(EventSystem::Raycast({50, 100}), std::vector{clip.Object()}) << below;
        canvas->SetActive(false);
    }
}

TEST_F(Render, ACanvasFitsTheScreenOnlyWhileNoCanvasStandsAboveIt) {
    const Node outer = NewCanvas(0);
    const Node inner = NewCanvas(1);
    const Node holder = Node::Root("Holder");
    const auto fitsAgain = [&] {
        inner->sizeDelta = Vec2(50);
        RunFrames();
        return inner->sizeDelta == Vec2(200);
    };
    EXPECT_TRUE(fitsAgain());
    inner->SetParent(outer.Object());
    EXPECT_FALSE(fitsAgain());
    inner->SetParent(holder.Object());
    EXPECT_TRUE(fitsAgain());
    holder.Add<Canvas>();
    EXPECT_FALSE(fitsAgain());
    holder.Get<Canvas>()->DestroyImmediately();
    EXPECT_TRUE(fitsAgain());
}

TEST_F(Render, ClipsFillsAndRingsCoverWhatTheyShould) {
    const Node canvas = NewCanvas(0);
    canvas.Child("Clip").At(-50, 50).Size(20, 20).Clip().Child("Big").Size(80, 80).Fill(Color::Hex(kRed));
    auto* pie = canvas.Child("Pie").At(50, 50).Size(80, 80).Fill(Color::Hex(kGreen)).Get<Image>();
    pie->fill = Image::Fill::Clockwise;
    pie->fillAmount = 0.25f;
    auto* ring = world.Child("Ring").At(0, -50).Add<RingRenderer>();
    ring->radius = 40;
    ring->color = Color::Hex(kBlue);

    const Bitmap picture = CaptureScreen();
    const std::tuple<int, int, std::uint32_t> cases[] = {{-50, 50, kRed},   {-30, 50, kBlack}, {70, 70, kGreen},
                                                         {30, 70, kBlack},  {70, 30, kBlack},  {36, -50, kBlue},
                                                         {28, -50, kBlack}, {44, -50, kBlack}};
    for (const auto& [x, y, color] : cases) EXPECT_EQ(At(picture, x, y), color) << x << ", " << y;
}

TEST_F(Render, PicturesReadTheMipmapThatTheirScaleNeedsAlsoInRecycledStorage) {
    // Big enough to take the path of large shapes and to leave its storage to the next picture of its size.
    constexpr int kSide = 2560;
    constexpr int kScreen = 600;
    Screen::Get().width = Screen::Get().height = kScreen;
    camera->orthographicSize = kScreen / 2.0f;
    const auto checkered = [] {
        Bitmap bitmap{kSide, kSide, Bytes(std::size_t{kSide} * kSide * 4)};
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                std::uint8_t* pixel = bitmap.pixels.data() + (std::size_t(y) * kSide + x) * 4;
                pixel[(x + y) % 2 == 0 ? 0 : 2] = pixel[3] = 255;
            }
        }
        return Texture::Create(std::move(bitmap));
    };
    auto* renderer = world.Child("Picture").Add<SpriteRenderer>();
    // Shrunk to the screen, red and blue pixels blend into purple in the smaller levels only.
    renderer->sprite = Sprite::Whole(checkered(), float(kSide) / kScreen);
    const Bitmap shrunk = CaptureScreen();
    for (const int at : {-250, 0, 123, 250}) EXPECT_EQ(At(shrunk, at, at), 0x800080u) << at;

    // Ten pixels stretched over half the screen show one by one.
    Sprite enlarged = Sprite::Whole(checkered(), 10.0f / (kScreen / 2));
    enlarged.region = {Vec2(0), Vec2(10)};
    renderer->sprite = enlarged;
    const Bitmap stretched = CaptureScreen();
    // The middles of texels, give or take the blending with their neighbours.
    constexpr std::uint32_t kBrightness = 0xF000F0;
    EXPECT_EQ(At(stretched, -135, 135) & kBrightness, kRed & kBrightness);
    EXPECT_EQ(At(stretched, -105, 135) & kBrightness, kBlue & kBrightness);

    // One picture at both scales, the enlarged part over the shrunk whole, is one batch in which each reads its level.
    const auto page = checkered();
    renderer->sprite = Sprite::Whole(page, float(kSide) / kScreen);
    enlarged.texture = page;
    world.Child("Enlarged").Add<SpriteRenderer>()->sprite = enlarged;
    const Bitmap both = CaptureScreen();
    EXPECT_EQ(At(both, -250, -250), 0x800080u);
    EXPECT_EQ(At(both, -135, 135) & kBrightness, kRed & kBrightness);
    EXPECT_EQ(At(both, -105, 135) & kBrightness, kBlue & kBrightness);
    // Smaller than the shapes that are worth a draw call of their own.
    DrawList list;
    list.area = list.scissor = {Vec2(0), Vec2(400)};
    list.AddSprite(list.area, renderer->sprite, Color::White());
    list.AddSprite({Vec2(0), Vec2(200)}, enlarged, Color::White());
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_TRUE(list.Batches().front().material.levelPerVertex);
    EXPECT_NE(list.Batches().front().vertices.front().level, list.Batches().front().vertices.back().level);
}

TEST_F(Render, ABlankTextureIsTransparentAlsoOnTheStorageThatAPictureLeft) {
    // Big enough for its storage to be kept for the next of its shape, and of a size that no other test uses.
    constexpr int kSide = 2120;
    unsigned spared = 0;
    {
        Bitmap white{kSide, kSide, Bytes(std::size_t(kSide) * kSide * 4, 255)};
        spared = Texture::Create(std::move(white), false)->Handle();
    }
    Square(world, kGreen, 0);
    auto* renderer = world.Child("Blank").Add<SpriteRenderer>();
    renderer->sortingOrder = 1;
    const auto blank = Texture::CreateBlank(kSide, kSide);
    renderer->sprite = Sprite::Whole(blank, 0.1f);
    EXPECT_EQ(blank->Handle(), spared);
    EXPECT_EQ(At(CaptureScreen(), 0, 0), kGreen);
}

TEST_F(Render, OnlyBehindALoadingScreenDoesABigPictureTakeStorageForTheNextOfItsSize) {
    // Each case has a size of its own, so that no storage is left over from another.
    for (const auto& [side, loading] : {std::pair{2100, true}, std::pair{2200, false}}) {
        Texture::SetPreloadBytesPerFrame(loading ? 4 * Texture::kPreloadBytesPerFrame : Texture::kPreloadBytesPerFrame);
        const auto first = Texture::CreateBlank(side, side);
        first->Handle();
        // The device numbers its textures in the order in which it makes them. The storage for the next is made in
        // the frame after, so as not to stall the same frame twice as long.
        GLuint asked = 0;
        glGenTextures(1, &asked);
        RunFrames();
        GLuint made = 0;
        glGenTextures(1, &made);
        const auto next = Texture::CreateBlank(side, side);
        EXPECT_EQ(next->Handle() < made, loading) << side;
        EXPECT_GT(next->Handle(), asked) << side;
        // Only the first of its size makes room for another.
        GLuint later = 0;
        glGenTextures(1, &later);
        EXPECT_GT(Texture::CreateBlank(side, side)->Handle(), later) << side;
        glDeleteTextures(1, &asked);
        glDeleteTextures(1, &made);
        glDeleteTextures(1, &later);
    }
    Texture::SetPreloadBytesPerFrame(Texture::kPreloadBytesPerFrame);
}

TEST_F(Render, APicturePreloadedFromTheStartLeavesItsStorageToTheNextOfItsSizeAndMakesSomeAheadForIt) {
    const auto picture = [](int width, bool preloadedFromStart) {
        const Bytes png = Bitmap{width, 32, Bytes(std::size_t{4} * width * 32, 255)}.EncodePng();
        return Texture::Decode(png, true, preloadedFromStart);
    };
    // The device numbers its textures in the order in which it makes them.
    const auto nextName = [] {
        GLuint name = 0;
        glGenTextures(1, &name);
        glDeleteTextures(1, &name);
        return name;
    };
    // Each case has a size of its own, so that no storage is left over from another.
    for (const auto& [width, preloadedFromStart] : {std::pair{40, true}, std::pair{48, false}}) {
        const unsigned dropped = picture(width, preloadedFromStart)->Handle();
        EXPECT_EQ(picture(width, preloadedFromStart)->Handle() == dropped, preloadedFromStart) << width;
    }

    // Behind a loading screen the first makes storage for the next a frame later, unless the next came meanwhile.
    Texture::SetPreloadBytesPerFrame(4 * Texture::kPreloadBytesPerFrame);
    const auto first = picture(56, true);
    const auto same = picture(56, true);
    first->Handle();
    same->Handle();
    RunFrames();
    const unsigned unmade = nextName();
    EXPECT_GE(picture(56, true)->Handle(), unmade);
    const auto alone = picture(64, true);
    alone->Handle();
    RunFrames();
    const unsigned made = nextName();
    EXPECT_LT(picture(64, true)->Handle(), made);
    Texture::SetPreloadBytesPerFrame(Texture::kPreloadBytesPerFrame);
}

TEST_F(Render, APreloadThatWaitsForItsWorkerHoldsBackNoneBehindIt) {
    Display::Get().RequireContext();
    Texture::SetPreloadBytesPerFrame(std::numeric_limits<std::size_t>::max());
    // Its worker keeps at most two frames of play's uploads ahead, so two frames cannot bring the whole of it.
    std::ifstream file(Paths::Get().assets + "/sprites/page0.webp", std::ios::binary);
    const auto reading = Texture::Decode(Bytes(std::istreambuf_iterator<char>(file), {}), true, true);
    reading->Preload();
    RunFrames();
    const auto behind = Texture::Create({2, 1, Bytes(8, 255)});
    behind->Preload();
    RunFrames();
    // The device numbers its textures in the order in which it makes them.
    GLuint made = 0;
    glGenTextures(1, &made);
    EXPECT_LT(behind->Handle(), made);
    EXPECT_FALSE(reading->Read().IsDone());
    glDeleteTextures(1, &made);
    Texture::SetPreloadBytesPerFrame(Texture::kPreloadBytesPerFrame);
}

TEST_F(Render, InPlayThePreloadsAskForTheStorageOfOneTextureAFrame) {
    Display::Get().RequireContext();
    for (const bool loading : {false, true}) {
        Texture::SetPreloadBytesPerFrame(loading ? 4 * Texture::kPreloadBytesPerFrame : Texture::kPreloadBytesPerFrame);
        const auto first = Texture::Create({2, 1, Bytes(8, 255)});
        const auto second = Texture::Create({2, 1, Bytes(8, 255)});
        first->Preload();
        second->Preload();
        RunFrames();
        // The device numbers its textures in the order in which it makes them, and the storage thread does what it is
        // asked in order.
        const GLuint made = Display::Get()
                                .Storage()
                                ->Ask([] {
                                    GLuint name = 0;
                                    glGenTextures(1, &name);
                                    return name;
                                })
                                ->Wait();
        EXPECT_LT(first->Handle(), made) << loading;
        EXPECT_EQ(second->Handle() < made, loading);
        glDeleteTextures(1, &made);
    }
    Texture::SetPreloadBytesPerFrame(Texture::kPreloadBytesPerFrame);
}

/// Mipmapped quarters of four colours, one half translucent.
std::shared_ptr<Texture> Quarters() {
    constexpr int kSide = 256;
    Bitmap bitmap{kSide, kSide, Bytes(std::size_t{kSide} * kSide * 4)};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            std::uint8_t* pixel = bitmap.pixels.data() + (std::size_t(y) * kSide + x) * 4;
            pixel[(x < kSide / 2 ? 0 : 1) + (y < kSide / 2 ? 0 : 1)] = 255;
            pixel[3] = y < kSide / 2 ? 255 : 128;
        }
    }
    return Texture::Create(std::move(bitmap));
}

/// Shrunk on the screen, so that a smaller level is read.
Bitmap ShowShrunk(SpriteRenderer& renderer, const std::shared_ptr<Texture>& texture) {
    renderer.sprite = Sprite::Whole(texture, texture->Width() / 150.0f);
    return CaptureScreen();
}

/// Big enough for its storage to take milliseconds, and of a shape that no other test uses.
std::shared_ptr<Texture> SlowToStore() { return Texture::CreateBlank(3000, 2000); }

TEST_F(Render, InPlayAPreloadTakesStorageFromTheStorageThreadAndDrawsAsATextureMadeAtOnceAlsoBeforeItCame) {
    Display::Get().RequireContext();
    ASSERT_NE(Display::Get().Storage(), nullptr);
    auto* renderer = world.Child("Picture").Add<SpriteRenderer>();
    const auto atOnce = Quarters();
    atOnce->Handle();
    const Bitmap expected = ShowShrunk(*renderer, atOnce);

    const auto preloaded = Quarters();
    preloaded->Preload();
    RunFrames(3);
    EXPECT_TRUE(ShowShrunk(*renderer, preloaded).pixels == expected.pixels);
    // A drawing waits for storage that is still on its way.
    const auto slow = SlowToStore();
    const auto early = Quarters();
    slow->Preload();
    early->Preload();
    RunFrames();
    EXPECT_TRUE(ShowShrunk(*renderer, early).pixels == expected.pixels);
}

TEST_F(Render, StorageThatNobodyWantsAnyMoreIsNeverMadeOrIsFreedWhereItWasMade) {
    Display::Get().RequireContext();
    StorageThread& thread = *Display::Get().Storage();
    const auto newStorage = [] {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 4, 4);
        return name;
    };
    std::atomic<bool> madeUnwanted = false;
    {
        std::promise<void> held;
        thread.Ask([held = held.get_future().share()] { return held.wait(), 0u; });
        thread.Ask([&] { return madeUnwanted = true, 0u; })->Drop();
        held.set_value();
    }
    for (const bool dropped : {false, true}) {
        std::promise<void> begun;
        std::promise<void> asked;
        std::atomic<GLuint> made = 0;
        const auto order = thread.Ask([&] {
            begun.set_value();
            asked.get_future().wait();
            return made = newStorage();
        });
        begun.get_future().wait();
        const GLuint given = dropped ? order->Drop() : 0;
        asked.set_value();
        const GLuint handle = dropped ? given : order->Wait();
        // The thread has moved on once the next order is done.
        thread.Ask([] { return 0u; })->Wait();
        EXPECT_EQ(handle, dropped ? 0 : made.load());
        EXPECT_EQ(glIsTexture(made) == GL_TRUE, !dropped) << dropped;
        glDeleteTextures(1, &handle);
    }
    EXPECT_FALSE(madeUnwanted);
}

TEST_F(Render, ADroppedTextureIsFreedAtTheEndOfTheFrameAndNeverInTheNextContext) {
    // Sizes that no other test uses, too small for their storage to be kept for the next of their shape.
    const auto made = [](int width) { return Texture::CreateBlank(width, 20)->Handle(); };
    const GLuint first = made(21);
    // A drawing of the frame may still read it.
    EXPECT_TRUE(glIsTexture(first));
    RunFrames();
    EXPECT_FALSE(glIsTexture(first));

    // Many dropped together are freed over the frames that follow, oldest first and at least an eighth a frame.
    std::vector<GLuint> dropped;
    for (int width = 22; width < 72; ++width) dropped.push_back(made(width));
    const auto freed = [](std::span<const GLuint> names) {
        return std::ranges::none_of(names, [](GLuint name) { return glIsTexture(name) == GL_TRUE; });
    };
    EXPECT_TRUE(std::ranges::all_of(dropped, [](GLuint name) { return glIsTexture(name) == GL_TRUE; }));
    RunFrames();
    EXPECT_TRUE(freed(std::span(dropped).first(7)));
    RunFrames(static_cast<int>(dropped.size()));
    EXPECT_TRUE(freed(dropped));

    // The next context numbers its textures anew, so what the last left undeleted may be another's there.
    const GLuint left = made(21);
    RestartEngine();
    std::vector<std::shared_ptr<Texture>> held;
    while (held.empty() || held.back()->Handle() < left) held.push_back(Texture::CreateBlank(21, 20));
    RunFrames(2);
    for (const auto& texture : held) EXPECT_TRUE(glIsTexture(texture->Handle())) << texture->Handle();
}

TEST_F(Render, ATextureWhoseStorageWasOnItsWayWhenTheContextEndedDrawsInTheNextContext) {
    Display::Get().RequireContext();
    // Behind the storage of a slow one, that of the others has not begun when the context ends.
    auto slow = SlowToStore();
    const auto waiting = Quarters();
    auto dropped = Quarters();
    for (const auto& texture : {slow, waiting, dropped}) texture->Preload();
    RunFrames();
    dropped.reset();
    slow.reset();
    RestartEngine();

    Screen::Get().width = Screen::Get().height = 200;
    auto* screenCamera = Node::Root("Camera").Add<Camera>();
    screenCamera->isMain = true;
    screenCamera->orthographicSize = 100;
    auto* renderer = Node::Root("Picture").Add<SpriteRenderer>();
    // Drawn before any texture of the new context is made, whose names could be those of the old.
    const Bitmap shown = ShowShrunk(*renderer, waiting);
    EXPECT_TRUE(shown.pixels == ShowShrunk(*renderer, Quarters()).pixels);
}

TEST_F(Render, PackedPicturesKeepTheirOwnPixelsOnSheetsNoTallerThanTheTallestNeeds) {
    // Enough to fill more than one sheet, with the tallest picture that is packed and a wide one.
    constexpr int kLargestPacked = 640;
    std::map<std::string, Bytes> encoded;
    std::map<std::string, std::uint32_t> colors;
    const auto add = [&](int width, int height, std::uint32_t color) {
        const std::string name = Format("{}.png", encoded.size());
        Bitmap picture{width, height};
        for (int i = 0; i < width * height; ++i)
            picture.pixels.insert(picture.pixels.end(),
                                  {std::uint8_t(color >> 16), std::uint8_t(color >> 8), std::uint8_t(color), 255});
        encoded[name] = picture.EncodePng();
        colors[name] = color;
    };
    add(kLargestPacked, kLargestPacked, kRed);
    add(kLargestPacked, 40, kBlue);
    for (int i = 0; i < 30; ++i) add(300, 200, i % 2 ? kGreen : kBlue);
    const auto sprites = PackSprites(encoded);
    ASSERT_TRUE(sprites);

    // Margins of eight pixels above and below, and rounding to eight.
    constexpr int kMostMargins = 24;
    std::set<const Texture*> sheets;
    auto* renderer = world.Child("Item").Add<SpriteRenderer>();
    for (const auto& [name, sprite] : *sprites) {
        sheets.insert(sprite.texture.get());
        EXPECT_LE(sprite.texture->Height(), kLargestPacked + kMostMargins) << name;
        // At a quarter of its size, which reads a smaller level, where a neighbour would bleed in first.
        renderer->sprite = sprite;
        renderer->sprite.pixelsPerUnit = 4;
        const Bitmap picture = CaptureScreen();
        const Vec2 inside = sprite.PixelSize() / 8.0f - 2.0f;
        for (const Vec2 at : {Vec2(0), inside, -inside})
            EXPECT_EQ(At(picture, int(at.x), int(at.y)), colors[name]) << name << " at " << at.x << ", " << at.y;
    }
    EXPECT_GT(sheets.size(), 1u);
}

TEST_F(Render, SheetsPaintedInBandsWaitForTheirUploadAndDrawAsThosePaintedWholeUnlessAPictureIsDamaged) {
    // Rows of pictures of several heights, on more than one sheet, of colours that a premultiplication would change.
    std::map<std::string, Bytes> encoded;
    for (int i = 0; i < 60; ++i) {
        Bitmap picture{100 + 37 * (i % 7), 60 + 41 * (i % 5)};
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                picture.pixels.insert(picture.pixels.end(), {std::uint8_t(x + i), std::uint8_t(y), std::uint8_t(i * 6),
                                                             std::uint8_t(x % 3 ? 255 : 100 + y % 100)});
        encoded[Format("{}.png", i)] = picture.EncodePng();
    }
    const auto whole = PackSprites(encoded);
    const auto inBands = PackSprites(encoded, true);
    ASSERT_TRUE(whole && inBands);
    RunFrames();
    const Sprite first = inBands->begin()->second;
    EXPECT_FALSE(first.texture->Read().IsDone());

    Square(world, kGreen, 0);
    auto* renderer = world.Child("Item").Add<SpriteRenderer>();
    renderer->sortingOrder = 1;
    const auto draw = [&](const Sprite& sprite, float pixelsPerUnit) {
        renderer->sprite = sprite;
        renderer->sprite.pixelsPerUnit = pixelsPerUnit;
        return CaptureScreen().pixels;
    };
    std::set<const Texture*> sheets;
    for (const auto& [name, sprite] : *inBands) {
        sheets.insert(sprite.texture.get());
        for (const float pixelsPerUnit : {1.0f, 4.0f})
            EXPECT_EQ(draw(sprite, pixelsPerUnit), draw(whole->at(name), pixelsPerUnit))
                << name << " " << pixelsPerUnit;
    }
    EXPECT_GT(sheets.size(), 1u);
    RunFrames();
    EXPECT_TRUE(first.texture->Read().Get());

    // Only a damaged header is known at once; a sheet whose picture is damaged further on stays transparent.
    Bytes& cut = encoded.begin()->second;
    cut.resize(cut.size() / 2);
    EXPECT_FALSE(PackSprites(encoded));
    const auto damaged = PackSprites(encoded, true);
    ASSERT_TRUE(damaged);
    const Sprite blank = damaged->begin()->second;
    EXPECT_EQ(draw(blank, 1), draw(Sprite::Whole(Texture::CreateBlank(8, 8)), 1));
    RunFrames();
    EXPECT_FALSE(blank.texture->Read().Get());
}

TEST_F(Render, OnlyOpaqueBandsThatHideEveryRowSpareTheClearingOfTheLastPicture) {
    // Bands as wide as the screen and as large as its pictures, which are worth hiding what lies behind them.
    constexpr int kScreen = 600;
    Screen::Get().width = Screen::Get().height = kScreen;
    camera->orthographicSize = kScreen / 2.0f;
    const auto band = [&](std::uint32_t color, float y) {
        auto* renderer = world.Child("Band").At(0, y).Add<SpriteRenderer>();
        renderer->sprite = Sprite::Whole(Texture::Create({2, 1, Bytes(8, 255)}), 1.0f / (kScreen / 2));
        renderer->color = Color::Hex(color);
        return renderer;
    };
    band(kRed, kScreen / 4.0f);
    SpriteRenderer* lower = band(kGreen, -kScreen / 4.0f);
    const Bitmap covered = CaptureScreen();
    EXPECT_EQ(At(covered, 0, 100), kRed);
    EXPECT_EQ(At(covered, 0, 0), kGreen);

    // A row between the bands shows the background, not the last picture.
    lower->Object()->SetLocalPosition({0, -kScreen / 4.0f - 1});
    const Bitmap parted = CaptureScreen();
    EXPECT_EQ(At(parted, 0, 0), kBlack);
    EXPECT_EQ(At(parted, 0, -100), kGreen);

    lower->SetEnabled(false);
    EXPECT_EQ(At(CaptureScreen(), 0, -100), kBlack);
}

TEST_F(Render, PlainShapesStackedExactlyAreFilledOnceInTheirStackedColour) {
    // Two veils of half-transparent blue over red, as each drawn over the other would leave them.
    Square(world, kRed, 0);
    const Node veil = NewCanvas(1).Child("Veil").Stretch().Fill(Color(0, 0, 1, 0.5f));
    veil.Child("Deeper").Stretch().Fill(Color(0, 0, 1, 0.5f));
    const Bitmap screen = CaptureScreen();
    const std::uint8_t* pixel = screen.At(100, 100);
    EXPECT_NEAR(pixel[0], 255 / 4.0, 1);
    EXPECT_NEAR(pixel[2], 255 * 3 / 4.0, 1);

    // Only shapes without a picture that cover the same pixels fold into one.
    const auto texture = Texture::Create({2, 1, Bytes(8, 255)});
    const Rect square{Vec2(0), Vec2(10)};
    const std::tuple<Rect, std::shared_ptr<Texture>, std::size_t> cases[] = {
        {square, nullptr, 6}, {{Vec2(1), Vec2(11)}, nullptr, 12}, {square, texture, 12}};
    for (const auto& [upper, picture, vertices] : cases) {
        DrawList list;
        list.area = list.scissor = {Vec2(0), Vec2(100)};
        list.AddQuad(square, picture, square, Color(1, 0, 0, 0.5f));
        list.AddQuad(upper, picture, square, Color(0, 0, 1, 0.5f));
        ASSERT_EQ(list.Batches().size(), 1u);
        EXPECT_EQ(list.Batches().front().vertices.size(), vertices) << upper.min.x << (picture ? " textured" : "");
    }
}

TEST_F(Render, ShapesWhollyInsideALaterOpaquePictureAreNotFilled) {
    // A cover large enough to be worth hiding what lies behind it, but narrower than the area.
    const Rect cover{Vec2(100), Vec2(700)};
    const Rect outside{Vec2(800), Vec2(900)};
    const auto opaque = Texture::Create({2, 1, Bytes(8, 255)});
    const auto seeThrough = Texture::Create({2, 1, {255, 255, 255, 255, 0, 0, 0, 0}});
    const std::tuple<Rect, std::shared_ptr<Texture>, Color, bool> cases[] = {
        {{Vec2(200), Vec2(300)}, opaque, Color::White(), true},
        {cover, opaque, Color::White(), true},
        // Partly outside, or behind a cover that lets it show through.
        {{Vec2(99.5f), Vec2(300)}, opaque, Color::White(), false},
        {{Vec2(200), Vec2(300)}, seeThrough, Color::White(), false},
        {{Vec2(200), Vec2(300)}, opaque, Color(1, 1, 1, 0.99f), false},
    };
    for (const auto& [under, picture, tint, hidden] : cases) {
        DrawList list;
        list.area = list.scissor = {Vec2(0), Vec2(1000)};
        list.AddQuad(under, nullptr, {}, Color::Hex(kRed));
        list.AddQuad(outside, nullptr, {}, Color::Hex(kRed));
        list.AddQuad(cover, picture, {Vec2(0), Vec2(2, 1)}, tint);
        ASSERT_EQ(list.Batches().size(), 2u);
        // The shape beside it keeps its own corners in the batch that they shared.
        const auto& kept = list.Batches().front().vertices;
        ASSERT_EQ(kept.size(), hidden ? 6u : 12u) << under.min.x << " " << tint.a;
        EXPECT_EQ(kept.front().position, hidden ? outside.min : under.min);
    }
}

TEST_F(Render, AQuadPartlyUnderALaterOpaquePictureIsFilledOnlyWhereItShows) {
    const Rect cover{{300, 0}, {900, 1000}};
    const auto opaque = Texture::Create({2, 1, Bytes(8, 255)});
    const auto picture = Texture::Create({4, 1, Bytes(16, 255)});
    // A side as long as the cover's is cut at its edge; one that the cover leaves partly open is not.
    for (const auto& [under, keptRight] :
         {std::pair{Rect{{100, 200}, {500, 400}}, 300.0f}, std::pair{Rect{{100, 200}, {500, 1100}}, 500.0f}}) {
        DrawList list;
        list.area = list.scissor = {Vec2(0), Vec2(1000)};
        list.AddQuad(under, picture, {Vec2(0), Vec2(4, 1)}, Color::White());
        list.AddQuad(cover, opaque, {Vec2(0), Vec2(2, 1)}, Color::White());
        ASSERT_EQ(list.Batches().size(), 2u);
        const auto& kept = list.Batches().front();
        EXPECT_EQ(kept.shapes.front().bounds.max.x, keptRight);
        for (const auto& vertex : kept.vertices) {
            // The picture stays where it was: its part that still shows is read as before.
            EXPECT_FLOAT_EQ(vertex.uv.x, (vertex.position.x - under.min.x) / under.Width()) << keptRight;
            EXPECT_GE(vertex.position.x, under.min.x);
            EXPECT_LE(vertex.position.x, keptRight);
        }
    }
}

TEST_F(Render, APlainQuadAroundALaterOpaquePanelIsFilledOnlyAroundItAndLooksTheSame) {
    // A veil over the whole screen and a panel within it, as a popup stands over the page that it dims.
    constexpr int kScreen = 800;
    const Rect area{Vec2(0), Vec2(kScreen)};
    const auto filled = [](const DrawList::Batch& batch) {
        float pixels = 0;
        for (const auto& shape : batch.shapes) pixels += shape.bounds.Width() * shape.bounds.Height();
        return pixels;
    };
    // The veil keeps every pixel but those wholly under the panel; a panel too small to be worth it, or one that lets
    // the veil show through, cuts nothing. A picture is not cut either, as its pixels are read from where they lie.
    const auto opaque = Texture::Create({2, 1, Bytes(8, 255)});
    const struct {
        Rect panel;
        Color tint;
        bool pictureUnder;
        float kept;
    } cases[] = {
        {{{100.4f, 150.5f}, {700.6f, 649.5f}}, Color::White(), false, 640'000 - 599 * 498},
        {{{100, 100}, {700, 700}}, Color::White(), false, 640'000 - 600 * 600},
        {{{-50, 100}, {650, 700}}, Color::White(), false, 640'000 - 650 * 600},
        {{{300, 300}, {500, 500}}, Color::White(), false, 640'000},
        {{{100, 100}, {700, 700}}, Color(1, 1, 1, 0.99f), false, 640'000},
        {{{100, 100}, {700, 700}}, Color::White(), true, 640'000},
    };
    for (const auto& [panel, tint, pictureUnder, kept] : cases) {
        DrawList list;
        list.area = list.scissor = area;
        list.AddQuad(area, pictureUnder ? opaque : nullptr, {Vec2(0), Vec2(2, 1)}, Color(0, 0, 0, 0.5f));
        list.AddQuad(panel, opaque, {Vec2(0), Vec2(2, 1)}, tint);
        ASSERT_EQ(list.Batches().size(), 2u);
        EXPECT_FLOAT_EQ(filled(list.Batches().front()), kept) << panel.min.x << " " << tint.a << " " << pictureUnder;
    }

    // On the screen, every pixel that the panel leaves shows as it does without the panel.
    Screen::Get().width = Screen::Get().height = kScreen;
    camera->orthographicSize = kScreen / 2.0f;
    const Node canvas = NewCanvas(1);
    canvas.Get<Canvas>()->referenceResolution = Vec2(kScreen);
    canvas.Get<Canvas>()->Fit();
    canvas.Child("Page").Stretch().Fill(Color::Hex(kRed));
    canvas.Child("Veil").Stretch().Fill(Color(0, 0, 1, 0.5f));
    const Node panel = canvas.Child("Panel").At(10.3f, -20.6f).Size(600.6f, 500.3f).Fill(Color::Hex(kGreen));
    const Bitmap shown = CaptureScreen();
    panel->SetActive(false);
    const Bitmap bare = CaptureScreen();
    const Rect under = Rect::Around(Vec2(kScreen / 2.0f + 10.3f, kScreen / 2.0f + 20.6f), Vec2(600.6f, 500.3f));
    int left = 0;
    for (int y = 0; y < kScreen; ++y) {
        for (int x = 0; x < kScreen; ++x) {
            const Vec2 centre(x + 0.5f, y + 0.5f);
            if (under.Contains(centre)) {
                ASSERT_EQ(At(shown, x - kScreen / 2, kScreen / 2 - y), kGreen) << x << ", " << y;
                continue;
            }
            ++left;
            ASSERT_EQ(std::memcmp(shown.At(x, y), bare.At(x, y), 4), 0) << x << ", " << y;
        }
    }
    EXPECT_GT(left, 300'000);
}

TEST_F(Render, ALargePlateFillsItsMiddleAndTheInsidesOfLargeEdgesInPlainInOneDrawCallAndLooksTheSame) {
    constexpr int kScreen = 800;
    Screen::Get().width = Screen::Get().height = kScreen;
    camera->orthographicSize = kScreen / 2.0f;
    const Node canvas = NewCanvas(1);
    canvas.Get<Canvas>()->referenceResolution = Vec2(kScreen);
    canvas.Get<Canvas>()->Fit();
    auto* plate = canvas.Child("Plate").Size(760, 700).Rounded(64, Color::Hex(kRed)).Get<Image>();
    ASSERT_TRUE(plate->sprite.centre);
    ASSERT_GT(plate->sprite.plainEdges.top, 0);
    const auto filled = [](const DrawList::Batch& batch) {
        float area = 0;
        for (const auto& shape : batch.shapes) area += shape.bounds.Width() * shape.bounds.Height();
        return area;
    };
    // Only a middle worth a draw call of its own leaves the picture's batch, and only edges large enough join it. The
    // picture keeps the corners and the rims along the edges alone.
    const struct {
        float width, height;
        std::size_t batches;
        bool plainEdges;
    } cases[] = {{760, 700, 2, true}, {640, 640, 2, false}, {400, 400, 1, false}};
    for (const auto& [width, height, batches, plainEdges] : cases) {
        DrawList list;
        list.area = list.scissor = {Vec2(0), Vec2(kScreen)};
        plate->Draw(list, {Vec2(0), Vec2(width, height)});
        ASSERT_EQ(list.Batches().size(), batches) << width << " x " << height;
        const auto& picture =
            *std::ranges::find_if(list.Batches(), [](const auto& batch) { return batch.material.texture != nullptr; });
        const float edges = width * height - (width - 128) * (height - 128);
        EXPECT_EQ(filled(picture) < edges / 3, plainEdges) << width << " x " << height;
        if (batches == 2) EXPECT_TRUE(list.Batches().back().material.opaque);
    }
    const Bitmap plain = CaptureScreen();
    plate->sprite.plainEdges = {};
    const Bitmap plainMiddle = CaptureScreen();
    plate->sprite.centre.reset();
    EXPECT_EQ(plainMiddle.pixels, plain.pixels);
    EXPECT_EQ(CaptureScreen().pixels, plainMiddle.pixels);
}

TEST_F(Render, APictureThatAClipCutsKeepsItsPixelsAndSharesADrawCallWithWholeOnes) {
    // Four colours, so that the picture is no plain fill.
    const auto texture = Texture::Create({2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}});
    // Its edges fall between pixel centres, at fractions that round one way: 80.0 to 120.6 and 84.8 to 115.2.
    const Node clip = NewCanvas(0).Child("Clip").At(0.3f, 0).Size(40.6f, 30.4f).Clip();
    clip.Child("Picture").Size(80, 80).Add<Image>()->sprite = Sprite::Whole(texture, 1);
    clip->RequireComponent<ClipMask>()->SetEnabled(false);
    const Bitmap whole = CaptureScreen();
    clip->RequireComponent<ClipMask>()->SetEnabled(true);
    const Bitmap cut = CaptureScreen();
    int kept = 0;
    for (int y = 0; y < cut.height; ++y) {
        for (int x = 0; x < cut.width; ++x) {
            const bool inside = x >= 80 && x < 121 && y >= 85 && y < 115;
            kept += inside;
            for (int channel = 0; channel < 3; ++channel) {
                ASSERT_NEAR(cut.At(x, y)[channel], inside ? whole.At(x, y)[channel] : 0, 1) << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(kept, 41 * 30);

    // In a list, the cut quad joins the whole one after it, since it no longer needs the scissor.
    DrawList list;
    list.area = {Vec2(0), Vec2(200)};
    list.scissor = {{80, 84.8f}, {120.6f, 115.2f}};
    list.AddQuad({Vec2(0), Vec2(200)}, texture, {Vec2(0), Vec2(2)}, Color::White());
    list.scissor = list.area;
    list.AddQuad({Vec2(150), Vec2(160)}, texture, {Vec2(0), Vec2(2)}, Color::White());
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches().front().vertices.front().position, Vec2(80, 85));
}

TEST_F(Render, APictureOfOnePixelIsFilledInWithoutItsTextureUntilItIsWritten) {
    const auto pixel = Texture::Create({1, 1, {255, 0, 0, 255}});
    const Rect square{Vec2(0), Vec2(10)};
    DrawList list;
    list.area = list.scissor = {Vec2(0), Vec2(100)};
    list.AddQuad(square, pixel, {Vec2(0), Vec2(1)}, Color(1, 1, 1, 0.5f));
    pixel->Write(0, 0, {1, 1, {0, 0, 255, 255}});
    list.AddQuad(square, pixel, {Vec2(0), Vec2(1)}, Color::White());
    ASSERT_EQ(list.Batches().size(), 2u);
    EXPECT_EQ(list.Batches()[0].material.texture, nullptr);
    EXPECT_EQ(list.Batches()[0].vertices.front().color, (std::array<std::uint8_t, 4>{128, 0, 0, 128}));
    EXPECT_EQ(list.Batches()[1].material.texture, pixel);
}

TEST_F(Render, TheColourCorrectionMixesChannels) {
    Square(world, kRed, 0);
    camera->colorCorrection = ColorMatrix{0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(At(CaptureScreen(), 0, 0), kGreen);
}

// Direction marks nested past the deepest level that the direction rules honour take no effect by those rules: a text
// full of them lays out, with a caret at each byte, and the shaper does not fail on it.
TEST_F(Render, DirectionMarksNestedPastTheDeepestLevelLayOutWithACaretAtEachByte) {
    const auto times = [](std::string_view part, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += part;
        return text;
    };
    const std::string lre = "\u202A", rle = "\u202B", pdf = "\u202C", lro = "\u202D", rlo = "\u202E";
    const std::string lri = "\u2066", rli = "\u2067", fsi = "\u2068", pdi = "\u2069";
    // Reduced from a text that a remote value carried.
    const std::string reduced =
        "\u2003 \u2067 \u180E \u202D \u202A \u200D \uFEFF \u034F\n\u202B\u2003 \u2067 \u066A\u0665\u0660 \u200C "
        "\u202E \u2028 \u202C \u200F \t \u2069 \u2067 \u202C                          \u200B \u200C \u3000 \u202E"
        " \u202D \u202B \u2003 \u00AD \u202A \u200E \u202C \u200C \u034F \u066A\u0665\u0660 \u034F $20 2024-01-02"
        " \u180E \u200F \u2067 \u2069 \u2060 \u200C \u202E \u200C \u202A \u0661\u0662\u066B\u0665 \u00AD \u2194"
        "\uFE0F \t \u2060 $20 \u180E \u06F1\u06F2\u06F3 \u200B \t \u2066 \u200D \u202C \u200B \u202D \u2066 "
        "\u2060 \u2028 \u202B \u066A\u0665\u0660 \u034F 5\u00B0 \u00A0 \u2068 \u06F1\u06F2\u06F3 \u3000 3.14 "
        "\u00A0 \u2028 \u20AC3 \u202D \u2069 \U0001F468\u200D\U0001F469\u200D\U0001F467 \u2068 \u061C \u200B "
        "\u202A \u00AD \u2066 \u180E \u00A0 \u200F +5 \u202C \u2066 \u202A \u00AD \u2028 \uFEFF \u200F \u2066 "
        "\u202B \u0663\u0664\u0665 \u0663\u0664\u0665 \u00AD \u061C \u200E \u202B \u034F \u2028 \u2003 \t \u202A "
        "\u06F1\u06F2\u06F3 3.14 \u2068 2024-01-02 \u06F1\u06F2\u06F3 \u034F \u200F \u2060 \u00A0 \t \u2066 "
        "\u2003 \t \uFEFF \u2068 \u200E \u202C \u202C \uFEFF 1:30 \u200D \u0663\u0664\u0665 \t \u200E \u2068 "
        "\u200F \u202E \u061C \u3000 \u00A0 \u200D \u2068 \u00AD -2 \u034F \u200C    \u3000 \u200B \u2066 3.14 "
        "\u00AD \u00AD \uFEFF \u2066 \u202D \u202E \u202A \uFEFF \u2068 \u061C     5\u00B0 \u06F1\u06F2\u06F3 "
        "\u2060 \u00A0 \u00A0 \u200E \u2060 \u202F \u2060 \u202D \u066A\u0665\u0660 \u066A\u0665\u0660 \u180E "
        "\u00AD \t \u00A0 \u202C \u202B \u200D -02 \uFEFF \u200E \u061C 5\u00B0 \u200E \u22127 +5 \u202B \u202F 2"
        "024-01-02 \uFEFF \u200C \u2060 \u061C \u200E 1,000 \u3000 \u2060 \u2003 \u00A0 \u2060 \u0661\u0662\u066B"
        "\u0665 \u202D \u202B \u202D \u034F \u200C \u00A0 \u00AD \u3000 \u034F \u180E \u2069 \u2068 \u202C \u2068"
        " \u202B \u2067 \u00AD \u200B \u034F \u202A \u200F \u202C \u202A \u0663\u0664\u0665 \uFEFF 5\u00B0 \u2066"
        " \u00AD \u202E \u2067 \u2028 \u202D \u202D \U0001F44D\U0001F3FD \u2067 \u2066 \u202D \u200E \u22127 "
        "\u00A0 \u200B \u00AD \u202B                                   50% 3.14 \u00A0 \u2069 $20 \u06F1\u06F2"
        "\u06F3 \u22127 123 \u2003 \u2003 \u2066 \u20AC3 \u2066 \u200F \u200C 123 \u200C                         "
        "        \u00AD \u202B \u034F \u00A9\uFE0F \u2003 \u200F \u2067 \u2069 \u2003 #7 \u034F 1:30 5\u00B0 "
        "\u3000 \u200D \u2068 +5 \u22127 \u2067 \u200D                                  \u202C \u200E \u202D     "
        "        \uFEFF \u200D \u2069 \u202B \u200B \u2068 \u202A \u2764\uFE0E \u00AD \u180E \u2066 \u200F \u200C"
        " \t \u061C \u202A \u200D \u2028 \u202F \u200E \u202A \t 5\u00B0 \u202E \u202C \u202B 5\u00B0 \u202C 2024"
        "-01-02 \U0001F1E9\U0001F1EA\U0001F1EF\U0001F1F5 \u00AD 50% \u2066 \u061C \u202C            \u2764\uFE0E "
        "\u202E \u2028 #7 \u202B \u202C \u0661\u0662\u066B\u0665 \u202B \u2028 \u2060 \uFEFF \u061C \u202F \u200B"
        " \u06F1\u06F2\u06F3 \u034F \u034F \u231A \u2003 \u202A \u202D \u202F \u2067 \u200C \u202C #7 \u202A #7 "
        "\u2068 123 1,000 \uFEFF \u2066 \u202E \u202E 50% \t \uFEFF \u200F \u2068 \u034F \u202C \u202C \u202E "
        "\u20AC3 \u00AD \u2066 \u00A0 5\U0001F3F3\uFE0F\u200D\U0001F308 \u200F \u180E \u200D \u2066 \u202D \u061C"
        " \u202F \uFEFF \u2066 \u061C \u180E \u202F \u200C \u2764\uFE0F \u00AD \u200F \u202F \u06F1\u06F2\u06F3 "
        "\u202F \t \u3000 10/20 \u034F \u2069 \u2067 \t \u00A0 \t \u200F 1:30 \u200B \u034F \u202D \u066A\u0665"
        "\u0660 \u3000 \u034F \u180E \u200F 123 \u2003 \u2068 \u2060 \u2066 \u2060 \u034F \u200D \u2066 \u180E "
        "\u2066 \u180E \u2069 \u200F \uFEFF \u061C \t \u200B \u200C \u061C    \u180E \u2066     \u202A \uFEFF "
        "\u200D \u061C 1,000 \u202E \u00A0 \u2003 \u061C \u2069 \u202A \u061C \u3000 \u2067 \u2068 \u200F 50% "
        "\u2060 \u180E \u00A0 \u200C \u034F \u231A \u200B 3.14 5\u00B0 \u3000 \u202E \u200F \u200F \uFEFF \u2060 "
        "\uFEFF \u202B \u3000 \u1019\u103C\u1014\u103A\u1019\u102C \u2028 \t 3.14 \u00AD +5 \u20AC3      \u202A "
        "\u202B \u3000 \u202F \u202B \u200C \u061C \u180E 1:30 \u200F 1,000 2024-01-02 \u202E \u00AD \u034F "
        "\u3000 \u2060 \u2028 \u202B \uFEFF 1:30 \u2068 \u2060 \u00AD \u202E                  \u2003 \u180E "
        "\u231A \u2003 \u202A \u00AD \u200F \u2003 \u00AD \u202B \t 2024-01-02 \u180E \u202B \u202F 5\u00B0 "
        "\u202B \u202C \u202A -2 \u263A\uFE0F \u2028 \u00AD \u200B -2 \u2003 \u200D \u202D \u200B \u2066 \uFEFF "
        "\u200B \u034F \u22127 \u200E \u066A\u0665\u0660 1,000 \uFEFF \u00A0                                 "
        "\u200B #7 \u00A0 \u066A\u0665\u0660 5\u00B0 \u20AC3 \u3000 \u202F \u3000 \u202D \u00AD \u00A0 \u202B 1,0"
        "00 \u2060 \u200F \u200D \u3000 \u202D \u200D \u2067 \u202F \u3000 \u200B 3.14 \u0663\u0664\u0665 \u2067 "
        "\u202A 123 \u2067 \uFEFF 5\u00B0 \u2028 \u200F \u200F \u2028 123 \u202C \u2067 \uFEFF \u200F \u0663"
        "\u0664\u0665 \u200B \u0663\u0664\u0665                                \u00AD \u202D \u202A \u20AC3 "
        "\u202C \u2066 \u202D \u2068 \u0663\u0664\u0665 \u2067 \u202F \u202F 50% \t \u2069 \u200B \u2069 +5 \t "
        "\u2069 \u2069 \u202B \u200F \u2067 \u20AC3 \u180E \u202B \u202F \u034F \u034F \u00A0 \u00A0 $20 \u202B "
        "\u2068 \u200C \u2028 \u2067 \U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F      "
        "     123 \u2068 \u200B \u2003 \u2060 \u202F 1,000 \u2067 \u2060 \U0001F3F3\uFE0F\u200D\U0001F308 \u200D "
        "\u202F \u22127 \u202F \u2069 \u200D \u200D  2024-01-02 -2 2024-01-02 \u200B \u2067 \u200E \u2003 10/20 "
        "\u202D \u202B \u2003";
    struct Case {
        const char* name;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"embeddings 200 deep", times(rle, 200) + "abc " + times(pdf, 200)},
        {"isolates 300 deep", times(rli + "a ", 300) + times(pdi, 300)},
        {"isolates past the depth close embeddings",
         times(rle + "a", 130) + times(lri + "b" + pdf, 130) + times(pdi, 130)},
        {"every mark in turn, 760 deep", times(lre + rle + lro + rlo + lri + rli + fsi + pdf + "a " + pdi, 760)},
        {"the reduced text", reduced},
    };
    for (const Case& test : cases) {
        const TextLayout layout(test.text, {}, Vec2(497.272f, 0));
        EXPECT_GT(layout.Size().y, 0) << test.name;
        for (std::size_t at = 0; at <= test.text.size(); ++at) {
            const Vec2 caret = layout.CaretAt(at);
            ASSERT_TRUE(std::isfinite(caret.x) && std::isfinite(caret.y)) << test.name << " at " << at;
        }
    }
}

TEST_F(Render, AShortTextWithMoreRowsOfBreaksInsideClustersThanALongOneHoldsLaysOut) {
    // Skin tones on no emoji, two by two, between joiners and men: with 64 rows of places to break inside a cluster
    // held and those after left to break, the shaper failed at that width. A short text holds them all, and no line
    // begins at a tone.
    const std::string rows =
        "TTZTMTTZTTMTTZTTMTTMTTMTTZTTZTTZTTMTTMTTZTTZTTMTTMTTZTTMTTMTTMTTZTTZTTZTTZTTZTTZTTZTTZTTZTTMTTZ"
        "TTZTTZTTZTTZTTMTTMTTZTTMTTZTTZTTZTTMTTMTTMTTZTTZTTZTTZTTMTTMTTZTTZTTZTTZTTZZTTZTTMTTZTTZTTZ"
        "TTTZTTZTTZM";
    std::string text;
    for (const char row : rows) text += row == 'T' ? "\U0001F3FD" : row == 'Z' ? "\u200D" : "\U0001F468";
    const TextLayout layout(
        text, {.family = "Noto Sans", .weight = FontWeight::Regular, .size = 30, .align = TextAlign::Left},
        Vec2(379, 0));
    EXPECT_TRUE(layout.Size().x <= 379 || layout.Overflows());
    for (const std::size_t start : layout.LineStarts())
        EXPECT_FALSE(start > 0 && std::string_view(text).substr(start).starts_with("\U0001F3FD")) << start;
}

TEST_F(Render, ALongTextOfMoreBreaksInsideClustersThanABlockCanHoldLaysOut) {
    // 8 KB of skin tones, joiners and men in one paragraph: held as far as a block may afford, the rows after were
    // left to break and the shaper failed at each of these widths. None is held there, and its lines break only where
    // the rules let a line break, never between letters alone.
    const std::vector<std::string> pieces = {
        "\U0001F3FD\U0001F3FD\u200D", "\U0001F3FD\U0001F3FD", "\U0001F3FD", "\u200D", "\U0001F468",
        "\u200D\U0001F468",           "\U0001F3FD\u200D"};
    for (const unsigned seed : {3u, 4u}) {
        std::mt19937 random(seed);
        std::string text;
        while (text.size() < 8000) text += pieces[random() % pieces.size()];
        const auto width = static_cast<float>(100 + random() % 300);
        const TextLayout layout(
            text, {.family = "Noto Sans", .weight = FontWeight::Regular, .size = 30, .align = TextAlign::Left},
            Vec2(width, 0));
        EXPECT_TRUE(layout.Size().x <= width || layout.Overflows()) << seed;
        EXPECT_GT(layout.LineStarts().size(), 100u) << seed;
    }
}

TEST_F(Render, DirectionMarksNestDeepAgainInEachParagraph) {
    // Past a paragraph's end, in each of the forms that end one for the shaper, a mark nests from the paragraph's own
    // level again, however deep the paragraph before it went: the override after it reverses its letters.
    std::string deep;
    for (int i = 0; i < 130; ++i) deep += "\u202A";
    for (const std::string end : {"\n", "\r", "\r\n", "\u2029"}) {
        const std::string text = deep + "x" + end + "\u202E" + "abc";
        const TextLayout layout(text, {}, Vec2(500, 0));
        const std::size_t a = text.find("abc");
        EXPECT_GT(layout.CaretAt(a).x, layout.CaretAt(a + 2).x) << testing::PrintToString(end);
    }
}

TEST_F(Render, LineBreaksInsideClustersLayOutAndDrawInNarrowBoxes) {
    // Where the line breaking rules let a line break inside a cluster, and a line must break inside a word at a narrow
    // width, the shaper failed on each: a skin tone after a letter, a mark, another tone, a symbol that is no emoji or
    // a flag letter, then a joiner, a combining grapheme joiner or non-joiners before an emoji or a flag; such a tone
    // in a cluster past the letters that the shaper is handed; a space with a joiner, a tag or a keycap on it; more
    // letters with tones than a block holds apart one tone at a time; rows of tones held together across a mark after
    // which the shaper lets a line break again, as after a hyphen.
    std::string tones = "a";
    for (int i = 0; i < 40; ++i) tones += "\U0001F3FD";
    std::string toned;
    for (int i = 0; i < 25; ++i) toned += "a\U0001F3FD\U0001F3FD\U0001F3FD";
    const std::vector<std::string> texts = {
        "\U0001F3FB\uFE0F\U0001F3FD\u200D\U0001F467",
        "a\U0001F3FD\u200D\U0001F467",
        "\u00A9\U0001F3FD\u200D\U0001F467",
        "a\u0301\U0001F3FD\uFE0F\u200D\u200D\u2764",
        "a\U0001F3FD\u200D\U0001F1E6\U0001F1E8",
        "a\U0001F3FD\u034F\U0001F467",
        "\U0001F1E6\U0001F3FD\u200C\u200C\U0001F1E6\U0001F1E8",
        tones + "\u034F\U0001F467",
        "\u0E01\u0600 \u200Da",
        " \U000E007F \u20E3\u0308\u200C\u2060\u0E01\u093E",
        toned,
        "a\U0001F3FD\u05A0\U0001F3FD\u200D\U0001F3FD\u05A0\U0001F3FD",
    };
    // Such a cluster is never parted by a line: no line begins at a tone or at what a space holds.
    const auto inside = [](const std::string& text, std::size_t at) {
        return at > 0 && (std::string_view(text).substr(at).starts_with("\xF0\x9F\x8F") || text[at - 1] == ' ');
    };
    for (const std::string& text : texts) {
        for (const float width : {1.0f, 18.0f, 50.0f, 70.0f, 100.0f}) {
            const TextLayout layout(text, {.size = 48}, Vec2(width, 0));
            EXPECT_TRUE(layout.Size().x <= width || layout.Overflows()) << text << " in " << width;
            for (const std::size_t start : layout.LineStarts())
                EXPECT_FALSE(inside(text, start)) << text << " at " << start;
        }
    }
    // Between two such clusters, lines still break between the words.
    EXPECT_FALSE(TextLayout("a\U0001F3FD find the old lamp b\U0001F3FD", {.size = 48}, Vec2(200, 0)).Overflows());
    auto* label = NewCanvas(0).Child("Text").Size(50, 200).Text(texts[1], {.size = 48}, Color::White()).Get<Label>();
    EXPECT_GT(Ink(CaptureScreen(), -100, 100), 0);
    for (const std::string& text : texts) {
        label->text = text;
        CaptureScreen();
    }
}

TEST_F(Render, ArabicIsJoinedAndRunsRightToLeftAndNoScriptLacksGlyphs) {
    for (const char* text : {"探し物を見つけよう", "숨은 그림", "مستوى", "Уровень", "Ğğİş"}) {
        EXPECT_EQ(TextLayout(text, {}, Vec2(0)).MissingGlyphs(), 0) << text;
    }
    const auto width = [](const char* text) { return TextLayout(text, {}, Vec2(0)).Size().x; };
    EXPECT_LT(width("ببب"), 2.2f * width("ب"));

    // The first word is the heavy one.
    auto* label = NewCanvas(0)
                      .Child("Text")
                      .Size(200, 100)
                      .Text("ظ     ا", {.size = 60, .wrap = false}, Color::White())
                      .Get<Label>();
    const Bitmap arabic = CaptureScreen();
    EXPECT_GT(Ink(arabic, 0, 100), 2 * Ink(arabic, -100, 0));
    label->text = "鬱 一";
    const Bitmap japanese = CaptureScreen();
    EXPECT_GT(Ink(japanese, -100, 0), 3 * Ink(japanese, 0, 100));
}

TEST_F(Render, TextShrinksToFitAndFindsItsLinks) {
    const Node node = NewCanvas(0).Child("Text").Size(180, 40);
    auto* label = node.Text("Donaudampfschiff", {.size = 60}, Color::White()).Get<Label>();
    EXPECT_TRUE(label->Overflows());
    label->style.minSize = 10;
    EXPECT_FALSE(label->Overflows());
    label->text = "<b>plain</b> <link=\"there\">linked</link>";
    EXPECT_EQ(label->LinkAt({140, 100}), "there");
    EXPECT_EQ(label->LinkAt({60, 100}), std::nullopt);
}

TEST_F(Render, AShrinkingTextTakesTheLargestSizeThatFits) {
    struct Case {
        const char* name;
        std::string text;
        Vec2 box;
    };
    const Case cases[] = {
        {"fits at once", "Play", {300, 80}},
        {"one word", "Donaudampfschiffahrt", {300, 80}},
        {"wrapped", "Find every item that hides in the old market before the lamps go out", {420, 160}},
        {"Arabic", "ابحث عن كل الأشياء المخفية في السوق القديم قبل أن تنطفئ المصابيح", {420, 160}},
        {"Japanese", "古い市場に隠れているものを、明かりが消える前にすべて見つけよう", {420, 160}},
        {"never fits", "Donaudampfschiffahrtsgesellschaftskapitän", {100, 30}},
    };
    for (const Case& test : cases) {
        const TextStyle style{.size = 60, .minSize = 12};
        const TextLayout shrunk(test.text, style, test.box);
        // Tried one size after the other, from the largest.
        std::optional<TextLayout> largest;
        std::size_t tried = 0;
        for (float size = style.size;; size = std::max(std::floor(size * 0.94f), style.minSize)) {
            ++tried;
            largest.emplace(test.text, TextStyle{.size = size}, test.box);
            if (!largest->Overflows() || size <= style.minSize) break;
        }
        EXPECT_EQ(shrunk.Size(), largest->Size()) << test.name;
        EXPECT_EQ(shrunk.Overflows(), largest->Overflows()) << test.name;
        for (std::size_t offset = 0; offset <= test.text.size(); ++offset)
            EXPECT_EQ(shrunk.CaretAt(offset), largest->CaretAt(offset)) << test.name << " " << offset;
        // One layout for each size tried, and one more where the text is broken inside words or cut off.
        EXPECT_LE(shrunk.ShapedBytes(), (tried + 1) * test.text.size()) << test.name;
    }
}

TEST_F(Render, ATextTooLongForItsBoxIsShapedOnlyAsFarAsTheBoxShowsAndStaysInside) {
    struct Case {
        const char* name;
        std::string text;
    };
    std::string lines;
    for (int line = 0; line < 7'500; ++line) lines += Format("  \"k{:04}\": {},\n", line, line % 7);
    const Case cases[] = {{"one word of 200 KB", std::string(200'000, 'w')}, {"7,500 lines of 100 KB", lines}};
    const TextStyle cut{.family = "Noto Sans",
                        .weight = FontWeight::Regular,
                        .size = 36,
                        .minSize = 14,
                        .align = TextAlign::Left,
                        .verticalAlign = VerticalAlign::Top,
                        .ellipsis = true,
                        .richText = false};
    const Vec2 box(950, 800);
    for (const Case& test : cases) {
        const TextLayout layout(test.text, cut, box);
        EXPECT_TRUE(layout.Overflows()) << test.name;
        EXPECT_LE(layout.Size().x, box.x + 0.5f) << test.name;
        EXPECT_LE(layout.Size().y, box.y + 0.5f) << test.name;
        EXPECT_GT(layout.Size().y, box.y / 2) << test.name;
        EXPECT_EQ(layout.MissingGlyphs(), 0) << test.name;
        // The end of the text stands where the text is cut off.
        const Vec2 end = layout.CaretAt(test.text.size());
        EXPECT_TRUE((Rect{{0, -box.y}, {box.x + 0.5f, 0}}.Contains(end))) << test.name << " " << end.x << " " << end.y;
        // What the shaper sets is what the box shows, whatever follows it.
        EXPECT_LT(layout.ShapedBytes(), 64'000u) << test.name;
        EXPECT_EQ(TextLayout(test.text + test.text, cut, box).ShapedBytes(), layout.ShapedBytes()) << test.name;

        // Without "…", the lines that show are the same, and the rest is left out.
        TextStyle open = cut;
        open.ellipsis = false;
        const TextLayout uncut(test.text, open, box);
        EXPECT_TRUE(uncut.Overflows()) << test.name;
        EXPECT_LE(uncut.Size().x, box.x + 0.5f) << test.name;
        EXPECT_LT(uncut.Size().y, box.y + 2 * open.minSize) << test.name;
        EXPECT_LT(uncut.ShapedBytes(), 64'000u) << test.name;
        for (std::size_t offset = 0; offset < 200; ++offset)
            EXPECT_EQ(uncut.CaretAt(offset), layout.CaretAt(offset)) << test.name << " " << offset;
    }
}

TEST_F(Render, ATapOnTheEllipsisOfALongTextPutsTheCaretAtTheEndOfItsParagraph) {
    const TextStyle style{.size = 20, .minSize = 20, .ellipsis = true, .richText = false};
    const Vec2 box(300, 60);
    // The far end of the last line, which ends in "…".
    const Vec2 ellipsis(box.x - 1, -40);
    for (const std::string separator : {"\n", "\r", "\u2029"}) {
        // Short enough to be laid out whole, and long enough to be laid out only as far as the box shows.
        for (const std::size_t length : {200, 4'000}) {
            std::string text;
            while (text.size() < length) text += "word ";
            const std::size_t end = text.size();
            text += separator + "second paragraph\nthird";
            const TextLayout layout(text, style, box);
            ASSERT_TRUE(layout.Overflows());
            EXPECT_EQ(layout.OffsetNear(ellipsis), end) << testing::PrintToString(separator) << " " << length;
        }
    }
}

TEST_F(Render, ALongLineInABoxOfNoHeightOrOnOneLineBreaksOrIsCutOffAsAShortOneIsAndSaysItOverflows) {
    // A word too long for the shaper's fixed-point width, beside one that it measures.
    const std::string word(200'000, 'w');
    const std::string shortWord(3'000, 'w');
    struct Case {
        const char* name;
        TextStyle style;
        Vec2 box;
    };
    const TextStyle base{.size = 36, .minSize = 14, .align = TextAlign::Left, .ellipsis = false, .richText = false};
    const auto with = [&](bool wrap, bool ellipsis) {
        TextStyle style = base;
        style.wrap = wrap;
        style.ellipsis = ellipsis;
        return style;
    };
    const Case cases[] = {
        {"wrapping, no height", with(true, false), {950, 0}},
        {"wrapping with \"…\", no height", with(true, true), {950, 0}},
        {"one line", with(false, false), {950, 60}},
        {"one line with \"…\"", with(false, true), {950, 60}},
    };
    for (const Case& test : cases) {
        const TextLayout layout(word, test.style, test.box);
        const TextLayout measured(shortWord, test.style, test.box);
        EXPECT_TRUE(layout.Overflows()) << test.name;
        EXPECT_TRUE(measured.Overflows()) << test.name;
        EXPECT_EQ(layout.MissingGlyphs(), 0) << test.name;
        // Broken into lines or cut off as the short word is, from the same beginning.
        for (std::size_t offset = 0; offset < 200; ++offset)
            EXPECT_EQ(layout.CaretAt(offset), measured.CaretAt(offset)) << test.name << " " << offset;
        if (test.style.wrap && !test.style.ellipsis) {
            // All of it shows, in lines as wide as the short word's, give or take a letter where the shaper's runs of
            // a long text meet.
            EXPECT_LE(layout.Size().x, measured.Size().x + base.minSize) << test.name;
            EXPECT_GT(layout.Size().y, 60 * measured.Size().y) << test.name;
            EXPECT_LE(layout.CaretAt(word.size()).x, measured.Size().x + base.minSize) << test.name;
        } else {
            // One line for each paragraph.
            EXPECT_EQ(layout.Size().y, measured.Size().y) << test.name;
            if (test.style.ellipsis) {
                EXPECT_EQ(layout.Size().x, measured.Size().x) << test.name;
                EXPECT_LE(layout.Size().x, test.box.x + 0.5f) << test.name;
                EXPECT_LE(layout.CaretAt(word.size()).x, test.box.x + 0.5f) << test.name;
            } else {
                EXPECT_GT(layout.Size().x, test.box.x) << test.name;
            }
        }
    }
    // Sized to the text, the line is wider than any screen, and the short word measures all of its letters.
    const TextLayout natural(word, base, Vec2(0));
    const TextLayout naturalShort(shortWord, base, Vec2(0));
    EXPECT_GT(natural.Size().x, 65'536);
    EXPECT_GT(natural.Size().x, naturalShort.Size().x);
    EXPECT_NEAR(naturalShort.Size().x / TextLayout(std::string(30, 'w'), base, Vec2(0)).Size().x, 100, 0.01);
}

TEST_F(Render, ALineOfFewBytesTooWideToMeasureAtItsSizeBreaksOrIsCutOffAsAShortOneIsAndSaysItOverflows) {
    // Fewer bytes than a line of ordinary letters could be too wide with, each line too wide for the shaper's
    // fixed-point width at the size that it is set at: a large span, pictures, a word set as one wide glyph, and wide
    // spacing between the letters.
    const TextStyle wrapping{.size = 36, .minSize = 14, .align = TextAlign::Left, .ellipsis = false};
    const auto with = [&](float size, bool wrap, float embolden) {
        TextStyle style = wrapping;
        style.size = size;
        style.wrap = wrap;
        style.embolden = embolden;
        return style;
    };
    struct Case {
        const char* name;
        std::string unit;
        std::size_t count;
        TextStyle style;
        Vec2 box;
    };
    const Case cases[] = {
        {"a large span", "W", 8'000, wrapping, {950, 0}},
        {"a large span on one line", "W", 8'000, with(36, false, 0), {950, 60}},
        {"pictures on one line", "<sprite=0>", 2'000, with(36, false, 0), {950, 60}},
        {"a wide glyph", "\uFDFD", 5'000, with(100, true, 0), {950, 0}},
        {"wide spacing", "i", 12'000, with(36, true, 200), {950, 0}},
    };
    for (const Case& test : cases) {
        const std::size_t few = test.count / 40;
        const auto text = [&](std::size_t count) {
            std::string units;
            for (std::size_t i = 0; i < count; ++i) units += test.unit;
            return test.style.size == wrapping.size && test.style.embolden == 0 ? "<size=1000>" + units + "</size>"
                                                                                : units;
        };
        TextStyle natural = test.style;
        natural.minSize = 0;
        const TextLayout whole(text(test.count), natural, Vec2(0));
        const TextLayout wholeShort(text(few), natural, Vec2(0));
        // Too wide to measure, though short; sized to the text, the line is wider than any screen.
        ASSERT_LT(RichText::Parse(text(test.count), true).plain.size(), 16'384u) << test.name;
        EXPECT_GT(whole.Size().x, 65'536) << test.name;
        EXPECT_GT(whole.Size().x, wholeShort.Size().x) << test.name;
        const TextLayout layout(text(test.count), test.style, test.box);
        const TextLayout measured(text(few), test.style, test.box);
        EXPECT_TRUE(layout.Overflows()) << test.name;
        EXPECT_TRUE(measured.Overflows()) << test.name;
        EXPECT_EQ(layout.MissingGlyphs(), 0) << test.name;
        for (std::size_t offset = 0; offset < RichText::Parse(text(few), true).plain.size(); ++offset)
            EXPECT_EQ(layout.CaretAt(offset), measured.CaretAt(offset)) << test.name << " " << offset;
        if (test.style.wrap) {
            EXPECT_LE(layout.Size().x, test.box.x + 0.5f) << test.name;
            EXPECT_GT(layout.Size().y, 20 * measured.Size().y) << test.name;
        } else {
            EXPECT_EQ(layout.Size().y, measured.Size().y) << test.name;
            EXPECT_GT(layout.Size().x, test.box.x) << test.name;
        }
    }
}

TEST_F(Render, AWordTooWideForItsBoxAtEverySizeIsSetOnlyAsFarAsItShows) {
    // Wrapping with "…" and no height limit, as a label measures its size: one line a paragraph, cut off.
    const TextStyle style{.size = 36, .minSize = 14, .align = TextAlign::Left, .ellipsis = true, .richText = false};
    const Vec2 box(950, 0);
    struct Case {
        const char* name;
        std::string before, letter, after;
    };
    const Case cases[] = {{"a word", "", "w", ""}, {"a word between others", "find the ", "Ж", " lamp\nnext line"}};
    for (const Case& test : cases) {
        const auto text = [&](std::size_t bytes) {
            std::string word;
            while (word.size() < bytes) word += test.letter;
            return test.before + word + test.after;
        };
        const TextLayout layout(text(200'000), style, box);
        const TextLayout twice(text(400'000), style, box);
        EXPECT_TRUE(layout.Overflows()) << test.name;
        EXPECT_LE(layout.Size().x, box.x + 0.5f) << test.name;
        // What the shaper sets does not grow with the word.
        EXPECT_LT(layout.ShapedBytes(), 100'000u) << test.name;
        EXPECT_EQ(twice.ShapedBytes(), layout.ShapedBytes()) << test.name;
        for (std::size_t offset = 0; offset < 400; ++offset)
            EXPECT_EQ(twice.CaretAt(offset), layout.CaretAt(offset)) << test.name << " " << offset;
    }
}

/// The sizes that a text of the style shrinks through, from the largest.
std::vector<float> ShrinkingSizes(const TextStyle& style) {
    std::vector<float> sizes{style.size};
    while (sizes.back() > style.minSize) sizes.push_back(std::max(std::floor(sizes.back() * 0.94f), style.minSize));
    return sizes;
}

/// Whether a text that shrinks is set as the sizes tried in turn set it, up to that byte, every so many bytes.
::testing::AssertionResult SetAsTried(const TextLayout& layout, const TextLayout& tried, std::size_t length,
                                      std::size_t every = 1) {
    if (layout.Overflows() != tried.Overflows()) return ::testing::AssertionFailure() << "overflows";
    if (layout.Size() != tried.Size()) return ::testing::AssertionFailure() << "size";
    for (std::size_t offset = 0; offset <= length; offset += every)
        if (layout.CaretAt(offset) != tried.CaretAt(offset)) return ::testing::AssertionFailure() << "caret " << offset;
    return ::testing::AssertionSuccess();
}

/// A word of a rich text, and the size of its own that it has in the text at its largest.
struct SizedWord {
    std::string text;
    float size = 0;
};

/// The text of the words chosen, where the one past the last stands for a line break, with the style that sets it at
/// one of the sizes that the style shrinks through, alone: the spans' own sizes shrink as they would with the text.
std::pair<std::string, TextStyle> WordsAt(const std::vector<SizedWord>& words, const std::vector<std::size_t>& chosen,
                                          TextStyle style, const std::vector<float>& sizes, std::size_t size) {
    const float at = sizes[std::min(size, sizes.size() - 1)];
    const float shrink = at / style.size;
    std::string all;
    for (const std::size_t word : chosen) {
        if (word == words.size()) {
            all += "\n";
        } else if (words[word].size > 0) {
            all += Format("<size={}>{}</size> ", words[word].size * shrink, words[word].text);
        } else {
            all += words[word].text + " ";
        }
    }
    style.size = at;
    style.minSize = 0;
    return {all, style};
}

TEST_F(Render, ALongTextWithAStretchThatNoLineBreaksTakesTheSizeThatTheSizesTriedInTurnWouldTake) {
    // Words, and stretches of letters without a place to break a line, some too wide for the box at every size, some
    // only at the larger sizes, some never.
    const std::vector<std::string> words = {"find", "lamp", "السوق", "שוק", "古い市場", "123", "Уровень", "4.5", "x²"};
    const std::vector<std::string> letters = {"w", "a", "i", "7", "Ж", "б", "ب", "ل", "ש", "e\u0301"};
    Random random(11);
    const TextAlign aligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    const TextStyle base{.size = 36, .minSize = 14, .align = TextAlign::Left, .richText = false};
    const std::vector<float> sizes = ShrinkingSizes(base);
    int shrunk = 0;
    int never = 0;
    int atOnce = 0;
    for (int test = 0; test < 24; ++test) {
        const float width = random.Range(150.0f, 700.0f);
        TextStyle style = base;
        style.align = aligns[test % 3];
        style.ellipsis = test % 2 == 0;
        const auto at = [&](std::size_t size) {
            TextStyle one = style;
            one.size = sizes[std::min(size, sizes.size() - 1)];
            one.minSize = 0;
            return one;
        };
        // From half the box's width at the least size to more than half again as wide.
        const std::string& letter =
            letters[static_cast<std::size_t>(random.Range(0, static_cast<int>(letters.size())))];
        std::string stretch;
        for (int count = 0; count < 100; ++count) stretch += letter;
        const float advance = TextLayout(stretch, at(sizes.size() - 1), Vec2(0)).Size().x / 100;
        stretch.clear();
        for (auto count = static_cast<int>(width / advance * random.Range(0.5f, 1.6f)); count > 0; --count)
            stretch += letter;
        std::string text;
        const auto size = static_cast<std::size_t>(random.Range(4'200, 6'000));
        const auto place = static_cast<std::size_t>(random.Range(0, static_cast<int>(size)));
        while (text.size() < size) {
            if (text.size() >= place && !stretch.empty()) text += std::exchange(stretch, "") + " ";
            if (!text.empty() && random.Value() < 0.05f) text += "\n";
            text += words[static_cast<std::size_t>(random.Range(0, static_cast<int>(words.size())))] + " ";
        }
        const TextLayout layout(text, style, Vec2(width, 0));
        // Tried one size after the other, from the largest, in a box whose height limits nothing.
        std::size_t fits = 0;
        while (fits < sizes.size() && TextLayout(text, at(fits), Vec2(width, 1e7f)).Overflows()) ++fits;
        shrunk += fits > 0 && fits < sizes.size();
        never += fits == sizes.size();
        // Too wide by far, it is set once at the least size, rather than at each size in turn.
        atOnce += fits == sizes.size() && layout.ShapedBytes() < 2 * text.size();
        const TextLayout tried(text, at(fits), Vec2(width, 0));
        ASSERT_EQ(layout.Overflows(), fits == sizes.size()) << test;
        ASSERT_TRUE(SetAsTried(layout, tried, text.size())) << test;
    }
    EXPECT_GT(shrunk, 2);
    EXPECT_GT(never - atOnce, 2);
    EXPECT_GT(atOnce, 2);
}

TEST_F(Render, ALongTextWithAStretchThatNoLineBreaksPastTheShapersReachTakesTheSizeThatTheSizesTriedInTurnWouldTake) {
    // Stretches longer than the shaper measures in one piece: one of small letters, too wide for the box at the least
    // size but not too wide to measure at the largest, and words of letters either side of that width there.
    const TextStyle style{.size = 36, .minSize = 14, .align = TextAlign::Left};
    const std::vector<float> sizes = ShrinkingSizes(style);
    const auto at = [&](std::size_t size) {
        TextStyle one = style;
        one.size = sizes[std::min(size, sizes.size() - 1)];
        one.minSize = 0;
        return one;
    };
    const TextStyle plain{.size = style.size, .align = TextAlign::Left, .richText = false};
    const double advance = TextLayout(std::string(1'000, 'w'), plain, Vec2(0)).Size().x / 1'000 * 1'024;
    const auto reach = static_cast<std::size_t>(static_cast<double>(1 << 30) / advance);
    struct Case {
        const char* name;
        std::function<std::string(float)> stretch;
        float width;
    };
    const Case cases[] = {
        {"small letters", [](float size) { return Format("<size={}>{}</size>", 3 * size, std::string(15'000, 'w')); },
         150},
        {"a word just short of it", [&](float) { return std::string(reach - 100, 'w'); }, 600},
        {"a word just past it", [&](float) { return std::string(reach + 100, 'w'); }, 600},
    };
    std::string words;
    for (int word = 0; words.size() < 10'000; ++word) words += word % 17 == 16 ? "lamp\n" : "find the ";
    for (const Case& test : cases) {
        const auto text = [&](float size) { return words + test.stretch(size / style.size) + " " + words; };
        const std::string whole = text(style.size);
        ASSERT_GT(RichText::Parse(whole, true).plain.size(), 20'000u) << test.name;
        // Wider than the box at every size by far, so that the sizes tried in turn end at the least.
        const TextStyle least = at(sizes.size() - 1);
        ASSERT_GT(TextLayout(test.stretch(least.size / style.size), least, Vec2(0)).Size().x, 2 * test.width);
        const TextLayout layout(whole, style, Vec2(test.width, 0));
        const TextLayout tried(text(least.size), least, Vec2(test.width, 0));
        EXPECT_TRUE(layout.Overflows()) << test.name;
        EXPECT_TRUE(SetAsTried(layout, tried, RichText::Parse(whole, true).plain.size(), 61)) << test.name;
    }
}

TEST_F(Render, ALongTextOverItsBoxAtTheLeastSizeTakesTheSizeThatTheSizesTriedInTurnWouldTake) {
    // Lines of words in three scripts and directions, with spans of their own size and weight and pictures, that do
    // not wrap or wrap in a box of limited height; over it at the least size by far, by a little, or not at all.
    const std::vector<SizedWord> words = {{"find"},     {"lamp"},       {"السوق"},       {"שוק"},
                                          {"古い市場"}, {"Уровень"},    {"<b>bold</b>"}, {"small", 20},
                                          {"4.5"},      {"<sprite=0>"}, {"big", 48},     {"<i>x²</i>"}};
    Random random(29);
    const TextAlign aligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    const TextStyle base{.size = 36, .minSize = 14, .align = TextAlign::Left};
    const std::vector<float> sizes = ShrinkingSizes(base);
    int shrunk = 0;
    int never = 0;
    int atOnce = 0;
    for (int test = 0; test < 24; ++test) {
        TextStyle style = base;
        style.wrap = test % 2 == 1;
        style.align = aligns[test % 3];
        style.ellipsis = test / 6 % 2 == 1;
        // Set at one size alone, its spans' sizes shrink as they would with the text.
        std::vector<std::size_t> chosen;
        const auto at = [&](std::size_t size) { return WordsAt(words, chosen, style, sizes, size); };
        const auto length = static_cast<std::size_t>(random.Range(6'000, 9'000));
        const float breaks = random.Range(0.05f, 0.3f);
        while (at(0).first.size() < length) {
            if (!chosen.empty() && random.Value() < breaks) chosen.push_back(words.size());
            chosen.push_back(static_cast<std::size_t>(random.Range(0, static_cast<int>(words.size()))));
        }
        const std::string whole = at(0).first;
        // From less than half what the text takes at the least size to more than half again as much.
        const float width = style.wrap ? random.Range(120.0f, 400.0f) : 0;
        const auto [least, leastStyle] = at(sizes.size() - 1);
        const Vec2 natural = TextLayout(least, leastStyle, Vec2(width, 0)).Size();
        const Vec2 box(style.wrap ? width : natural.x / random.Range(0.3f, 1.6f), natural.y / random.Range(0.3f, 1.6f));
        const TextLayout layout(whole, style, box);
        std::size_t fits = 0;
        for (; fits < sizes.size(); ++fits) {
            const auto [one, oneStyle] = at(fits);
            if (!TextLayout(one, oneStyle, box).Overflows()) break;
        }
        shrunk += fits > 0 && fits < sizes.size();
        never += fits == sizes.size();
        atOnce += fits == sizes.size() && layout.ShapedBytes() < 2 * whole.size();
        const auto [one, oneStyle] = at(fits);
        const TextLayout tried(one, oneStyle, box);
        ASSERT_EQ(layout.Overflows(), fits == sizes.size()) << test;
        ASSERT_TRUE(SetAsTried(layout, tried, RichText::Parse(whole, true).plain.size())) << test;
    }
    EXPECT_GT(shrunk, 2);
    EXPECT_GT(never - atOnce, 2);
    EXPECT_GT(atOnce, 2);
}

TEST_F(Render, AShortTextOverItsBoxAtEverySizeIsSetAtTheLargerSizesOnlyAsFarAsTheBoxShows) {
    // An object indented with tabs, in the remote-values page's field, which shows about 46 lines at the least size.
    std::string members = "{\n";
    for (int member = 0; members.size() < 3'000; ++member)
        members += Format("\t\"key{}\": {{\n\t\t\"value\": {}\n\t}},\n", member, member % 97);
    members += "}";
    const Vec2 box(952, 820);
    const TextStyle style{.size = 36, .minSize = 14};
    const TextLayout layout(members, style, box);
    EXPECT_TRUE(layout.Overflows());
    // Whole at the least size, and once more where it is then broken inside words; at each larger size only about the
    // lines that the box holds there, not all of them.
    EXPECT_LT(layout.ShapedBytes(), 5 * members.size());
    const TextLayout least(members, TextStyle{.size = 14}, box);
    EXPECT_EQ(layout.Size(), least.Size());
    for (std::size_t offset = 0; offset <= members.size(); ++offset)
        ASSERT_EQ(layout.CaretAt(offset), least.CaretAt(offset)) << offset;
}

TEST_F(Render, AShortTextThatFitsOnlyAtASmallSizeTakesTheSizeThatTheSizesTriedInTurnWouldTake) {
    // The texts in boxes that hold them whole at one of the smaller sizes: the larger sizes, at which the box holds
    // less than half of its lines, are passed over by its first paragraphs alone, and the size that fits is found. An
    // object of short lines, and paragraphs of words whose first is set alone at each size and fits at some.
    std::string members = "{\n";
    for (int member = 0; members.size() < 3'000; ++member)
        members += Format("\t\"key{}\": {{\n\t\t\"value\": {}\n\t}},\n", member, member % 97);
    members += "}";
    const TextStyle style{.size = 36, .minSize = 14};
    const std::vector<float> sizes = ShrinkingSizes(style);
    // The object in a box that holds it whole at the next to least size.
    const float fitting = sizes[sizes.size() - 2];
    const float height = TextLayout(members, TextStyle{.size = fitting}, Vec2(952, 0)).Size().y;
    const Vec2 box(952, height + 0.5f);
    const TextLayout layout(members, style, box);
    const TextLayout tried(members, TextStyle{.size = fitting}, box);
    ASSERT_FALSE(tried.Overflows());
    ASSERT_TRUE(TextLayout(members, TextStyle{.size = sizes[sizes.size() - 3]}, box).Overflows());
    EXPECT_TRUE(SetAsTried(layout, tried, members.size()));
    // Some of the larger sizes were set only as far as the box holds there: less than the whole at each size tried.
    EXPECT_LT(layout.ShapedBytes(), (sizes.size() - 1) * members.size());
    // Paragraphs of random words. One of 1,279 bytes, in five paragraphs of 350, 256, 272, 3 and 394 bytes, fits a box
    // of 727 by 298 first at 15, the next to least size, and its first two paragraphs alone fit at each size from 21
    // down: none of those may be passed over without the whole text set there.
    const char* words[] = {"find", "the", "lamp", "market", "old", "before", "lights", "go", "out", "antique", "a"};
    std::mt19937 random(1);
    for (int test = 0; test < 65; ++test) {
        std::string text;
        const auto paragraphs = 1 + random() % 8;
        for (std::uint32_t paragraph = 0; paragraph < paragraphs; ++paragraph) {
            if (paragraph > 0) text += "\n";
            const auto count = random() % 2 != 0 ? 1 + random() % 4 : 20 + random() % 80;
            for (std::uint32_t word = 0; word < count; ++word)
                text += (word > 0 ? " " : "") + std::string(words[random() % 11]);
        }
        const float width = static_cast<float>(200 + random() % 800);
        const float boxHeight = static_cast<float>(60 + random() % 600);
        if (test < 64) continue;
        ASSERT_EQ(text.size(), 1'279u);
        const Vec2 paragraphsBox(width, boxHeight);
        std::size_t fits = 0;
        while (fits + 1 < sizes.size() && TextLayout(text, TextStyle{.size = sizes[fits]}, paragraphsBox).Overflows())
            ++fits;
        ASSERT_EQ(sizes[fits], 15);
        EXPECT_TRUE(SetAsTried(TextLayout(text, style, paragraphsBox),
                               TextLayout(text, TextStyle{.size = sizes[fits]}, paragraphsBox), text.size()));
    }
}

TEST_F(Render, ALongTextOverItsBoxAtEverySizeIsLaidOutAboutOnce) {
    struct Case {
        const char* name;
        std::size_t bytes;
        bool wrap;
        Vec2 box;
    };
    const Case cases[] = {{"not wrapping", 100'000, false, {600, 200}}, {"wrapping", 25'000, true, {150, 15'000}}};
    for (const Case& test : cases) {
        const std::string members = ObjectMembers(test.bytes);
        const TextStyle style{.size = 36, .minSize = 14, .wrap = test.wrap};
        const TextLayout layout(members, style, test.box);
        EXPECT_TRUE(layout.Overflows()) << test.name;
        // Set at the least size, and once more where it is then broken inside words; not at each size in turn.
        EXPECT_LE(layout.ShapedBytes(), 2 * members.size()) << test.name;
        const TextLayout least(members, TextStyle{.size = 14, .wrap = test.wrap}, test.box);
        EXPECT_EQ(layout.Size(), least.Size()) << test.name;
        for (std::size_t offset = 0; offset <= members.size(); offset += 997)
            EXPECT_EQ(layout.CaretAt(offset), least.CaretAt(offset)) << test.name << " " << offset;
    }
    // A run of tabs carries its line past the side of the box at every size, however the text lies, where a block's
    // bytes hold it and past the side the shaper advances each by less than a stop.
    std::string lines;
    for (int line = 0; line < 100; ++line) lines += "\nin the market";
    const std::string run = "find " + std::string(4'200, '\t') + "lamp";
    const std::tuple<const char*, std::string, TextStyle, Vec2> tabbed[] = {
        {"not wrapping, right", run, {.size = 48, .minSize = 24, .align = TextAlign::Right, .wrap = false}, {900, 100}},
        {"wrapping, right", run, {.size = 36, .minSize = 14, .align = TextAlign::Right}, {900, 700}},
        {"wrapping, no height, lines after",
         run + lines,
         {.size = 36, .minSize = 14, .align = TextAlign::Left},
         {900, 0}}};
    for (const auto& [name, text, style, box] : tabbed) {
        const TextLayout layout(text, style, box);
        EXPECT_TRUE(layout.Overflows()) << name;
        EXPECT_LE(layout.ShapedBytes(), 3 * text.size()) << name;
        TextStyle least = style;
        least.size = style.minSize;
        EXPECT_EQ(layout.Size(), TextLayout(text, least, box).Size()) << name;
    }
}

TEST_F(Render, ALineTooWideToMeasureAtTheLargerSizesIsSetAsTheSizesTriedInTurnSetIt) {
    // At the least size the shaper measures it; at the largest it does not, and the sizes tried begin there.
    std::string line;
    for (int word = 0; line.size() < 60'000; ++word) line += Format("word{} ", word % 13);
    const std::string text = line + "\nnext\n" + line.substr(0, 5'000);
    const TextStyle style{.size = 36, .minSize = 14, .align = TextAlign::Left, .wrap = false};
    const TextLayout layout(text, style, Vec2(600, 200));
    // A little too small at the least size, so that every size is tried in turn.
    const Vec2 natural =
        TextLayout(text, TextStyle{.size = 14, .align = TextAlign::Left, .wrap = false}, Vec2(0)).Size();
    const TextLayout tried(text, style, natural / 1.1f);
    EXPECT_TRUE(layout.Overflows());
    EXPECT_TRUE(SetAsTried(layout, tried, text.size(), 7));
    EXPECT_LT(layout.ShapedBytes(), 5 * text.size());
}

TEST_F(Render, ALongTextIsNotLaidOutAtTheSizesAtWhichItCertainlyDoesNotFit) {
    // A stretch of letters that no line breaks inside, too wide for the box at every size by a little, or at the larger
    // sizes only; and lines that do not wrap, too wide but at the smaller sizes.
    const TextStyle wrapping{.size = 36, .minSize = 14, .align = TextAlign::Left, .richText = false};
    const std::vector<float> sizes = ShrinkingSizes(wrapping);
    const float advance =
        TextLayout(std::string(100, 'w'), TextStyle{.size = 14, .richText = false}, Vec2(0)).Size().x / 100;
    const auto stretch = [&](float size) {
        return std::string(static_cast<std::size_t>(950 / advance * 14 / size), 'w');
    };
    // Of fewer letters for its width, so that the letters that its ends may lose to their neighbours tell no size
    // apart.
    const auto wide = [&](float size) {
        return std::string(static_cast<std::size_t>(2'000 / advance * 14 / size), 'w');
    };
    std::string words;
    for (int word = 0; words.size() < 25'000; ++word) words += word % 23 == 22 ? "lamp\n" : "find the ";
    std::string lines;
    for (int line = 0; lines.size() < 25'000; ++line) lines += Format("{:76}\n", Format("line {} of the market", line));
    struct Case {
        const char* name;
        std::string text;
        bool wrap, ellipsis, rich;
        float width;
    };
    const float natural =
        TextLayout(lines, TextStyle{.size = 36, .align = TextAlign::Left, .wrap = false, .richText = false}, Vec2(0))
            .Size()
            .x;
    const Case cases[] = {
        {"a word too wide at every size", words + stretch(13) + " " + words, true, false, false, 950},
        {"the same with \"…\"", words + stretch(13) + " " + words, true, true, false, 950},
        {"the same in rich text", "<b>" + words + "</b>" + stretch(13) + " " + words, true, false, true, 950},
        {"a word too wide at the larger sizes", words + stretch(20) + " " + words, true, false, false, 950},
        {"a short word too wide at the larger sizes", words + wide(20) + " " + words, true, false, false, 2'000},
        {"lines too wide at the larger sizes", lines, false, false, false, natural * 20 / 36},
    };
    for (const Case& test : cases) {
        TextStyle style = wrapping;
        style.wrap = test.wrap;
        style.ellipsis = test.ellipsis;
        style.richText = test.rich;
        const auto at = [&](std::size_t size) {
            TextStyle one = style;
            one.size = sizes[std::min(size, sizes.size() - 1)];
            one.minSize = 0;
            return one;
        };
        const Vec2 box(test.width, 0);
        const TextLayout layout(test.text, style, box);
        std::size_t fits = 0;
        while (fits < sizes.size() && TextLayout(test.text, at(fits), box + Vec2(0, 1e7f)).Overflows()) ++fits;
        EXPECT_GT(fits, 4u) << test.name;
        const TextLayout tried(test.text, at(fits), box);
        EXPECT_TRUE(SetAsTried(layout, tried, RichText::Parse(test.text, true).plain.size(), 7)) << test.name;
        // Set at the least size, and then at a size or two more, or broken inside its words, beside the stretch set
        // alone; not at each size in turn.
        EXPECT_LE(layout.ShapedBytes(), 3 * test.text.size() + 1'000) << test.name;
    }
}

TEST_F(Render, AStretchThatNoLineBreaksBeginsAfterTheMarksOfTheLetterBeforeIt) {
    // A line may break after the marks of a letter that it may break after, and marks set alone take room.
    struct Case {
        const char* name;
        const char* before;
        const char* mark;
        int marks;
        TextStyle style;
    };
    const TextStyle shrinking{.size = 36, .minSize = 14, .align = TextAlign::Left, .richText = false};
    const TextStyle fixed{.size = 29, .align = TextAlign::Left, .ellipsis = true, .richText = false};
    const Case cases[] = {
        {"vowel signs after a letter of Chinese", "\u6F22", "\u093E", 60, shrinking},
        {"controls after a hyphen", "-", "\u0001", 20, fixed},
        {"vowel signs after a hyphen", "-", "\u0BBE", 20, fixed},
    };
    std::string words;
    for (int word = 0; words.size() < 5'000; ++word) words += word % 23 == 22 ? "lamp\n" : "find the ";
    for (const Case& test : cases) {
        std::string text = words + test.before;
        for (int mark = 0; mark < test.marks; ++mark) text += test.mark;
        text += std::string(30, 'w') + " " + words;
        const std::vector<float> sizes = ShrinkingSizes(test.style);
        const auto at = [&](std::size_t size) {
            TextStyle one = test.style;
            one.size = sizes[std::min(size, sizes.size() - 1)];
            one.minSize = 0;
            return one;
        };
        const Vec2 box(700, 0);
        std::size_t fits = 0;
        while (fits < sizes.size() && TextLayout(text, at(fits), box + Vec2(0, 1e7f)).Overflows()) ++fits;
        ASSERT_LT(fits, sizes.size()) << test.name;
        const TextLayout layout(text, test.style, box);
        EXPECT_FALSE(layout.Overflows()) << test.name;
        EXPECT_TRUE(SetAsTried(layout, TextLayout(text, at(fits), box), text.size(), 7)) << test.name;
    }
}

TEST_F(Render, ALongTextThatDoesNotWrapTakesTheSizeThatTheSizesTriedInTurnWouldTakeAtTheEdgeOfEachStep) {
    // Lines in three scripts and directions, with spans of their own size and weight and pictures, in boxes as wide or
    // as tall as they would be at one of the sizes, give or take far less than a letter.
    const std::vector<SizedWord> words = {{"find"},      {"lamp"},       {"السوق"},   {"שוק"},
                                          {"古い市場"},  {"Ty"},         {"Уровень"}, {"<b>bold</b>"},
                                          {"small", 20}, {"<sprite=0>"}, {"big", 48}};
    Random random(31);
    const TextAlign aligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    const TextStyle base{.size = 36, .minSize = 14, .align = TextAlign::Left, .wrap = false};
    const std::vector<float> sizes = ShrinkingSizes(base);
    int atTheStep = 0;
    int below = 0;
    for (int test = 0; test < 24; ++test) {
        TextStyle style = base;
        style.align = aligns[test % 3];
        style.ellipsis = test % 2 == 1;
        std::vector<std::size_t> chosen;
        const auto at = [&](std::size_t size) { return WordsAt(words, chosen, style, sizes, size); };
        const float breaks = random.Range(0.02f, 0.2f);
        while (RichText::Parse(at(0).first, true).plain.size() < 6'000) {
            if (!chosen.empty() && random.Value() < breaks) chosen.push_back(words.size());
            chosen.push_back(static_cast<std::size_t>(random.Range(0, static_cast<int>(words.size()))));
        }
        const std::string whole = at(0).first;
        const std::size_t step = static_cast<std::size_t>(random.Range(1, static_cast<int>(sizes.size())));
        const auto [least, leastStyle] = at(sizes.size() - 1);
        // Past the half unit that a text may overflow its box by.
        const Vec2 natural = TextLayout(least, leastStyle, Vec2(0)).Size() * (sizes[step] / sizes.back()) *
                                 (1 + random.Range(-2e-5f, 2e-5f)) -
                             Vec2(0.5f);
        const Vec2 box = test % 3 == 0 ? Vec2(natural.x, 0) : test % 3 == 1 ? Vec2(0, natural.y) : natural;
        const TextLayout layout(whole, style, box);
        std::size_t fits = 0;
        for (; fits < sizes.size(); ++fits) {
            const auto [one, oneStyle] = at(fits);
            if (!TextLayout(one, oneStyle, box).Overflows()) break;
        }
        atTheStep += fits == step;
        below += fits == step + 1;
        const auto [one, oneStyle] = at(fits);
        const TextLayout tried(one, oneStyle, box);
        ASSERT_TRUE(SetAsTried(layout, tried, RichText::Parse(whole, true).plain.size())) << test;
        // Set at the least size, at the step's size and the next, and aligned; not at each size in turn.
        const std::size_t plain = RichText::Parse(whole, true).plain.size();
        EXPECT_LE(layout.ShapedBytes(), 4 * plain) << test;
    }
    EXPECT_GT(atTheStep, 3);
    EXPECT_GT(below, 3);
}

TEST_F(Render, ALongTextWithTabsTakesTheSizeThatTheSizesTriedInTurnWouldTake) {
    // A tab reaches to the next tab stop, or to the one after where the next is too near: a word just short of that at
    // the least size passes it at a larger one, so that a line of such words and tabs is there up to half as wide as
    // the least size's line grown with the size. Boxes that it fits at such a size near the least, and at the largest.
    const TextStyle base{.size = 36, .minSize = 14, .align = TextAlign::Left, .wrap = false, .richText = false};
    const std::vector<float> sizes = ShrinkingSizes(base);
    const auto at = [&](std::size_t size) {
        TextStyle one = base;
        one.size = sizes[size];
        one.minSize = 0;
        return one;
    };
    const auto stops = [&](const std::string& word, std::size_t size) {
        return std::lround(TextLayout(word + "\t", at(size), Vec2(0)).Size().x /
                           TextLayout("\t", at(size), Vec2(0)).Size().x);
    };
    const std::size_t least = sizes.size() - 1;
    const float tab = TextLayout("\t", at(least), Vec2(0)).Size().x;
    std::string word;
    std::vector<std::size_t> shorter;
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    for (std::size_t tried = 0; shorter.empty() && tried < 100'000; ++tried) {
        word = {letters[tried % 52], letters[tried / 52 % 52], letters[tried / 52 / 52 % 52]};
        const float wide = TextLayout(word, at(least), Vec2(0)).Size().x / tab;
        if (wide < 0.86f || wide > 0.89f || stops(word, least) != 2) continue;
        for (std::size_t size = 0; size < least; ++size)
            if (stops(word, size) == 1) shorter.push_back(size);
    }
    ASSERT_FALSE(shorter.empty());
    std::string text;
    while (text.size() < 4'400) text += word + "\t";
    text += "\nfind the lamp\n";
    for (const std::size_t size : {shorter.back(), shorter.front()}) {
        const Vec2 box(TextLayout(text, at(size), Vec2(0)).Size().x + 0.25f, 0);
        const TextLayout layout(text, base, box);
        std::size_t fits = 0;
        while (fits < least && TextLayout(text, at(fits), box).Overflows()) ++fits;
        EXPECT_FALSE(layout.Overflows()) << sizes[size];
        EXPECT_TRUE(SetAsTried(layout, TextLayout(text, at(fits), box), text.size(), 3)) << sizes[size];
    }
}

TEST_F(Render, ALongTextWithALineOfTabsTooWideToMeasureAtAMiddleSizeIsSetAsTheSizesTriedInTurnSetIt) {
    // A word that takes one tab stop at the least size and two at a middle one: its line is too wide to measure there,
    // though not at the largest size, nor at the least grown with the size.
    const TextStyle base{.size = 36, .minSize = 14, .align = TextAlign::Left, .wrap = false, .richText = false};
    const std::vector<float> sizes = ShrinkingSizes(base);
    // Alone at one of those sizes.
    const auto at = [&](std::size_t size) {
        return TextStyle{.size = sizes[size], .align = base.align, .wrap = base.wrap, .richText = base.richText};
    };
    std::string hundred;
    for (int word = 0; word < 100; ++word) hundred += "RdB\t";
    const float middle = TextLayout(hundred, at(2), Vec2(0)).Size().x / 100;
    const auto words = static_cast<int>(1.02f * static_cast<float>(1 << 20) / middle);
    std::string text;
    for (int line = 0; line < 200; ++line) text += "find the lamp\n";
    for (int word = 0; word < words; ++word) text += "RdB\t";
    text += "\n";
    for (int line = 0; line < 200; ++line) text += "under the shelf\n";
    const std::size_t least = sizes.size() - 1;
    const Vec2 natural = TextLayout(text, at(least), Vec2(0)).Size();
    ASSERT_LT(TextLayout(hundred, at(0), Vec2(0)).Size().x / 100 * static_cast<float>(words), 1 << 20);
    ASSERT_LT(natural.x * 1.25f * sizes.front() / sizes.back(), 1 << 20);
    // A box that limits only the width is tried at each size in turn.
    const TextLayout tried(text, base, Vec2(natural.x + 200, 0));
    ASSERT_FALSE(tried.Overflows());
    struct Case {
        const char* name;
        float height;
    };
    const Case cases[] = {{"a box that it fits at the least size", natural.y + 0.25f},
                          {"a box that it is far over at every size", natural.y / 1.3f}};
    for (const Case& test : cases) {
        const TextLayout layout(text, base, Vec2(0, test.height));
        EXPECT_EQ(layout.Overflows(), test.height < natural.y) << test.name;
        EXPECT_EQ(layout.Size(), tried.Size()) << test.name;
        for (std::size_t offset = 0; offset <= text.size(); offset += 7)
            ASSERT_EQ(layout.CaretAt(offset), tried.CaretAt(offset)) << test.name << " " << offset;
    }
}

TEST_F(Render, ALongRunOfTabsIsShapedOnlyAsFarAsItsBoxShowsAndShowsWhatAFewHundredTabsShow) {
    // No line breaks inside a run of tabs, and each tab after the first reaches about a tab stop further: a few hundred
    // carry the line far past the side of the box at every size, and what lies past it shows nothing. The remote-values
    // field, a wrapping box without a height, and lines that do not wrap, as titles and buttons are set, with "…" and
    // without; tabs among words, before lines of words, and in right-to-left text. Each is set as with 255 tabs.
    // Lines set from the box's right, and right-to-left lines that do not wrap set from its left, show the run's end:
    // the tabs in the box are the last of the run, however long. Right-to-left lines set from the right, and lines
    // cut off with "…", show its beginning, and are laid out only that far, where what stands before the run takes
    // the same direction whatever follows it; where it does not, they are laid out whole.
    const TextStyle field = FieldStyle(TextAlign::Left);
    const TextStyle fieldFromTheRight = FieldStyle(TextAlign::Right);
    const TextStyle title{.size = 48, .minSize = 24, .wrap = false};
    const auto aligned = [](TextStyle style, TextAlign align, bool ellipsis = false) {
        style.align = align;
        style.ellipsis = ellipsis;
        return style;
    };
    const std::string market = "\u05E9\u05D5\u05E7 ";
    const std::string lamp = "\u05DE\u05E0\u05D5\u05E8\u05D4";
    std::string lines;
    for (int line = 0; line < 60; ++line) lines += "\nin the market";
    struct Case {
        const char* name;
        TextStyle style;
        Vec2 box;
        std::string before;
        std::string after;
        bool endShows = false;
        bool bounded = true;
        // Whether the shaper is handed the run without its joiners, as where its end shows.
        bool joinersLeftOut = false;
    };
    const Case cases[] = {
        {"not wrapping, right", aligned(title, TextAlign::Right), {900, 100}, "find ", "lamp", true},
        {"wrapping, right",
         {.size = 36, .minSize = 14, .align = TextAlign::Right},
         {900, 700},
         "find the ",
         "lamp",
         true},
        {"the field, right, right to left", fieldFromTheRight, {1000, 700}, market, lamp, true},
        {"right to left, not wrapping, left", aligned(title, TextAlign::Left), {900, 100}, market, lamp, true},
        // Cut off with "…" at the run's line, which shows its beginning.
        {"the field, right, the run's line cut off",
         fieldFromTheRight,
         {1000, 60},
         "in the market\nin the market\nfind ",
         "lamp" + lines},
        {"not wrapping, right, \u2026", aligned(title, TextAlign::Right, true), {900, 100}, "find ", "lamp"},
        // Set bolder, letters stand further apart, but the tabs past the side of the box take no more room.
        {"wrapping, right, bolder",
         {.size = 36, .align = TextAlign::Right, .embolden = 1.5f},
         {990, 0},
         "find ",
         "lamp",
         true},
        {"wrapping, right, \u2026, one size",
         {.size = 40, .minSize = 40, .align = TextAlign::Right, .ellipsis = true},
         {829, 90},
         "find ",
         "lamp"},
        {"right to left, not wrapping, right", aligned(title, TextAlign::Right), {900, 100}, market, lamp},
        {"right to left, not wrapping, \u2026", aligned(title, TextAlign::Left, true), {900, 100}, market, lamp},
        {"not wrapping, left, right to left before the run",
         aligned(title, TextAlign::Left),
         {900, 100},
         "find " + market.substr(0, 6) + "!",
         lamp,
         false,
         false},
        {"right to left, not wrapping, right, left to right before the run",
         aligned(title, TextAlign::Right),
         {900, 100},
         market + "find!",
         "lamp",
         false,
         false},
        {"right to left, not wrapping, right, an accented letter before the run",
         aligned(title, TextAlign::Right),
         {900, 100},
         market + "\u00E9!",
         "lamp",
         false,
         false},
        {"right to left, not wrapping, \u2026, a Greek letter before the run",
         aligned(title, TextAlign::Left, true),
         {900, 100},
         market + "\u03BB!",
         "lamp",
         false,
         false},
        // The paragraph takes its direction from after the run.
        {"right to left, not wrapping, right, a number before the run",
         aligned(title, TextAlign::Right),
         {900, 100},
         "123 ",
         lamp,
         false,
         false},
        {"field", field, {1000, 700}, "", "find", false, true, true},
        {"field, among words, lines after", field, {1000, 700}, "find the old ", "lamp" + lines, false, true, true},
        {"field, right to left",
         field,
         {1000, 700},
         "\u05E9\u05D5\u05E7 ",
         "\u05DE\u05E0\u05D5\u05E8\u05D4",
         false,
         true,
         true},
        {"wrapping, centred, no height", {.size = 46}, {900, 0}, "find the lamp\nfind ", " lamp", false, true, true},
        // The run begins its paragraph and ends its line, with its paragraph or before what follows on the next: a
        // centred line whose next begins with a space, or one whose next begins in a bolder font.
        {"wrapping, left, the run's paragraph ends with it",
         {.size = 48, .minSize = 24, .align = TextAlign::Left},
         {900, 100},
         "",
         "\nfind the lamp\nin the market",
         false,
         true,
         true},
        {"the field, the run's paragraph ends with it",
         field,
         {1000, 700},
         "in the market\n",
         "\nfind the lamp",
         false,
         true,
         true},
        {"wrapping, centred, a space and a number after the run",
         {.size = 48, .minSize = 24},
         {900, 100},
         "",
         " 12 -h\nin the market",
         false,
         true,
         true},
        {"wrapping, left, a bold word after the run",
         {.size = 48, .minSize = 24, .align = TextAlign::Left},
         {900, 100},
         "",
         "<b>find</b> lamp\nin the market",
         false,
         true,
         true},
        {"not wrapping", {.size = 48, .minSize = 24, .wrap = false}, {900, 100}, "", "find"},
        {"not wrapping, left, a line after",
         {.size = 48, .minSize = 24, .align = TextAlign::Left, .wrap = false},
         {900, 100},
         "find the ",
         "lamp\nin the market"},
        {"not wrapping, \u2026",
         {.size = 48, .minSize = 24, .wrap = false, .ellipsis = true},
         {900, 100},
         "find ",
         "lamp"},
        // What follows the run is no letter of the paragraph's direction, or a bracket is open over it.
        {"field, a bracket open over the run",
         field,
         {1000, 700},
         "(find ",
         "lamp) at noon" + lines,
         false,
         true,
         true},
        {"field, JSON", field, {1000, 700}, "{", "\"a\": 1, \"b\": [2, 3]}", false, true, true},
        {"field, a number after the run", field, {1000, 700}, "find ", "12 lamps", false, true, true},
        // Cut off with "…", the run's paragraph going on after it. Where the run's line is the one cut off, it is as
        // tall as the letters after the run make it, though it shows none of them: its tabs take their font from them.
        {"wrapping, centred, \u2026, a sign before the run, a space and a number after it",
         {.size = 48, .minSize = 24, .ellipsis = true},
         {900, 100},
         "%",
         " 12 -h\nin the market",
         false,
         true,
         true},
        {"wrapping, left, \u2026, a bold word after the run",
         {.size = 48, .minSize = 24, .align = TextAlign::Left, .ellipsis = true},
         {900, 100},
         "find ",
         "<b>lamp</b> at noon\nin the market",
         false,
         true,
         true},
        {"wrapping, centred, \u2026, the run's line cut off before a quote",
         {.size = 48, .minSize = 24, .ellipsis = true},
         {900, 40},
         "%",
         "\"find\" lamp\nin the market",
         false,
         true,
         true},
        {"wrapping, left, \u2026, the run's line cut off before CJK",
         {.size = 48, .minSize = 24, .align = TextAlign::Left, .ellipsis = true},
         {900, 70},
         "find the lamp\n",
         "\u53E4\u3044 noon\nin the market",
         false,
         true,
         true},
        {"the field, centred, a space and a number after the run",
         FieldStyle(TextAlign::Center),
         {1000, 700},
         "",
         " 12 -h",
         false,
         true,
         true},
        {"the field, the run's line cut off before a right-to-left word",
         field,
         {1000, 50},
         "12 ",
         market + "lamp\nin the market",
         false,
         true,
         true}};
    // So few tabs are handed to the shaper as they are.
    constexpr std::size_t kFew = 255;
    for (const Case& test : cases) {
        const auto text = [&](std::size_t tabs) { return test.before + std::string(tabs, '\t') + test.after; };
        const TextLayout few(text(kFew), test.style, test.box);
        const std::size_t run = test.before.size();
        const auto shows = [&](Vec2 caret) { return caret.x >= 0 && caret.x <= test.box.x; };
        std::size_t bound = 0;
        // The run's last tabs are kept whatever is left over by the three bytes that each joiner takes.
        for (const std::size_t tabs : {600, 601, 602, 100'000, 200'000}) {
            const std::string name = Format("{} {}", test.name, tabs);
            const TextLayout layout(text(tabs), test.style, test.box);
            EXPECT_TRUE(layout.Overflows()) << name;
            EXPECT_EQ(layout.Overflows(), few.Overflows()) << name;
            EXPECT_EQ(layout.Size().y, few.Size().y) << name;
            // Where the end of the run may show, both ends are kept, and past the side of a wrapping box each tab
            // advances less than a stop.
            const bool bothEnds = test.endShows || (test.style.wrap && test.style.align == TextAlign::Right);
            EXPECT_LE(layout.Size().x, (bothEnds ? 10 : 3) * test.box.x) << name;
            if (test.style.wrap) {
                EXPECT_EQ(GlyphsDrawn(layout), GlyphsDrawn(few)) << name;
            } else {
                EXPECT_LE(GlyphsDrawn(layout), GlyphsDrawn(few)) << name;
            }
            // The lines, and the carets that show, are those of the few tabs, the text after the run as far on.
            const std::size_t further = tabs - kFew;
            ASSERT_EQ(layout.LineStarts().size(), few.LineStarts().size()) << name;
            for (std::size_t line = 0; line < few.LineStarts().size(); ++line) {
                const std::size_t start = few.LineStarts()[line];
                EXPECT_EQ(layout.LineStarts()[line], start > run ? start + further : start) << name << " " << line;
            }
            for (std::size_t offset = 0; offset <= text(kFew).size(); ++offset) {
                const Vec2 caret = few.CaretAt(offset);
                if (offset > run && offset < run + kFew) continue;
                if (shows(caret))
                    ASSERT_EQ(layout.CaretAt(offset < run + kFew ? offset : offset + further), caret)
                        << name << " " << offset;
            }
            for (std::size_t offset = run; offset < run + 64; ++offset)
                if (shows(few.CaretAt(offset)))
                    ASSERT_EQ(layout.CaretAt(offset), few.CaretAt(offset)) << name << " " << offset;
            // A tab as far from the run's end stands where it does in the few, but for the shaper's rounding.
            std::size_t lastShown = 0;
            for (std::size_t offset = run + kFew - 128; test.endShows && offset < run + kFew; ++offset) {
                if (!shows(few.CaretAt(offset))) continue;
                ++lastShown;
                ASSERT_NEAR(layout.CaretAt(offset + further).x, few.CaretAt(offset).x, 0.02f) << name << " " << offset;
                ASSERT_NEAR(layout.CaretAt(offset + further).y, few.CaretAt(offset).y, 0.02f) << name << " " << offset;
            }
            if (test.endShows) EXPECT_GT(lastShown, 10u) << name;
            // With 600 tabs, handed to the shaper as a longer run is, the text looks as the whole text laid out at
            // once.
            if (tabs < 1'000) {
                const std::size_t length = RichText::Parse(text(tabs), test.style.richText).plain.size();
                const TextLayout::AtOnceForTests atOnce;
                const TextLayout whole(text(tabs), test.style, test.box);
                EXPECT_TRUE(SetAsTried(layout, whole, length)) << name;
                EXPECT_EQ(layout.LineStarts(), whole.LineStarts()) << name;
                EXPECT_EQ(GlyphsDrawn(layout), GlyphsDrawn(whole)) << name;
                for (std::size_t offset = 0; offset <= length; ++offset) {
                    const Vec2 caret = whole.CaretAt(offset);
                    ASSERT_EQ(layout.OffsetNear(caret), whole.OffsetNear(caret)) << name << " " << offset;
                }
                continue;
            }
            if (!test.bounded) continue;
            // However long the run, only what the box can show is shaped: the same at both lengths, but for the two
            // tabs at most of a run handed to the shaper without its joiners that no joiner takes, at each size set.
            EXPECT_LT(layout.ShapedBytes(), 16'000u) << name;
            if (bound > 0)
                EXPECT_NEAR(layout.ShapedBytes(), bound, test.endShows || test.joinersLeftOut ? 16 : 0) << name;
            bound = layout.ShapedBytes();
        }
    }
    // The lines of a text of several line up on the widest, so a line of tabs set from the side where its lines end
    // keeps its whole run there: a line of the other direction stands as beside the same run parted by word joiners,
    // which take no width, into runs short enough to be handed to the shaper as they are.
    std::string words;
    for (int word = 0; word < 250; ++word) words += market;
    const std::string part(200, '\t');
    for (const auto& [align, first] :
         {std::pair(TextAlign::Right, std::string("find ")), std::pair(TextAlign::Left, market)}) {
        const std::string text = first + std::string(3 * part.size(), '\t') + "lamp\n" + words;
        const std::string parted = first + part + "\u2060" + part + "\u2060" + part + "lamp\n" + words;
        const TextLayout layout(text, aligned(title, align), {900, 100});
        const TextLayout reference(parted, aligned(title, align), {900, 100});
        EXPECT_EQ(layout.Size(), reference.Size()) << first;
        for (std::size_t offset = text.find('\n'); offset <= text.size(); ++offset)
            ASSERT_EQ(layout.CaretAt(offset), reference.CaretAt(offset + 6)) << first << " " << offset;
    }
}

TEST_F(Render, ALongRunOfTabsWhoseEndShowsLooksAsInTheWholeText) {
    // The run's middle, which shows nothing, is not handed to the shaper. In a right-to-left paragraph, what stands in
    // its place is set in a font that raises the line; a text of short lines is cut off below its box as the whole
    // text, however long, would be; spans over the run and letters set bolder.
    const std::string market = "\u05E9\u05D5\u05E7 ";
    const std::string lamp = "\u05DE\u05E0\u05D5\u05E8\u05D4";
    std::string lines;
    for (int line = 0; line < 20; ++line) lines += "\nin the market " + (line % 2 == 0 ? lamp : "find");
    const std::string tabs(3'000, '\t');
    TextStyle bolder = FieldStyle(TextAlign::Right);
    bolder.embolden = 1.5f;
    const TextStyle title{.size = 48, .minSize = 24, .wrap = false};
    TextStyle titleFromTheLeft = title;
    titleFromTheLeft.align = TextAlign::Left;
    TextStyle titleFromTheRight = title;
    titleFromTheRight.align = TextAlign::Right;
    titleFromTheRight.richText = true;
    const TextStyle lowBox{.family = "Quicksand, Noto Sans", .size = 45, .minSize = 21, .align = TextAlign::Right};
    struct Case {
        std::string text;
        TextStyle style;
        Vec2 box;
        bool shapedLess = true;
    };
    const Case cases[] = {
        {market + "\U0001F600 " + tabs + lamp, bolder, {551, 493}},
        {market + tabs + "\u0627\u0644\u0633\u0648\u0642 " + market + lines, lowBox, {829, 152}},
        {market + tabs + lamp, titleFromTheLeft, {900, 100}},
        {"find <b>" + tabs + "</b>lamp <size=30>at noon</size>", titleFromTheRight, {900, 100}},
        // A span that ends inside the run keeps its middle for the shaper.
        {"find <u>" + std::string(1'000, '\t') + "</u>" + tabs + "lamp", titleFromTheRight, {900, 100}, false}};
    for (const auto& [text, style, box, shapedLess] : cases) {
        const std::string name = RichText::Parse(text, style.richText).plain.substr(0, 12);
        const TextLayout layout(text, style, box);
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout whole(text, style, box);
        if (shapedLess) ASSERT_LT(layout.ShapedBytes() * 4, whole.ShapedBytes()) << name;
        ASSERT_TRUE(SetAsTried(layout, whole, RichText::Parse(text, style.richText).plain.size())) << name;
        EXPECT_EQ(layout.LineStarts(), whole.LineStarts()) << name;
        EXPECT_EQ(GlyphsDrawn(layout), GlyphsDrawn(whole)) << name;
        // A tap at each caret, however far past the side, answers as in the whole text.
        for (std::size_t offset = 0; offset <= text.size(); ++offset) {
            const Vec2 caret = whole.CaretAt(offset);
            ASSERT_EQ(layout.OffsetNear(caret), whole.OffsetNear(caret)) << name << " " << offset;
        }
    }
}

TEST_F(Render, LinesOfLongRunsOfTabsThatDoNotWrapLookAsTheSameTabsPartedIntoShortRuns) {
    // Lines that do not wrap, in a text of several, keep every tab of their runs: many runs on one line, or one long
    // run, set from the right, or right to left from the left, beside lines of either direction, as titles
    // and the field set from the right are set. Each looks as the same tabs parted by word joiners, which take no
    // width, into runs short enough to be handed to the shaper as they are.
    const TextStyle title{.size = 48, .minSize = 24, .wrap = false};
    const auto aligned = [](TextStyle style, TextAlign align) {
        style.align = align;
        return style;
    };
    TextStyle field = FieldStyle(TextAlign::Right);
    field.wrap = false;
    const std::string market = "\u05E9\u05D5\u05E7 ";
    std::string words;
    for (int word = 0; word < 40; ++word) words += market;
    // A paragraph a little short of what a block holds: its block ends with the line of runs after it, and the
    // lines after that begin a block of their own, which lines up on the widest line of the first.
    std::string aisle;
    for (int word = 0; word < 220; ++word) aisle += "in the market ";
    aisle += "\n";
    struct Case {
        const char* name;
        TextStyle style;
        Vec2 box;
        std::string before;
        std::size_t runs;
        std::size_t tabs;
        std::string after;
    };
    const Case cases[] = {
        {"many runs, right",
         aligned(title, TextAlign::Right),
         {900, 100},
         aisle + "find ",
         4,
         300,
         "lamp\nin the market"},
        {"many runs, right, right to left after",
         aligned(title, TextAlign::Right),
         {900, 100},
         aisle + "find ",
         4,
         300,
         "lamp\n" + words},
        {"many runs, the field", field, {1000, 700}, aisle + "find ", 4, 300, "lamp\n" + words + "\nin the market"},
        {"one run, right", aligned(title, TextAlign::Right), {900, 100}, "find ", 1, 3'000, "lamp\n" + words},
        {"one run, right to left, left",
         aligned(title, TextAlign::Left),
         {900, 100},
         market,
         1,
         3'000,
         "lamp\nin the market"}};
    for (const Case& test : cases) {
        // The text, the parted one, and where each byte of the text stands in the parted.
        std::string text = test.before;
        std::string parted = test.before;
        std::vector<std::size_t> moved(text.size());
        std::iota(moved.begin(), moved.end(), std::size_t{0});
        const auto add = [&](const std::string& piece, const std::string& inParted) {
            for (std::size_t byte = 0; byte < piece.size(); ++byte) moved.push_back(parted.size() + byte);
            text += piece;
            parted += inParted;
        };
        for (std::size_t run = 0; run < test.runs; ++run) {
            if (run > 0) add("find", "find");
            for (std::size_t part = 0; part < test.tabs; part += 200) {
                if (part > 0) parted += "\u2060";
                add(std::string(std::min<std::size_t>(200, test.tabs - part), '\t'),
                    std::string(std::min<std::size_t>(200, test.tabs - part), '\t'));
            }
        }
        add(test.after, test.after);
        moved.push_back(parted.size());
        const TextLayout layout(text, test.style, test.box);
        const TextLayout reference(parted, test.style, test.box);
        EXPECT_EQ(layout.Size(), reference.Size()) << test.name;
        EXPECT_EQ(layout.Overflows(), reference.Overflows()) << test.name;
        EXPECT_EQ(GlyphsDrawn(layout), GlyphsDrawn(reference)) << test.name;
        ASSERT_EQ(layout.LineStarts().size(), reference.LineStarts().size()) << test.name;
        for (std::size_t line = 0; line < layout.LineStarts().size(); ++line)
            EXPECT_EQ(moved[layout.LineStarts()[line]], reference.LineStarts()[line]) << test.name << " " << line;
        for (std::size_t offset = 0; offset <= text.size(); ++offset) {
            const Vec2 caret = reference.CaretAt(moved[offset]);
            ASSERT_EQ(layout.CaretAt(offset), caret) << test.name << " " << offset;
            // A tap there finds a caret where the parted text finds one: where that stands between two joined
            // runs, either side of the joiner.
            ASSERT_EQ(layout.CaretAt(layout.OffsetNear(caret)), reference.CaretAt(reference.OffsetNear(caret)))
                << test.name << " " << offset;
        }
    }
}

TEST_F(Render, LinesOfRunsOfTabsTooWideToMeasureShowWhatFewerTabsShow) {
    // A line of a text of several keeps the tabs of its long runs, but so many carry it past what the shaper
    // measures: then only the tabs towards its ends, which reach far past any screen, are handed to the shaper. The box
    // shows what the same lines with a few thousand tabs show, the lines after the run standing where they stood, set
    // from the right, and a centred line of tabs its middle tabs, as titles and the field are set, with "\u2026" and
    // without; one long run, whose line the shaper is handed as much of however long it is, or many short ones, each
    // a run of its own, which the shaper sets in time that grows with the runs.
    TextStyle title{.size = 48, .minSize = 24, .align = TextAlign::Right, .wrap = false};
    TextStyle cut = title;
    cut.ellipsis = true;
    TextStyle field = FieldStyle(TextAlign::Right);
    field.wrap = false;
    TextStyle centred = title;
    centred.align = TextAlign::Center;
    const std::string market = "\u05E9\u05D5\u05E7 ";
    struct Case {
        const char* name;
        TextStyle style;
        Vec2 box;
        std::string before;
        std::size_t tabs;
        std::string after;
        bool bounded = true;
    };
    const Case cases[] = {
        {"title", title, {900, 100}, "find ", 0, "lamp\nin the market\n" + market + "lamp"},
        {"title, \u2026", cut, {900, 100}, "find ", 0, "lamp\nin the market\n" + market + "lamp"},
        {"field", field, {1000, 700}, "find ", 0, "lamp\nin the market"},
        {"centred, all tabs", centred, {900, 100}, "", 0, "\n"},
        {"many runs", title, {900, 100}, "find ", 300, "lamp\nin the market\n" + market + "lamp", false},
        {"many runs, \u2026", cut, {900, 100}, "find ", 300, "lamp\nin the market", false}};
    for (const Case& test : cases) {
        const auto text = [&](std::size_t tabs) {
            if (test.tabs == 0) return test.before + std::string(tabs, '\t') + test.after;
            std::string runs = test.before;
            for (std::size_t run = 0; run < tabs / test.tabs; ++run) runs += std::string(test.tabs, '\t') + "x";
            return runs + test.after;
        };
        const TextLayout few(text(3'000), test.style, test.box);
        // A centred line stands on its middle, which moves by half of what the line holds more.
        const bool middle = test.style.align == TextAlign::Center;
        const std::size_t after = middle ? test.before.size() + 1'800 : text(3'000).size() - test.after.size();
        const auto shows = [&](Vec2 caret) { return caret.x >= 0 && caret.x <= test.box.x; };
        std::size_t shaped = 0;
        for (const std::size_t tabs : {12'000, 120'000, 600'000}) {
            const std::string name = Format("{} {}", test.name, tabs);
            const std::size_t further = text(tabs).size() - text(3'000).size();
            const TextLayout layout(text(tabs), test.style, test.box);
            EXPECT_EQ(layout.Overflows(), few.Overflows()) << name;
            EXPECT_EQ(layout.Size().y, few.Size().y) << name;
            ASSERT_EQ(layout.LineStarts().size(), few.LineStarts().size()) << name;
            for (std::size_t line = 1; line < few.LineStarts().size(); ++line)
                EXPECT_EQ(layout.LineStarts()[line], few.LineStarts()[line] + further) << name << " " << line;
            // What stands after the runs, and the last tabs before it, stand as beside the few; in a centred line, the
            // tabs in the box.
            std::size_t shown = 0;
            const std::size_t moved = middle ? further / 2 : further;
            for (std::size_t offset = after - 400; offset <= (middle ? after : text(3'000).size()); ++offset) {
                const Vec2 caret = few.CaretAt(offset);
                if (!shows(caret)) continue;
                ++shown;
                ASSERT_NEAR(layout.CaretAt(offset + moved).x, caret.x, 0.02f) << name << " " << offset;
                ASSERT_EQ(layout.CaretAt(offset + moved).y, caret.y) << name << " " << offset;
            }
            EXPECT_GT(shown, 10u) << name;
            // At a few times ten thousand tabs, every line is too wide to measure at the largest size.
            if (!test.bounded || tabs < 100'000) continue;
            EXPECT_LT(layout.ShapedBytes(), 200'000u) << name;
            if (shaped > 0) EXPECT_EQ(layout.ShapedBytes(), shaped) << name;
            shaped = layout.ShapedBytes();
        }
    }
    // A paragraph that wraps sets each run on a line of its own, however wide its runs are together: its first lines
    // stand as the same lines alone.
    const TextStyle wrapping{.size = 44, .align = TextAlign::Right, .richText = false};
    const std::string first = "find " + std::string(8'000, '\t') + "market";
    const TextLayout lines(first + std::string(8'000, '\t') + "lamp", wrapping, {454, 0});
    const TextLayout alone(first, wrapping, {454, 0});
    EXPECT_EQ(lines.Size().x, alone.Size().x);
    for (std::size_t offset = 0; offset + 6 <= first.size(); ++offset) {
        ASSERT_EQ(lines.CaretAt(offset).x, alone.CaretAt(offset).x) << offset;
        ASSERT_EQ(lines.CaretAt(offset).y, alone.CaretAt(offset).y) << offset;
    }
}

TEST_F(Render, TheLineAfterALongRunOfTabsLooksAsInTheWholeText) {
    // Where the line after the run is laid out apart from it, and where what stands before the run could set it
    // otherwise, so that it is laid out with the run: a bracket open over the run pairs across it, with Hebrew words
    // inside it after the run that would lie otherwise without it; indented JSON, whose line may break before the
    // run; spans that end with the run or begin after it, that hold its last tabs in a larger size, which raise its
    // line, or that set the line after in another font, whose tabs keep the stops of the text's first; a space after
    // the run, which stays on its line; "…" in a box of no height, which sets each paragraph on one line; and lines
    // that do not wrap, where a line separator follows the run, or an isolate open over it takes its direction from
    // after it.
    const TextStyle field = FieldStyle(TextAlign::Left);
    TextStyle rich = field;
    rich.richText = true;
    const TextStyle oneLine{.size = 30, .align = TextAlign::Left, .ellipsis = true};
    const TextStyle notWrapping{.size = 48, .minSize = 24, .align = TextAlign::Left, .wrap = false};
    TextStyle unshrunk = field;
    unshrunk.minSize = 0;
    const std::string tabs(8'000, '\t');
    const std::tuple<std::string, TextStyle, Vec2> cases[] = {
        {"(find " + tabs + "lamp) at noon\nin the market", field, {1000, 700}},
        {"(find " + tabs + " lamp) at noon", field, {1000, 700}},
        {"find the " + tabs + "lamp\u2028in the market", notWrapping, {900, 100}},
        {"find \u2068(!" + tabs + "\u05E9\u05D5\u05E7\u2069", notWrapping, {900, 100}},
        {"{" + tabs + "\"a\": [1, 2], \"b\": \"lamp\"}", field, {1000, 700}},
        {"(find " + tabs + "lamp \u05E9\u05D5\u05E7) \u05DE\u05E0\u05D5\u05E8\u05D4", field, {1000, 700}},
        {"{\n  \"k\": " + tabs + "\"lamp\"\n}", field, {1000, 700}},
        {"(find <size=20>" + tabs + "</size>lamp) at noon", rich, {1000, 700}},
        {"(find " + tabs + "<b>lamp</b>) at noon", rich, {1000, 700}},
        {"(find " + tabs + "<size=60>\t\t</size>lamp) at noon", rich, {1000, 700}},
        {"(find " + tabs + "<size=20>lamp\tx</size>) at noon", rich, {1000, 700}},
        {"(find " + tabs + "lamp) at noon", oneLine, {974, 0}},
        // A line may break before the run, and more than one space follows it: the line breaks there too, where the
        // space before it has no width, and the next line begins with all but the first of those spaces.
        {"find the " + tabs + "  lamp at noon", field, {1000, 700}},
        {"find  the " + tabs + "   \"lamp\" at noon", field, {1000, 100}},
        {"find lamp-post" + tabs + "  at noon\nin the market", field, {1000, 100}},
        {"find the " + tabs + " (lamp) at noon", field, {1000, 700}},
        // A second run in the paragraph, where the line may break before it and spaces follow it: the line after the
        // first run goes on to it, and the line before it is laid out with the run.
        {"find the " + tabs + "lamp at noon " + tabs + "  lamp", field, {1000, 700}},
        // Two spaces before the place where the line breaks before the run, in a box so narrow that the line before
        // fits it only without them: laid out with the run's line.
        {"noon  market  W  12  old-" + tabs + "  lamp at noon", unshrunk, {234, 700}},
        // A span that ends among the spaces after the run: the line breaks after all of them.
        {"find market<i>" + tabs + " </i> lamp at noon", rich, {1000, 700}},
        // No space after the run: a bracket or a number may begin the next line; a quote, a hyphen or a closing mark
        // may not, after the run or after its one space, and the line breaks before the run as well.
        {"find the " + tabs + "(lamp) at noon", field, {1000, 700}},
        {"find the " + tabs + "12 lamps", field, {1000, 100}},
        {"find the " + tabs + "\"lamp\" at noon", field, {1000, 700}},
        {"find lamp-post" + tabs + "-lamp at noon", field, {1000, 100}},
        {"find the " + tabs + " )lamp at noon", field, {1000, 700}}};
    for (const auto& [text, style, box] : cases) {
        const std::string name = text.substr(text.size() - 20);
        const auto shows = [&](Vec2 caret) {
            return caret.x >= 0 && caret.x <= box.x && (box.y <= 0 || caret.y >= -box.y);
        };
        const TextLayout layout(text, style, box);
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout whole(text, style, box);
        ASSERT_TRUE(layout.Overflows()) << name;
        ASSERT_EQ(layout.Size().y, whole.Size().y) << name;
        ASSERT_EQ(layout.LineStarts(), whole.LineStarts()) << name;
        for (std::size_t offset = 0; offset <= text.size(); ++offset)
            if (shows(whole.CaretAt(offset)) || shows(layout.CaretAt(offset)))
                ASSERT_EQ(layout.CaretAt(offset), whole.CaretAt(offset)) << name << " " << offset;
    }
}

std::vector<std::pair<Vec2, Vec2>> Drawn(const TextLayout& layout);
/// How far the shaper's rounding of a line hundreds of thousands of units long may move its letters.
constexpr float kRoundingOfALongLine = 0.01f;
void ExpectDrawnInTheBoxAsIn(const TextLayout& layout, const TextLayout& reference, float width, const char* name);

TEST_F(Render, TheTextAfterALongRunOfTabsIsShapedOnlyAsFarAsTheBoxShowsAndLooksAsInTheWholeText) {
    // Logs and JSON in the remote-values field, and names in a wrapping box of no height cut off with "…", which sets
    // each paragraph on one line that the run carries past the side of the box. Spaces after the run: the first ends
    // the run's line, and the rest begin the next, or where the line may break before the run, it breaks there too.
    const TextStyle field = FieldStyle(TextAlign::Left);
    const TextStyle centred = FieldStyle(TextAlign::Center);
    TextStyle rich = field;
    rich.richText = true;
    TextStyle richCentred = centred;
    richCentred.richText = true;
    const auto oneLine = [](TextAlign align) { return TextStyle{.size = 30, .align = align, .ellipsis = true}; };
    TextStyle notWrapping = field;
    notWrapping.wrap = false;
    TextStyle notWrappingCut = notWrapping;
    notWrapping.ellipsis = false;
    const TextStyle label{.family = "Noto Sans",
                          .weight = FontWeight::Regular,
                          .size = 19,
                          .align = TextAlign::Left,
                          .wrap = false,
                          .ellipsis = true,
                          .richText = false};
    TextStyle labelCentred = label;
    labelCentred.align = TextAlign::Center;
    TextStyle labelNotCut = label;
    labelNotCut.ellipsis = false;
    TextStyle richLabel = labelNotCut;
    richLabel.richText = true;
    TextStyle labelRight = label;
    labelRight.align = TextAlign::Right;
    TextStyle notWrappingFromTheRight = notWrapping;
    notWrappingFromTheRight.align = TextAlign::Right;
    const TextStyle labelFromTheRight{.size = 19, .align = TextAlign::Right, .wrap = false};
    const TextStyle labelFromTheLeft{.size = 19, .align = TextAlign::Left, .wrap = false};
    const TextStyle titleFromTheRight{.size = 48, .minSize = 24, .align = TextAlign::Right, .wrap = false};
    struct Case {
        const char* name;
        std::string before;
        std::string after;
        TextStyle style;
        Vec2 box;
        bool bounded = true;
        /// Whether the line holds the word after the run with the run's last letters, of which the tabs that the
        /// joiners do not stand for are 1-3.
        bool endsHeld = false;
        /// Where not empty, the run stands again after `after`, and this follows it.
        std::string again;
        /// The most bytes shaped past the tabs whose line the shaper measures whole.
        std::size_t shaped = 16'000;
    };
    const Case cases[] = {
        {"no height, left", "find", "lamp at noon\nin the market", oneLine(TextAlign::Left), {974, 0}},
        {"no height, centred", "find the ", "lamp", oneLine(TextAlign::Center), {974, 0}},
        {"no height, right", "find", "lamp at noon", oneLine(TextAlign::Right), {974, 0}},
        {"no height, a bracket", "(find", "lamp) at noon", oneLine(TextAlign::Left), {974, 0}},
        // A line break after the run, or right-to-left letters before it, which the paragraph's line may show: laid
        // out with the run.
        {"no height, a line separator", "find", "lamp\u2028at noon", oneLine(TextAlign::Left), {974, 0}, false},
        {"no height, right to left before", "find \u05E9", "lamp", oneLine(TextAlign::Left), {974, 0}, false},
        {"spaces after", "find", "   lamp at noon", field, {1000, 700}},
        {"spaces after, centred", "find", "    lamp", centred, {600, 700}},
        // A centred line wider than its box, centred on all of its width with the space after the run: laid out with
        // the run.
        {"spaces after, centred, wider than the box", "1,lamp }", "   ( find", centred, {200, 700}, false},
        // A span that ends or begins among the spaces after the run, in the same font: the run's line ends with all
        // of them.
        {"spaces after, a span ends among them", "market<color=#ff0000>", " </color> lamp at noon", rich, {1000, 700}},
        {"spaces after, a span among them, centred",
         "find",
         " <color=#ff0000> </color> lamp",
         richCentred,
         {1000, 700}},
        {"spaces after, a span among them, a bracket", "12<i>", " </i><i> </i>(lamp)", rich, {1000, 100}},
        // Two of them in one span: the shaper breaks the line between them, and the run's line is laid out whole.
        {"spaces after, two in the run's span",
         "market<color=#ff0000>",
         "  </color>  \"lamp\" at noon",
         rich,
         {1000, 700},
         false},
        {"spaces after, two in the next span", "market", " <color=#ff0000></color>  lamp", rich, {1000, 700}, false},
        {"JSON, a space after", "{", " \"a\": 1}", field, {1000, 700}},
        {"JSON, spaces after", "{", "   \"a\": [1, 2]}", field, {1000, 700}},
        // The line breaks before the run as well.
        {"words and spaces after", "find lamp ", "  at noon", field, {1000, 700}},
        {"words and spaces after, a low box", "find the ", "   lamp at noon", field, {1000, 100}},
        {"words and spaces after, a quote", "find the ", "  \"lamp\"", field, {1000, 700}},
        {"words and a space after, a bracket", "find the ", " (lamp)", field, {1000, 700}},
        {"words and a bracket after", "find the ", "(lamp)", field, {1000, 700}},
        {"words and a quote after", "find the ", "\"lamp\" at noon", field, {1000, 700}},
        {"words and a hyphen after, a low box", "find lamp-post", "-lamp at noon", field, {1000, 100}},
        {"words, a space and a closing mark after", "find the ", " )lamp at noon", field, {1000, 700}},
        // A word joiner where the line breaks after the run are sought up to.
        {"words and a quote after, a word joiner",
         "find the ",
         "\"" + std::string(29, 'a') + "\u2060b at noon",
         field,
         {1000, 700}},
        // Lines that do not wrap: a line separator after the run begins a line that is laid out apart from it, and so
        // does a line break that ends the text.
        {"not wrapping, a line separator", "find the ", "\u2028in the market", notWrapping, {1000, 700}},
        {"not wrapping, a line separator and a line break", "find ", "\u2028at noon\n", notWrapping, {1000, 100}},
        {"not wrapping, a line break", "find ", "\n", notWrapping, {1000, 100}},
        // Set from the right, the line after a line separator lines up on the end of the run's line, which reaches
        // far past the box however many of its tabs are laid out.
        {"not wrapping from the right, a line separator",
         "find ",
         "\u2028lamp at noon",
         notWrappingFromTheRight,
         {1000, 700}},
        {"a label from the right, a line separator", "find ", "\u2028lamp at noon", labelFromTheRight, {300, 30}},
        {"a title from the right, a line separator", "find ", "\u2028lamp at noon", titleFromTheRight, {900, 100}},
        // Two such lines, each reaching far past the box on its own; and right to left paragraphs, whose other lines
        // are too short to reach as far.
        {"a label from the right, two long lines",
         "find ",
         "\u2028lamp ",
         labelFromTheRight,
         {300, 30},
         true,
         false,
         "\u2028at noon",
         32'000},
        {"a label from the left, right to left, a line separator",
         "\u05E9\u05D5\u05E7 ",
         "\u2028\u05DE\u05E0\u05D5\u05E8\u05D4 \u05D1\u05E6\u05D4\u05E8\u05D9\u05D9\u05DD",
         labelFromTheLeft,
         {300, 30}},
        {"not wrapping from the right, right to left, a line separator",
         "\u05E9\u05D5\u05E7 ",
         "\u2028\u05DE\u05E0\u05D5\u05E8\u05D4 (12)",
         notWrappingFromTheRight,
         {1000, 700}},
        // Two right-to-left lines, each reaching far past the box on its own, which line up on the widest.
        {"not wrapping from the right, two right-to-left lines",
         "\u05E9\u05D5\u05E7 ",
         "\u05DE\u05E0\u05D5\u05E8\u05D4\u2028\u05E9\u05D5\u05E7 ",
         notWrappingFromTheRight,
         {1000, 700},
         true,
         false,
         "\u05DE\u05E0\u05D5\u05E8\u05D4 (12)",
         32'000},
        // Thai at the end of the first line, whose font makes the line taller.
        {"not wrapping, right to left, Thai before a line separator",
         "\u0633\u0648\u0642 \u05E9\u05D5\u05E7 ",
         "\u0E01\u0E32 \u2028\u2028\u05E9\u05D5\u05E7 (a) \u2028 xat noon",
         notWrapping,
         {1000, 700}},
        // Cut off with "…", the paragraph is one line through its line separator.
        {"not wrapping, cut off, a line separator",
         "find the ",
         "lamp\u2028in the market",
         notWrappingCut,
         {1000, 700}},
        // Where nothing before the run has a script, its tabs take that of the word after it, and its font, whose
        // height the whole line takes though the "…" hides the word.
        {"not wrapping, cut off, a word of another script after the run",
         "",
         "\u53E4\u3044 noon",
         label,
         {654, 300},
         true,
         true},
        {"not wrapping, cut off, centred, Thai after the run",
         "",
         "\u0E01\u0E34 noon",
         labelCentred,
         {654, 300},
         true,
         true},
        // So do they where that letter is a mark, which sets no direction.
        {"not wrapping, cut off, from the right, a mark after the run",
         "",
         "\u0901 noon",
         labelRight,
         {654, 300},
         true,
         true},
        // So do Latin letters that other fonts set.
        {"not wrapping, cut off, a full width letter after the run", "", "\uFF41 noon", label, {654, 300}, true, true},
        // A mark of no script that the text's font lacks takes a font of its own, whose height the line takes.
        {"not wrapping, cut off, a mark of no script after the run", "", "\u064B noon", label, {654, 300}, true, true},
        {"not wrapping, cut off, spaces and a mark of no script after the run",
         "",
         std::string(70, ' ') + "\u064B noon",
         label,
         {654, 300},
         true,
         true},
        // Without "…", the whole line takes the height of every font that its letters take, however far past the box;
        // where they end a little way past the run, the cut line holds them all.
        {"not wrapping, a word of another script after the run",
         "",
         "\u53E4\u3044 noon",
         labelNotCut,
         {654, 300},
         true,
         true},
        {"not wrapping, words and Devanagari after the run",
         "find ",
         " noon \u0915\u093F",
         labelNotCut,
         {654, 300},
         true,
         true},
        // A Latin letter outside ASCII may lack in the font of the Latin letters before the run.
        {"not wrapping, a wide Latin letter after the run",
         "find ",
         "\uFF41 noon",
         labelNotCut,
         {654, 300},
         true,
         true},
        {"not wrapping, a mark after the run, rich text",
         "<b>find</b> ",
         "\u0951 noon",
         richLabel,
         {300, 30},
         true,
         true},
        // A word of another script past the cut takes a font of its own, whose height the whole line takes.
        {"not wrapping, cut off, a word of another script and a line separator",
         "",
         "\u53E4\u3044\u2028in the market",
         notWrappingCut,
         {1000, 700},
         false}};
    constexpr std::size_t kTabs = 8'000;
    for (const Case& test : cases) {
        const auto text = [&](std::size_t tabs) {
            const std::string run(tabs, '\t');
            return test.before + run + test.after + (test.again.empty() ? "" : run + test.again);
        };
        const auto shows = [&](Vec2 caret) {
            return caret.x >= 0 && caret.x <= test.box.x && (test.box.y <= 0 || caret.y >= -test.box.y);
        };
        const TextLayout layout(text(kTabs), test.style, test.box);
        const std::unique_ptr<TextLayout> whole = [&] {
            const TextLayout::AtOnceForTests atOnce;
            return std::make_unique<TextLayout>(text(kTabs), test.style, test.box);
        }();
        EXPECT_TRUE(layout.Overflows()) << test.name;
        // Without a width that keeps count, each tab would cost the shaper the bytes before it on its line.
        EXPECT_LT(layout.TabSteps(), 64 * kTabs) << test.name;
        EXPECT_EQ(layout.Size().y, whole->Size().y) << test.name;
        EXPECT_EQ(layout.LineStarts(), whole->LineStarts()) << test.name;
        EXPECT_EQ(GlyphsDrawn(layout), GlyphsDrawn(*whole)) << test.name;
        // A centred line wider than its box shows the middle of its tabs, which is the middle of fewer of them.
        const std::size_t run = test.before.size();
        for (std::size_t offset = 0; offset <= text(kTabs).size(); ++offset)
            if ((shows(whole->CaretAt(offset)) || shows(layout.CaretAt(offset))) &&
                (test.style.align != TextAlign::Center || offset <= run || offset >= run + kTabs))
                ASSERT_EQ(layout.CaretAt(offset), whole->CaretAt(offset)) << test.name << " " << offset;
        if (!test.bounded) continue;
        // Past the tabs whose line the shaper measures whole at the largest size, the lines after a line separator
        // are still lines of their own, and the run's middle is not laid out: its ends, a few tabs more or less, reach
        // far past the box.
        const bool separatedFromTheRight =
            test.after.starts_with("\u2028") && test.style.align == TextAlign::Right && !test.style.ellipsis;
        if (separatedFromTheRight) {
            constexpr std::size_t kPastTheMeasure = 40'000;
            const TextLayout longer(text(kPastTheMeasure), test.style, test.box);
            const TextLayout::AtOnceForTests atOnce;
            const TextLayout reference(text(kPastTheMeasure), test.style, test.box);
            EXPECT_EQ(longer.Size().x, reference.Size().x) << test.name;
            EXPECT_EQ(longer.Size().y, reference.Size().y) << test.name;
            EXPECT_EQ(longer.LineStarts(), reference.LineStarts()) << test.name;
            EXPECT_EQ(longer.Overflows(), reference.Overflows()) << test.name;
        }
        std::size_t bound = 0;
        for (const std::size_t tabs : {100'000, 200'000}) {
            const TextLayout longer(text(tabs), test.style, test.box);
            EXPECT_LT(longer.ShapedBytes(), test.shaped) << test.name;
            // In a box that wraps, the shaper is handed a run without its joiners, but for the tabs that they do not
            // stand for; past a line separator, with the last tabs of its lines too, at each size tried.
            const bool separated = test.after.find("\u2028") != std::string::npos;
            if (bound > 0)
                EXPECT_NEAR(longer.ShapedBytes(), bound,
                            test.style.wrap || test.endsHeld || separated ? test.shaped / 1'000 : 0)
                    << test.name;
            bound = longer.ShapedBytes();
        }
    }
    // Where much follows the run, the cut line holds past it a word of each font there that the line before lacks,
    // whose height the whole line takes: the rest costs the shaper those words.
    std::string words;
    for (int word = 0; word < 560; ++word) words += "find the old lamp ";
    TextStyle titleNotWrapping = titleFromTheRight;
    titleNotWrapping.align = TextAlign::Left;
    TextStyle richNotWrapping = notWrapping;
    richNotWrapping.richText = true;
    TextStyle richTitleNotWrapping = titleNotWrapping;
    richTitleNotWrapping.richText = true;
    const Case farPast[] = {
        {"not wrapping, words and Thai far past the run",
         "find ",
         words + "\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35",
         notWrapping,
         {1000, 700}},
        {"a title not wrapping, words and Devanagari far past the run",
         "find ",
         words + "\u0915\u093F\u0924\u093E\u092C",
         titleNotWrapping,
         {900, 100}},
        // Before the run, nothing that sets the direction: the first word that does is held as well.
        {"not wrapping, an emoji before the run, words and Devanagari far past it",
         "\U0001F600 ",
         words + "\u0915\u093F\u0924\u093E\u092C",
         notWrapping,
         {1000, 700}},
        {"not wrapping, digits before the run, words and Thai far past it",
         "12 ",
         words + "\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35",
         notWrapping,
         {1000, 700}},
        // A stop in a size of its own after Devanagari, and then Devanagari in that size, whose font is taller than
        // the stop's.
        {"rich, not wrapping, a large stop after Devanagari far past the run, then Devanagari as large",
         "find ",
         words + "\u0915\u093F <size=60>( </size><size=60>\u0915\u093F\u0924\u093E\u092C</size>",
         richNotWrapping,
         {1000, 700}},
        {"a rich title not wrapping, a large stop after Devanagari far past the run, then Devanagari as large",
         "find ",
         words + "\u0915\u093F <size=60>( </size><size=60>\u0915\u093F\u0924\u093E\u092C</size>",
         richTitleNotWrapping,
         {900, 100}},
    };
    for (const Case& test : farPast) {
        const auto text = [&](std::size_t tabs) { return test.before + std::string(tabs, '\t') + test.after; };
        const TextLayout layout(text(kTabs), test.style, test.box);
        EXPECT_LT(TextLayout(text(100'000), test.style, test.box).ShapedBytes(), test.shaped) << test.name;
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout whole(text(kTabs), test.style, test.box);
        EXPECT_EQ(layout.Size().y, whole.Size().y) << test.name;
        EXPECT_EQ(layout.LineStarts(), whole.LineStarts()) << test.name;
        // The words held lie past the box's side, and far nearer to it than in the whole line.
        const auto inTheBox = [&](const TextLayout& laid) {
            std::vector<std::pair<Vec2, Vec2>> corners = Drawn(laid);
            std::erase_if(corners, [&](const auto& corner) { return corner.first.x > test.box.x; });
            return corners;
        };
        EXPECT_TRUE(inTheBox(layout) == inTheBox(whole)) << test.name;
        for (std::size_t offset = 0; offset <= test.before.size() + kTabs; ++offset)
            if (const Vec2 caret = whole.CaretAt(offset); caret.x >= 0 && caret.x <= test.box.x)
                ASSERT_EQ(layout.CaretAt(offset), caret) << test.name << " " << offset;
    }
    // Centred, or set from the right where the line reads right to left, the words would move what lines up on the
    // line's edge: the line takes their height alone, with its letters and carets where the same line with nothing
    // taller past the run has them. Set from its side, what the box shows of it is the whole line's; centred, the cut
    // line stands about its own middle.
    TextStyle centredNotWrapping = notWrapping;
    centredNotWrapping.align = TextAlign::Center;
    const std::string devanagari = "\u0915\u093F\u0924\u093E\u092C";
    const Case heightAlone[] = {
        {"centred, words and Devanagari far past the run",
         "find ",
         words + devanagari,
         centredNotWrapping,
         {1000, 700}},
        {"a title from the right, Hebrew, then words and Devanagari far past the run",
         "\u05E9\u05D5\u05E7 ",
         words + devanagari,
         titleFromTheRight,
         {900, 100}},
        {"centred, an emoji before the run, words and Devanagari far past it",
         "\U0001F600 ",
         words + devanagari,
         centredNotWrapping,
         {1000, 700}},
        // Han before the run, whose font reaches past its line height, sets the line's height otherwise with the
        // shape than with the words that it stands for.
        {"centred, Han before the run, words and Thai far past it",
         "\u4E2D\u6587 ",
         words + "\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35",
         centredNotWrapping,
         {1000, 700}},
        {"centred, Han before the run, words and an emoji far past it",
         "\u4E2D\u6587 ",
         words + "\U0001F600",
         centredNotWrapping,
         {1000, 700}},
        {"centred, kana before the run, words and Tamil far past it",
         "\u3042\u3044 ",
         words + "\u0B95\u0BBF",
         centredNotWrapping,
         {1000, 700}},
    };
    for (const Case& test : heightAlone) {
        const auto text = [&](std::size_t tabs, const std::string& after) {
            return test.before + std::string(tabs, '\t') + after;
        };
        const TextLayout layout(text(kTabs, test.after), test.style, test.box);
        const TextLayout withoutTaller(text(kTabs, words + "lamp"), test.style, test.box);
        EXPECT_LT(TextLayout(text(100'000, test.after), test.style, test.box).ShapedBytes(), test.shaped) << test.name;
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout whole(text(kTabs, test.after), test.style, test.box);
        EXPECT_EQ(layout.Size().y, whole.Size().y) << test.name;
        EXPECT_GT(layout.Size().y, withoutTaller.Size().y) << test.name;
        EXPECT_EQ(layout.Size().x, withoutTaller.Size().x) << test.name;
        EXPECT_EQ(layout.LineStarts(), whole.LineStarts()) << test.name;
        // The whole line's letters in the box lie within the shaper's rounding of a line so long.
        constexpr float kRounding = kRoundingOfALongLine;
        const bool fromItsSide = test.style.align != TextAlign::Center;
        if (fromItsSide) ExpectDrawnInTheBoxAsIn(layout, whole, test.box.x, test.name);
        for (std::size_t offset = 0; offset <= test.before.size() + kTabs; ++offset) {
            const Vec2 caret = layout.CaretAt(offset);
            ASSERT_EQ(caret.x, withoutTaller.CaretAt(offset).x) << test.name << " " << offset;
            ASSERT_EQ(caret.y, whole.CaretAt(offset).y) << test.name << " " << offset;
            if (const Vec2 wholeCaret = whole.CaretAt(offset);
                fromItsSide && wholeCaret.x >= 0 && wholeCaret.x <= test.box.x)
                ASSERT_NEAR(caret.x, wholeCaret.x, kRounding) << test.name << " " << offset;
        }
        for (float x = 0; fromItsSide && x <= test.box.x; x += 7)
            ASSERT_EQ(layout.OffsetNear({x, -whole.Size().y / 2}), whole.OffsetNear({x, -whole.Size().y / 2}))
                << test.name << " " << x;
    }
    // Past a rest so long that the line is too wide to measure, the centred line shows a piece about its middle, which
    // takes the height of the words before and after it alone: its letters and carets stand where the same line with
    // nothing taller has them, at the cost of about one more layout of the piece, whatever the rest. Thai before it and
    // Han after it make a line taller than either alone. A word of ASCII letters before it, as the piece's own, takes a
    // font of its own at a size of its own, which also sets how far the shaper measures: no line of as many bytes
    // without it shows the same piece. So does the piece at a size of its own, below a word before it.
    std::string rest;
    while (rest.size() < 1'000'000) rest += words;
    const std::string thai = "\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35";
    TextStyle richCentredNotWrapping = centredNotWrapping;
    richCentredNotWrapping.richText = true;
    struct TallerAbout {
        std::string before;
        std::string after;
        TextStyle style;
        bool withoutTaller = true;
    };
    const TallerAbout tallerAbout[] = {
        {thai + " ", "\u4E2D\u6587", centredNotWrapping},
        {"<size=60>big</size> ", thai, richCentredNotWrapping, false},
        {"<size=24>", thai + "</size>", richCentredNotWrapping, false},
    };
    constexpr std::size_t kHeightHeldBytes = 16'000;
    for (const TallerAbout& test : tallerAbout) {
        const std::string run = "find " + std::string(kTabs, '\t');
        const std::string text = run + test.before + rest + test.after;
        const TextLayout layout(text, test.style, {1000, 700});
        // Of as many bytes, so that it shows the same piece.
        std::optional<TextLayout> withoutTaller;
        if (test.withoutTaller)
            withoutTaller.emplace(
                run + std::string(test.before.size(), 'a') + rest + std::string(test.after.size(), 'a'), test.style,
                Vec2{1000, 700});
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout whole(text, test.style, {1000, 700});
        EXPECT_EQ(layout.Size().y, whole.Size().y) << test.before;
        EXPECT_EQ(layout.LineStarts(), whole.LineStarts()) << test.before;
        if (withoutTaller) {
            EXPECT_GT(layout.Size().y, withoutTaller->Size().y) << test.before;
            EXPECT_EQ(layout.Size().x, withoutTaller->Size().x) << test.before;
            EXPECT_LT(layout.ShapedBytes(), withoutTaller->ShapedBytes() + kHeightHeldBytes) << test.before;
        }
        for (std::size_t offset = 0; offset < run.size() + rest.size(); offset += 4'999) {
            ASSERT_EQ(layout.CaretAt(offset).y, whole.CaretAt(offset).y) << test.before << " " << offset;
            if (withoutTaller)
                ASSERT_EQ(layout.CaretAt(offset).x, withoutTaller->CaretAt(offset).x) << test.before << " " << offset;
        }
    }
    // Told too wide to measure by beginnings of it that near the piece: the run's joiners, which take no width, would
    // suggest one of most of the rest at once. Whatever the rest, the line costs the same few beginnings and looks the
    // same: its middle, at the height of the whole line.
    constexpr std::size_t kNearedBytes = 400'000;
    std::string longerRest;
    while (longerRest.size() < 3'000'000) longerRest += words;
    TextStyle centredCut = centredNotWrapping;
    centredCut.ellipsis = true;
    const TallerAbout neared[] = {
        {"", thai, centredNotWrapping},
        {"", "\U0001F600", centredNotWrapping},
        {"", "\u0915\u093F\u0924\u093E\u092C", centredNotWrapping},
        {"\u05E9\u05D5\u05E7 ", "", centredNotWrapping},
        {"", thai, centredCut},
    };
    for (const TallerAbout& test : neared) {
        const std::string run = "find " + std::string(kTabs, '\t') + test.before;
        const TextLayout layout(run + rest + test.after, test.style, {1000, 700});
        const TextLayout longer(run + longerRest + test.after, test.style, {1000, 700});
        EXPECT_LT(layout.ShapedBytes(), kNearedBytes) << test.after;
        EXPECT_LT(longer.ShapedBytes(), kNearedBytes) << test.after;
        EXPECT_EQ(longer.Size(), layout.Size()) << test.after;
        EXPECT_EQ(longer.LineStarts(), layout.LineStarts()) << test.after;
        for (std::size_t offset = 0; offset < run.size(); ++offset)
            ASSERT_EQ(longer.CaretAt(offset), layout.CaretAt(offset)) << test.after << " " << offset;
        if (test.style.ellipsis) continue;
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout whole(run + rest + test.after, test.style, {1000, 700});
        EXPECT_EQ(layout.Size().y, whole.Size().y) << test.after;
        EXPECT_EQ(layout.LineStarts(), whole.LineStarts()) << test.after;
    }
    // With nothing taller than Latin past the run, the Han line is as high as the whole line too.
    const std::string han = "\u4E2D\u6587 " + std::string(kTabs, '\t') + words;
    const TextLayout hanLayout(han, centredNotWrapping, {1000, 700});
    const TextLayout::AtOnceForTests atOnce;
    const TextLayout hanWhole(han, centredNotWrapping, {1000, 700});
    EXPECT_EQ(hanLayout.Size().y, hanWhole.Size().y);
    for (std::size_t offset = 0; offset <= han.size(); ++offset)
        ASSERT_EQ(hanLayout.CaretAt(offset).y, hanWhole.CaretAt(offset).y) << offset;
}

// Right-to-left lines that line up on the widest, each of a run of tabs too wide to measure at the style's size, shrink
// to a size where the shaper measures them: each shows where it stands against the widest, as the text set at that
// size shows it, whether the lines are set from the left or from the right.
TEST_F(Render, RightToLeftLinesOfLongRunsOfTabsLinedUpOnTheWidestShowAsTheTextSetAtTheSizeChosen) {
    const std::string market = "\u05E9\u05D5\u05E7 ";
    const std::string lamp = "\u05DE\u05E0\u05D5\u05E8\u05D4";
    const auto line = [&](std::size_t tabs) { return market + std::string(tabs, '\t') + lamp; };
    // The second line's ten stops more move the first one's end into the box by as much; a line far longer than both
    // leaves them out of it.
    const std::string near = line(20'000) + "\u2028" + line(20'010) + " (12)";
    const std::string apart = near + "\u2028" + line(26'000);
    // Set from the left, a line of words wider than a quarter of what the shaper measures stays past the box, as far as
    // the long line beside it carries it.
    std::string beside = line(20'000) + "\u2028";
    for (int i = 0; i < 950; ++i) beside += market + "find the lamp ";
    // From the right, a line of letters each followed by a tab, nearly as wide as the long line above it, that counted
    // by its pieces set alone and its stops would seem far wider: the long line stays the widest, and the box shows its
    // beginning, as in the whole text, which the shaper measures. The text is laid out whole at each size tried.
    std::string betweenTabs = market + std::string(16'000, '\t') + "\u05D0\u2028";
    for (int i = 0; i < 14'400; ++i) betweenTabs += "\u05E9\u05D5\u05E7\t";
    for (const auto& [text, align, whole] :
         {std::tuple(near, TextAlign::Right, false), std::tuple(near, TextAlign::Left, false),
          std::tuple(apart, TextAlign::Right, false), std::tuple(beside, TextAlign::Left, false),
          std::tuple(betweenTabs + "x", TextAlign::Right, true)}) {
        TextStyle style = FieldStyle(align);
        style.wrap = false;
        style.ellipsis = false;
        const TextLayout layout(text, style, {1000, 700});
        TextStyle least = style;
        least.size = style.minSize;
        least.minSize = 0;
        std::optional<TextLayout::AtOnceForTests> atOnce;
        if (whole) atOnce.emplace();
        const TextLayout reference(text, least, {1000, 700});
        atOnce.reset();
        EXPECT_LT(layout.ShapedBytes(), whole ? 20 * text.size() : 64'000u);
        EXPECT_EQ(layout.Size().y, reference.Size().y);
        EXPECT_EQ(layout.LineStarts(), reference.LineStarts());
        // The reference stands hundreds of thousands of units past the box, where its units are rounded to a few
        // hundredths.
        std::size_t shown = 0;
        for (std::size_t offset = 0; offset <= text.size(); ++offset) {
            const Vec2 caret = reference.CaretAt(offset);
            if (caret.x < 0 || caret.x > 1000) continue;
            ++shown;
            EXPECT_NEAR(layout.CaretAt(offset).x, caret.x, 0.1f) << text.size() << " " << offset;
            EXPECT_EQ(layout.CaretAt(offset).y, caret.y) << text.size() << " " << offset;
        }
        EXPECT_GT(shown, 20u);
    }
}

// Paragraphs of a line of a run of tabs too wide to measure, the second's from `second` where there are two, each
// `longLine` bytes with its separator, whose lines line up on a line of words so much wider than them that theirs is
// the widest line: the box shows only words, from the right or from the left, and of each long line what the whole text
// shows, at the cost of what the box shows.
void ExpectWiderWordsShowAsTheWholeText(const std::string& text, const TextStyle& style, std::size_t second,
                                        std::size_t longLine) {
    const TextLayout layout(text, style, {1000, 700});
    TextStyle least = style;
    least.size = style.minSize;
    least.minSize = 0;
    const TextLayout::AtOnceForTests atOnce;
    const TextLayout reference(text, least, {1000, 700});
    const std::size_t name = static_cast<std::size_t>(style.align) + text.size();
    EXPECT_LT(layout.ShapedBytes(), 3 * text.size()) << name;
    EXPECT_LT(layout.TabSteps(), 100'000u) << name;
    EXPECT_EQ(layout.Size().y, reference.Size().y) << name;
    EXPECT_EQ(layout.LineStarts(), reference.LineStarts()) << name;
    // Each long line, and the words' first and last bytes: the reference's carets are those of the whole text. Of
    // the words' last bytes, those that are not laid out take the carets nearest them, which may stand in the box.
    std::size_t shown = 0;
    std::size_t shownFirst = 0;
    std::size_t inTheBox = 0;
    const std::size_t first = longLine + 2'500;
    const auto onALongLine = [&](std::size_t offset) {
        return offset < first || (second > 0 && offset >= second && offset < second + first);
    };
    // Of two paragraphs, the first and last bytes of each long line and of the words after it, and the rest at a
    // step: each caret asked costs them all.
    std::vector<std::tuple<std::size_t, std::size_t, std::size_t>> stretches{{0, first, 1}};
    if (second > 0) {
        stretches.clear();
        for (const std::size_t start : {std::size_t{0}, second})
            stretches.insert(stretches.end(), {{start, start + 100, 1},
                                               {start + 100, start + longLine - 100, 97},
                                               {start + longLine - 100, start + longLine + 100, 1},
                                               {start + longLine + 100, start + first, 37}});
    }
    stretches.emplace_back(text.size() - 2'500, text.size() + 1, 1);
    for (const auto& [from, to, step] : stretches)
        for (std::size_t offset = from; offset < to; offset += step) {
            const Vec2 caret = layout.CaretAt(offset);
            if (onALongLine(offset) && caret.x >= 0 && caret.x <= 1000) ++inTheBox;
            const Vec2 whole = reference.CaretAt(offset);
            if (whole.x < 0 || whole.x > 1000) continue;
            ++shown;
            if (onALongLine(offset)) ++shownFirst;
            ASSERT_NEAR(caret.x, whole.x, 0.1f) << name << " " << offset;
            ASSERT_EQ(caret.y, whole.y) << name << " " << offset;
        }
    EXPECT_GT(shown, 100u) << name;
    EXPECT_EQ(inTheBox, shownFirst) << name;
}

/// Lines beside a line of a few thousand tabs, in the field, a title and a label, against the text set at the least
/// size: the styles, texts and check that the tests below share.
class BesideAFewThousandTabs : public Render {
protected:
    static TextStyle Aligned(TextStyle style, TextAlign align) {
        style.align = align;
        return style;
    }

    /// The whole text, laid out at once at the style's least size.
    static TextLayout WholeAtTheLeastSize(const std::string& text, TextStyle style, Vec2 box) {
        style.size = style.minSize;
        style.minSize = 0;
        const TextLayout::AtOnceForTests atOnce;
        return TextLayout(text, style, box);
    }

    static TextStyle Field() {
        TextStyle field = FieldStyle(TextAlign::Right);
        field.wrap = false;
        field.ellipsis = false;
        return field;
    }

    static constexpr auto lines = [](std::size_t tabs, const std::string& between = "\u2028") {
        return "find " + std::string(tabs, '\t') + "lamp" + between + "x" + std::string(3'000, '\t') + "y" + between +
               "at noon";
    };
    static constexpr auto words = [](int times) {
        std::string words;
        for (int i = 0; i < times; ++i) words += "\u05E9\u05D5\u05E7 find the lamp ";
        return words;
    };
    static constexpr auto longLine = [](std::size_t tabs) {
        return "\u05E9\u05D5\u05E7 " + std::string(tabs, '\t') + "\u05D0";
    };
    static constexpr auto joinedLines = [](int count, const char* between, const char* before, const char* after) {
        std::string text = before + longLine(300);
        for (int line = 1; line < count; ++line) text += between + longLine(300);
        return text + after;
    };
    // How many carets of the reference from `from` to `to` stand in the box, each of which the layout sets as there.
    static constexpr auto caretsInTheBox = [](const char* name, const TextLayout& layout, const TextLayout& reference,
                                              Vec2 box, std::size_t from, std::size_t to) {
        std::size_t shown = 0;
        for (std::size_t offset = from; offset <= to; ++offset) {
            const Vec2 caret = reference.CaretAt(offset);
            if (caret.x < 0 || caret.x > box.x) continue;
            ++shown;
            EXPECT_NEAR(layout.CaretAt(offset).x, caret.x, 0.1f) << name << " " << offset;
            EXPECT_EQ(layout.CaretAt(offset).y, caret.y) << name << " " << offset;
        }
        return shown;
    };
    // The reference is the text set at the least size, with its spans' sizes shrunk as far where it has any; where
    // `whole`, the whole text so set, which the shaper measures there.
    static constexpr auto check = [](const char* name, const TextStyle& style, Vec2 box, const std::string& text,
                                     bool whole = false, const std::string& shrunk = {}) {
        const TextLayout layout(text, style, box);
        TextStyle least = style;
        if (style.minSize > 0) least.size = style.minSize;
        least.minSize = 0;
        std::optional<TextLayout::AtOnceForTests> atOnce;
        if (whole) atOnce.emplace();
        const TextLayout reference(shrunk.empty() ? text : shrunk, least, box);
        atOnce.reset();
        EXPECT_LT(layout.ShapedBytes(), 64'000u) << name;
        EXPECT_EQ(layout.Size().y, reference.Size().y) << name;
        EXPECT_EQ(layout.LineStarts(), reference.LineStarts()) << name;
        EXPECT_EQ(layout.Overflows(), reference.Overflows()) << name;
        const std::size_t shown = caretsInTheBox(name, layout, reference, box, 0, text.size());
        EXPECT_GT(shown, 10u) << name;
        if (!whole) return;
        std::size_t inTheBox = 0;
        for (std::size_t offset = 0; offset <= text.size(); ++offset) {
            const Vec2 caret = layout.CaretAt(offset);
            if (caret.x >= 0 && caret.x <= box.x) ++inTheBox;
        }
        EXPECT_EQ(inTheBox, shown) << name;
    };

    TextStyle field = Field();
    const TextStyle centredField = Aligned(Field(), TextAlign::Center);
    const TextStyle title{.size = 48, .minSize = 24, .align = TextAlign::Right, .wrap = false};
    const TextStyle label{.size = 19, .align = TextAlign::Right, .wrap = false};
    const std::string rightToLeft = "\u05E9\u05D5\u05E7 " + std::string(20'000, '\t') + "\u05D0\u2028";
};

// Left-to-right lines set from the right between line separators, one of a run of tabs too wide to measure at the
// style's size and another of a few thousand tabs, in one paragraph or two, or paragraphs split by U+2029 or joined by
// a vertical tab; a right-to-left line of such a run above a line of words or of a few thousand tabs; and right-to-left
// paragraphs of several such lines: each line ends in the box as the text set at the size chosen ends it, at the cost
// of what the box shows. The tests after it take the same texts further: centred, in paragraphs of such lines, a
// thousand of them joined into one, and beside other paragraphs and spans.
TEST_F(BesideAFewThousandTabs, LinesFromTheRightBesideALineOfAFewThousandTabsShowAsTheTextSetAtTheSizeChosen) {
    check("the field", field, {1000, 700}, lines(20'000));
    check("the field, two paragraphs", field, {1000, 700}, lines(20'000) + "\n" + lines(16'000));
    check("a title", title, {900, 100}, lines(15'000));
    check("the field, right to left above a line of words", field, {1000, 700}, rightToLeft + words(100), true);
    check("the field, right to left above a short line and a long line of words", field, {1000, 700},
          rightToLeft + "\u05D1\u2028" + words(300), true);
    check("a title, right to left above a line of words", title, {900, 100},
          "\u05E9\u05D5\u05E7 " + std::string(15'000, '\t') + "\u05D0\u2028" + words(200), true);
    // Words wider than a quarter of what the shaper measures, which the long line's ends keep between them.
    check("the field, right to left above 20 KB of words", field, {1000, 700}, rightToLeft + words(950), true);
    std::string arabicWords;
    for (int i = 0; i < 1'000; ++i) arabicWords += "\u0645\u0631\u062D\u0628\u0627 find the lamp ";
    check("the field, Arabic above 20 KB of words", field, {1000, 700},
          "\u0645\u0631\u062D\u0628\u0627 " + std::string(20'000, '\t') + "\u0628\u2028" + arabicWords, true);
    // Words so much wider than the long line that theirs is the widest line: the box shows only words, from the right
    // or from the left, and none of the long line, whose middle is left out however many the words. The words
    // themselves are laid out whole, twice over the sizes tried. So in two such paragraphs, split by U+2029 or a line
    // feed, whose lines line up on the widest of them both: each costs what it costs alone.
    const std::string wider = rightToLeft + words(10'000);
    for (const auto& [text, align, second] :
         {std::tuple(wider, TextAlign::Right, std::size_t{0}), std::tuple(wider, TextAlign::Left, std::size_t{0}),
          std::tuple(wider + "\u2029" + wider, TextAlign::Right, wider.size() + 3),
          std::tuple(wider + "\n" + wider, TextAlign::Left, wider.size() + 1)}) {
        TextStyle style = field;
        style.align = align;
        ExpectWiderWordsShowAsTheWholeText(text, style, second, rightToLeft.size());
    }
    // Lines of words before the long line, which lines up on them by its far end, from the right, or in a paragraph
    // that reads left to right ends where the box shows it; the long line ends in digits, whose font sets its height.
    const std::string longLineAfter = "\u2028\u05E9\u05D5\u05E7 " + std::string(27'000, '\t') + "\u05D0";
    check("a label, 31 KB of words above a right-to-left line", label, {1000, 700}, words(1'500) + longLineAfter, true);
    std::string arabicWordsBefore;
    for (int i = 0; i < 1'100; ++i) arabicWordsBefore += "\u0645\u0631\u062D\u0628\u0627 find the lamp ";
    check("a title, 27 KB of Arabic words above an Arabic line", title, {900, 100},
          arabicWordsBefore + "\u2028\u0645\u0631\u062D\u0628\u0627 " + std::string(32'781, '\t') + "\u0628", true);
    check("the field, 21 KB of words above a right-to-left line ending in digits", field, {900, 100},
          words(1'000) + "\u2028\u05E9\u05D5\u05E7 " + std::string(15'600, '\t') + "12", true);
    std::string leftToRightWords;
    for (int i = 0; i < 1'100; ++i) leftToRightWords += "find the lamp ";
    check("the field, 15 KB of words left to right above a right-to-left line", field, {1000, 700},
          leftToRightWords + "\u2028\u05E9\u05D5\u05E7 " + std::string(20'000, '\t') + "\u05D0", true);
    check("a label, the same", label, {1000, 700}, leftToRightWords + longLineAfter, true);
    // Cut off with "…", the long line after the words is left whole: its two ends so written, the shaper would step
    // through their tabs one by one.
    for (const TextAlign align : {TextAlign::Left, TextAlign::Right}) {
        TextStyle cut = label;
        cut.align = align;
        cut.ellipsis = true;
        const std::string text = words(1'500) + longLineAfter + "\u2028" + words(5);
        EXPECT_LT(TextLayout(text, cut, {300, 30}).TabSteps(), text.size()) << static_cast<int>(align);
    }
    // A megabyte of words after a run near the line's start, which no run ends as the box shows the line's end: the
    // line costs what the box shows, in a box lower than it too, and its end stands where a run of 3,000 tabs leaves
    // it in a box that holds the line.
    std::string latinWords;
    while (latinWords.size() < 1'000'000) latinWords += "find the old lamp ";
    std::string hebrewWords;
    while (hebrewWords.size() < 1'000'000) hebrewWords += "\u05E9\u05D5\u05E7 \u05DE\u05E0\u05D5\u05E8\u05D4 ";
    struct Near {
        const char* name;
        TextStyle style;
        Vec2 box;
        std::size_t tabs;
        const std::string& words;
        Vec2 holding;
    };
    const Near nearTheStart[] = {
        {"a label 300 x 10, 3,000 tabs", label, {300, 10}, 3'000, latinWords, {300, 30}},
        {"a label 300 x 10, 20,000 tabs and Hebrew words", label, {300, 10}, 20'000, hebrewWords, {300, 30}},
        {"a label 300 x 30, 20,000 tabs", label, {300, 30}, 20'000, latinWords, {300, 30}},
        {"a title, 20,000 tabs", title, {900, 100}, 20'000, latinWords, {900, 100}},
        {"the field, 20,000 tabs and Hebrew words", field, {1000, 700}, 20'000, hebrewWords, {1000, 700}},
    };
    for (const Near& test : nearTheStart) {
        const std::string text = "find " + std::string(test.tabs, '\t') + test.words;
        const std::string shorter = "find " + std::string(3'000, '\t') + test.words;
        const TextLayout layout(text, test.style, test.box);
        const TextLayout reference(shorter, test.style, test.holding);
        EXPECT_LT(layout.ShapedBytes(), 400'000u) << test.name;
        EXPECT_TRUE(layout.Overflows()) << test.name;
        EXPECT_EQ(layout.Overflows(), reference.Overflows()) << test.name;
        EXPECT_EQ(layout.Size().y, reference.Size().y) << test.name;
        EXPECT_EQ(layout.LineStarts(), reference.LineStarts()) << test.name;
        std::size_t shown = 0;
        for (std::size_t back = 0; back < 3'000; ++back) {
            const Vec2 caret = reference.CaretAt(shorter.size() - back);
            if (caret.x >= 0 && caret.x <= test.box.x) ++shown;
            ASSERT_NEAR(layout.CaretAt(text.size() - back).x, caret.x, 0.01f) << test.name << " " << back;
            ASSERT_EQ(layout.CaretAt(text.size() - back).y, caret.y) << test.name << " " << back;
        }
        EXPECT_GT(shown, 10u) << test.name;
    }
}

// A megabyte of words after a run of 20,000 tabs near the line's start, in a line whose beginning the box shows: from
// the left, cut off with "…", or in a paragraph right to left after a Hebrew word. The first beginnings that the test
// of a line too wide to measure tries are all of the run, which tells nothing of the words: the line costs what the box
// shows, and shows what the same line with a run of 3,000 tabs shows, 3 MB of words in a title too. So in a paragraph
// right to left set from the left, whose box shows the words after the run, in a box lower than a line as in one that
// holds it.
TEST_F(BesideAFewThousandTabs, LinesBesideALongRunNearTheirStartCostWhatTheBoxShowsFromEitherSide) {
    std::string latinWords;
    while (latinWords.size() < 1'000'000) latinWords += "find the old lamp ";
    std::string moreWords;
    while (moreWords.size() < 3'000'000) moreWords += "find the old lamp ";
    TextStyle cutField = field;
    cutField.ellipsis = true;
    TextStyle cutTitle = title;
    cutTitle.ellipsis = true;
    const std::string hebrew = "\u05E9\u05D5\u05E7 ";
    struct Row {
        const char* name;
        TextStyle style;
        Vec2 box;
        std::string before;
        std::size_t tabs;
        const std::string& words;
    };
    const Row rows[] = {
        {"the field from the left", Aligned(Field(), TextAlign::Left), {1000, 700}, "find ", 20'000, latinWords},
        {"the field from the right with \u2026", cutField, {1000, 700}, "find ", 20'000, latinWords},
        {"the field, a Hebrew word before the run", field, {1000, 700}, hebrew, 20'000, latinWords},
        {"a title with \u2026, 3 MB", cutTitle, {900, 100}, "find ", 20'000, moreWords},
        {"a label 300 x 10, right to left", Aligned(label, TextAlign::Left), {300, 10}, hebrew, 3'000, latinWords},
    };
    for (const Row& row : rows) {
        const std::string text = row.before + std::string(row.tabs, '\t') + row.words;
        const std::string shorter = row.before + std::string(3'000, '\t') + row.words;
        const TextLayout layout(text, row.style, row.box);
        const TextLayout reference(shorter, row.style, {row.box.x, std::max(row.box.y, 30.0f)});
        EXPECT_LT(layout.ShapedBytes(), 400'000u) << row.name;
        EXPECT_TRUE(layout.Overflows()) << row.name;
        EXPECT_EQ(layout.Size().y, reference.Size().y) << row.name;
        EXPECT_EQ(layout.LineStarts(), reference.LineStarts()) << row.name;
        // The carets of the line's beginning, and of the words' first 3,000 bytes, that the shorter line shows.
        std::size_t shown = 0;
        const std::size_t run = row.before.size() + 3'000;
        for (std::size_t offset = 0; offset < run + 3'000; ++offset) {
            const Vec2 caret = reference.CaretAt(offset);
            if (caret.x < 0 || caret.x > row.box.x) continue;
            ++shown;
            const std::size_t same = offset < run ? offset : offset + row.tabs - 3'000;
            ASSERT_NEAR(layout.CaretAt(same).x, caret.x, 0.01f) << row.name << " " << offset;
            ASSERT_EQ(layout.CaretAt(same).y, caret.y) << row.name << " " << offset;
        }
        EXPECT_GT(shown, 10u) << row.name;
    }
}

// A right-to-left paragraph of Latin words, after a right-to-left mark or a Hebrew word, set from the left: the box
// shows the words' beginning, and before it, at the line's left end, the spaces, stops or brackets that end the
// paragraph, which the direction rules set at the paragraph's own level, and below it the lines after a line
// separator. The line is set in pieces, and shows as the whole text: every caret in the box, and taps across it.
TEST_F(BesideAFewThousandTabs, ARightToLeftParagraphOfLatinWordsFromTheLeftShowsAsTheWholeText) {
    std::string latinWords;
    while (latinWords.size() < 200'000) latinWords += "find the old lamp ";
    const struct {
        const char* name;
        TextStyle style;
        Vec2 box;
        std::string text;
    } rows[] = {
        {"a label after a right-to-left mark", Aligned(label, TextAlign::Left), {300, 30}, "\u200F" + latinWords},
        {"a label after a Hebrew word and 3,000 tabs",
         Aligned(label, TextAlign::Left),
         {300, 30},
         "\u05E9\u05D5\u05E7 " + std::string(3'000, '\t') + latinWords},
        {"the field after a right-to-left mark, two spaces last",
         Aligned(Field(), TextAlign::Left),
         {1000, 700},
         "\u200F" + latinWords + " "},
        // A closing bracket that pairs with none, and a stop after digits, which take the Latin words' direction, stand
        // at the line's left end as spaces do.
        {"a label after a right-to-left mark, a closing bracket last",
         Aligned(label, TextAlign::Left),
         {300, 30},
         "\u200F" + latinWords + "]"},
        {"the field after a right-to-left mark, digits and a stop last",
         Aligned(Field(), TextAlign::Left),
         {1000, 700},
         "\u200F" + latinWords + "12%."},
        // A line separator after the long line: the line after it shows below, its carets those of the text's end.
        {"the field after a right-to-left mark, a line separator and more words",
         Aligned(Field(), TextAlign::Left),
         {1000, 700},
         "\u200F" + latinWords + "\u2028find the lamp"},
    };
    for (const auto& row : rows) {
        const TextLayout layout(row.text, row.style, row.box);
        std::optional<TextLayout::AtOnceForTests> atOnce(std::in_place);
        const TextLayout whole(row.text, row.style, row.box);
        atOnce.reset();
        EXPECT_LT(layout.ShapedBytes(), 200'000u) << row.name;
        EXPECT_EQ(layout.Overflows(), whole.Overflows()) << row.name;
        EXPECT_EQ(layout.Size().y, whole.Size().y) << row.name;
        EXPECT_EQ(layout.LineStarts(), whole.LineStarts()) << row.name;
        // The carets that the box shows are those of the words' first few hundred bytes and of the paragraph's end:
        // each caret asked costs the whole line, so only those are asked.
        std::size_t shown = 0;
        const std::size_t opening = row.text.size() - latinWords.size() + 600;
        for (std::size_t offset = 0; offset <= row.text.size(); ++offset) {
            if (offset == opening) offset = row.text.size() - 8;
            const Vec2 caret = whole.CaretAt(offset);
            if (caret.x < 0 || caret.x > row.box.x) continue;
            ++shown;
            ASSERT_NEAR(layout.CaretAt(offset).x, caret.x, 0.01f) << row.name << " " << offset;
            ASSERT_EQ(layout.CaretAt(offset).y, caret.y) << row.name << " " << offset;
        }
        EXPECT_GT(shown, 10u) << row.name;
        for (int tap = 0; tap <= 40; ++tap) {
            const Vec2 point{row.box.x * static_cast<float>(tap) / 40, whole.CaretAt(0).y};
            EXPECT_EQ(layout.OffsetNear(point), whole.OffsetNear(point)) << row.name << " " << tap;
        }
    }
    // A closing run far wider than the box shows as the box's worth of it, whatever its length: what the shaper is
    // handed does not grow with it.
    const TextStyle fromTheLeft = Aligned(label, TextAlign::Left);
    const TextLayout shorter("\u200F" + latinWords + std::string(30'000, ' '), fromTheLeft, {300, 30});
    const TextLayout longer("\u200F" + latinWords + std::string(60'000, ' '), fromTheLeft, {300, 30});
    EXPECT_EQ(longer.ShapedBytes(), shorter.ShapedBytes());
    for (std::size_t back = 0; back <= 40; ++back) {
        const std::size_t fromTheEnd = latinWords.size() + 3 + 30'000 - back;
        ASSERT_NEAR(longer.CaretAt(fromTheEnd + 30'000).x, shorter.CaretAt(fromTheEnd).x, 0.01f) << back;
    }
    // Cut to a piece of its first line, a paragraph after an embedding shows that piece alone: the bracket or stop that
    // ends a line below its line separator stands at that line's end, not beside the piece.
    for (const char* ending : {"\u2028find (", "\u2028find 5."}) {
        const std::string text = "\u202B" + latinWords + ending;
        const TextLayout layout(text, fromTheLeft, {300, 30});
        std::optional<TextLayout::AtOnceForTests> atOnce(std::in_place);
        const TextLayout whole(text, fromTheLeft, {300, 30});
        atOnce.reset();
        std::size_t shown = 0;
        for (std::size_t offset = 0; offset <= 600; ++offset) {
            const Vec2 caret = whole.CaretAt(offset);
            if (caret.x < 0 || caret.x > 300) continue;
            ++shown;
            ASSERT_NEAR(layout.CaretAt(offset).x, caret.x, 0.01f) << ending << " " << offset;
        }
        EXPECT_GT(shown, 10u) << ending;
        for (int tap = 0; tap <= 40; ++tap) {
            const Vec2 point{300.0f * static_cast<float>(tap) / 40, whole.CaretAt(0).y};
            EXPECT_EQ(layout.OffsetNear(point), whole.OffsetNear(point)) << ending << " " << tap;
        }
    }
}

TEST_F(BesideAFewThousandTabs, CentredLinesBesideALineOfAFewThousandTabsShowAsTheTextSetAtTheSizeChosen) {
    // Centred, every line stands about the middle of the widest, which the box shows: of the long line only the tabs
    // about its own middle, which is written about it, beside words or below them.
    check("the field centred, right to left above 40 KB of words", centredField, {1000, 700},
          rightToLeft + words(1'900), true);
    // A paragraph that is such a line alone, among paragraphs of words: it shows the tabs about its own middle too, by
    // a line feed before or after it.
    const std::string longLineAlone = "\u05E9\u05D5\u05E7 " + std::string(20'000, '\t') + "\u05D0";
    check("the field centred, a right-to-left line alone above two paragraphs of words", centredField, {1000, 700},
          longLineAlone + "\nfind the lamp\n\u05E9\u05D5\u05E7 \u05D0\u05D1\u05D2", true);
    check("the field centred 900 x 100, a right-to-left line alone between two paragraphs of words", centredField,
          {900, 100}, "find the lamp\n" + longLineAlone + "\n\u05E9\u05D5\u05E7 \u05D0\u05D1\u05D2", true);
    // Before an empty paragraph, whose line it keeps; and in a title, two such lines alone by U+2029.
    check("the field centred, a right-to-left line alone before an empty paragraph", centredField, {1000, 700},
          longLineAlone + "\n", true);
    TextStyle centredTitle = title;
    centredTitle.align = TextAlign::Center;
    check("a title centred, two right-to-left lines alone by U+2029", centredTitle, {1000, 700},
          longLineAlone + "\u2029" + longLineAlone, true);
    // Words of 60-100 KB, too wide to measure at the style's size but not at the least, beside a long line wider still
    // by far: the text is over its box at every size, and is set at the least size alone, as the whole text there, from
    // either side or centred. Each caret asked costs the whole line: those about the long line's ends and middle, and
    // the words' ends and middle, where the box shows them, and the rest at a step.
    const struct {
        const char* name;
        TextAlign align;
        Vec2 box;
        int words;
    } besideMeasuredWords[] = {
        {"the field, right to left above 84 KB of words", TextAlign::Right, {1000, 700}, 4'000},
        {"the field from the left, right to left above 60 KB of words", TextAlign::Left, {900, 100}, 2'860},
        {"the field centred 300 x 30, right to left above 100 KB of words", TextAlign::Center, {300, 30}, 4'770},
    };
    for (const auto& row : besideMeasuredWords) {
        TextStyle style = field;
        style.align = row.align;
        const std::string text = rightToLeft + words(row.words);
        const TextLayout layout(text, style, row.box);
        TextStyle least = style;
        least.size = style.minSize;
        least.minSize = 0;
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout reference(text, least, row.box);
        EXPECT_LT(layout.ShapedBytes(), 3 * text.size()) << row.name;
        EXPECT_EQ(layout.Size().y, reference.Size().y) << row.name;
        EXPECT_EQ(layout.LineStarts(), reference.LineStarts()) << row.name;
        EXPECT_EQ(layout.Overflows(), reference.Overflows()) << row.name;
        const std::size_t wordsAt = rightToLeft.size();
        const std::size_t middles[] = {0, wordsAt / 2, wordsAt, wordsAt + (text.size() - wordsAt) / 2, text.size()};
        std::size_t shown = 0;
        std::size_t inTheBox = 0;
        for (std::size_t offset = 0; offset <= text.size();) {
            const Vec2 caret = layout.CaretAt(offset);
            if (caret.x >= 0 && caret.x <= row.box.x) ++inTheBox;
            const Vec2 whole = reference.CaretAt(offset);
            if (whole.x >= 0 && whole.x <= row.box.x) {
                ++shown;
                EXPECT_NEAR(caret.x, whole.x, 0.1f) << row.name << " " << offset;
                EXPECT_EQ(caret.y, whole.y) << row.name << " " << offset;
            }
            const bool near = std::ranges::any_of(
                middles, [&](std::size_t middle) { return offset + 300 >= middle && offset < middle + 300; });
            offset += near ? 1 : 211;
        }
        EXPECT_GT(shown, 10u) << row.name;
        EXPECT_EQ(inTheBox, shown) << row.name;
    }
    // So in several such paragraphs, whose lines stand about the middle of the widest of them all, as does an empty one
    // between them.
    const std::string centredParagraph =
        "\u05E9\u05D5\u05E7 " + std::string(15'000, '\t') + "\u05D0\u2028" + words(300);
    check("the field centred, two right-to-left paragraphs above 6 KB of words each, an empty one between them",
          centredField, {1000, 700}, centredParagraph + "\n\n" + centredParagraph, true);
    {
        TextStyle centredTitle = title;
        centredTitle.align = TextAlign::Center;
        const std::string paragraph = "\u05E9\u05D5\u05E7 " + std::string(12'000, '\t') + "\u05D0\u2028" + words(200);
        check("a title centred, three such paragraphs split by U+2029 and CR LF", centredTitle, {900, 100},
              paragraph + "\u2029" + paragraph + "\r\n" + paragraph, true);
    }
    {
        // Over by its height at every size but the least, where its lines are all measured: the sizes tried set it
        // there alone, and its words are not set apart for it besides, which would cost them twice more.
        std::string distinctWords;
        for (int i = 0; distinctWords.size() < 4'000; ++i) distinctWords += Format("lamp{} ", i);
        const std::string text = std::string(5'000, '\t') + "x\u2028" + distinctWords;
        EXPECT_LT(TextLayout(text, field, {1000, 30}).ShapedBytes(), 2 * text.size() + distinctWords.size());
    }
    {
        std::string arabicWordsBefore;
        for (int i = 0; i < 1'100; ++i) arabicWordsBefore += "\u0645\u0631\u062D\u0628\u0627 find the lamp ";
        TextStyle centredTitle = title;
        centredTitle.align = TextAlign::Center;
        const std::string text =
            arabicWordsBefore + "\u2028\u0645\u0631\u062D\u0628\u0627 " + std::string(21'000, '\t') + "\u0628";
        const TextLayout layout(text, centredTitle, {900, 100});
        EXPECT_LT(layout.ShapedBytes(), 64'000u);
        EXPECT_LT(layout.TabSteps(), 100'000u);
        // The whole text at the least size, in a box of no width, where the long line is not written: it stands about
        // the box's left side.
        centredTitle.size = centredTitle.minSize;
        centredTitle.minSize = 0;
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout reference(text, centredTitle, {0, 100});
        EXPECT_EQ(layout.Size().y, reference.Size().y);
        EXPECT_EQ(layout.LineStarts(), reference.LineStarts());
        std::size_t shown = 0;
        for (std::size_t offset = 0; offset <= text.size(); ++offset) {
            const Vec2 caret = reference.CaretAt(offset) + Vec2(450, 0);
            if (caret.x < 0 || caret.x > 900) continue;
            ++shown;
            EXPECT_NEAR(layout.CaretAt(offset).x, caret.x, 0.1f) << offset;
            EXPECT_EQ(layout.CaretAt(offset).y, caret.y) << offset;
        }
        EXPECT_GT(shown, 100u);
    }
}

// Centred paragraphs that are each such a line alone, beside others like them, by any paragraph break: apart from the
// test before, as each text of five such lines is also laid out whole, which takes as long again.
TEST_F(BesideAFewThousandTabs, CentredParagraphsEachALineOfAFewThousandTabsAloneShowAsTheTextSetAtTheSizeChosen) {
    const std::string longLineAlone = "\u05E9\u05D5\u05E7 " + std::string(20'000, '\t') + "\u05D0";
    const TextStyle centredTitle = Aligned(title, TextAlign::Center);
    const TextStyle centredLabel = Aligned(label, TextAlign::Center);
    // Several such paragraphs, by any paragraph break: each costs what the box shows of its middle, not tabs far past
    // the box at either end: in the field, a title, and a label, whose lines the shaper measures whole. So do lines
    // left to right, which show their beginnings: each stands about the middle of its whole line, not of its first
    // tabs.
    const std::string latinLineAlone = "find " + std::string(20'000, '\t') + "a";
    for (const auto& [name, style, box, between, line] :
         {std::tuple("the field centred, five right-to-left lines alone by line feeds", centredField, Vec2(1000, 700),
                     "\n", longLineAlone),
          std::tuple("a title centred, five right-to-left lines alone by U+2029", centredTitle, Vec2(900, 100),
                     "\u2029", longLineAlone),
          std::tuple("a label centred, five right-to-left lines alone by CR LF", centredLabel, Vec2(300, 30), "\r\n",
                     longLineAlone),
          std::tuple("the field centred, five left-to-right lines alone by U+2029", centredField, Vec2(1000, 700),
                     "\u2029", latinLineAlone),
          std::tuple("a label centred, five left-to-right lines alone by line feeds", centredLabel, Vec2(300, 30), "\n",
                     latinLineAlone)}) {
        std::string text = line;
        for (int paragraph = 1; paragraph < 5; ++paragraph) text += between + line;
        check(name, style, box, text, true);
        EXPECT_LT(TextLayout(text, style, box).ShapedBytes(), 5'000u) << name;
    }
    // So do right-to-left lines whose run is in a span of its own that sets only a weight, a slant or a colour, beside
    // letters in spans of their own: two of them, as each such line takes seconds to compare with the whole text.
    TextStyle richField = centredField;
    richField.richText = true;
    const std::string tabs(20'000, '\t');
    for (const auto& [name, style, box, between, line] :
         {std::tuple("the field centred, two right-to-left lines alone by a line feed, each run in bold", richField,
                     Vec2(1000, 700), "\n", "\u05E9\u05D5\u05E7 <b>" + tabs + "</b>\u05D0"),
          std::tuple("a label centred, two right-to-left lines alone by CR LF, each run in bold italic after a colour",
                     centredLabel, Vec2(300, 30), "\r\n",
                     "<color=#ff0000>\u05E9\u05D5\u05E7 </color><b><i>" + tabs + "</i></b>\u05D0")}) {
        const std::string text = line + between + line;
        check(name, style, box, text, true);
        EXPECT_LT(TextLayout(text, style, box).ShapedBytes(), 5'000u) << name;
    }
    // Beside a paragraph of letters in a size of their own, which the sizes tried shrink as the text's.
    const auto besideASize = [&](int size) {
        const std::string boldLine = "\u05E9\u05D5\u05E7 <b>" + tabs + "</b>\u05D0";
        return boldLine + "\n<size=" + std::to_string(size) + ">\u05E9\u05D5\u05E7</size>\n" + boldLine;
    };
    check("the field centred, two such lines in bold beside letters at 72", richField, {1000, 700}, besideASize(72),
          true, besideASize(28));
    EXPECT_LT(TextLayout(besideASize(72), richField, {1000, 700}).ShapedBytes(), 5'000u);
    // A right-to-left line alone after U+2029, below a line of words that gives the text its direction.
    check("a title centred, a right-to-left line alone after words and U+2029", centredTitle, {900, 100},
          "find the lamp\u2029" + longLineAlone, true);
    // Beside a paragraph whose long line is laid out whole, as it holds two runs, or a run between many letters: the
    // line alone is written as before, so that the other's middle stands where the whole text sets it.
    std::string letters;
    for (int i = 0; i < 70; ++i) letters += "\u05D0\u05D1\u05D2\u05D3\u05D4 ";
    const std::string shortLineAlone = "\u05E9\u05D5\u05E7 " + std::string(3'000, '\t') + "\u05D0";
    check("the field centred, a right-to-left line alone below a run between many letters", centredField, {1000, 700},
          letters + std::string(16'000, '\t') + letters + "\n" + shortLineAlone, true);
    check("the field centred, a right-to-left line alone below a line of two runs", centredField, {1000, 700},
          "\u05E9\u05D5\u05E7 " + std::string(8'000, '\t') + "\u05D0" + std::string(8'000, '\t') + "\u05D1\n" +
              shortLineAlone,
          true);
}

TEST_F(BesideAFewThousandTabs, ParagraphsOfLinesOfAFewThousandTabsShowAsTheTextSetAtTheSizeChosen) {
    // Right-to-left lines beside lines that hold long runs of their own, which are set whole.
    const std::string besideRuns = rightToLeft + "x" + std::string(3'000, '\t') + "y\u2028" + words(5);
    check("the field, right to left above a line of 3,000 tabs", field, {1000, 700}, besideRuns, true);
    check("the field, right to left above a right-to-left line of 3,000 tabs", field, {1000, 700},
          rightToLeft + "\u05E9\u05D5\u05E7 " + std::string(3'000, '\t') + "\u05D1\u2028" + words(3), true);
    // Several paragraphs, each of several lines too wide to measure between lines of words, line up on the widest of
    // them all.
    const auto paragraphs = [&](const std::string& between) {
        return longLine(20'000) + "\u2028" + words(5) + "\u2028" + longLine(22'000) + between + longLine(21'000) +
               "\u2028" + words(4) + "\u2028" + longLine(20'500);
    };
    check("the field, two right-to-left paragraphs of two long lines each", field, {1000, 700}, paragraphs("\n"), true);
    TextStyle fromTheLeft = field;
    fromTheLeft.align = TextAlign::Left;
    check("the field from the left, two such paragraphs split by U+2029", fromTheLeft, {1000, 700},
          paragraphs("\u2029"), true);
    // Cut off with "…", as the admin page's field is, each paragraph is one line that shows its beginning, from the
    // left, centred or beside a paragraph left to right, whatever its spans.
    TextStyle cutOff = FieldStyle(TextAlign::Left);
    cutOff.wrap = false;
    check("the field cut off with \u2026, two such paragraphs", cutOff, {1000, 700}, paragraphs("\n"), true);
    cutOff.align = TextAlign::Center;
    check("the field cut off with \u2026, centred, two such paragraphs split by U+2029", cutOff, {1000, 700},
          paragraphs("\u2029"), true);
    cutOff.align = TextAlign::Left;
    check("the field cut off with \u2026, a line of 9,000 tabs beside the long one", cutOff, {1000, 700},
          longLine(20'000) + "\u2028" + longLine(9'000) + "\n" + longLine(22'000), true);
    check("the field cut off with \u2026, a paragraph left to right after", cutOff, {1000, 700},
          longLine(20'000) + "\u2028" + words(5) + "\u2028" + longLine(22'000) + "\nfind " + std::string(20'000, '\t') +
              "x\u2028find the lamp\u2028find " + std::string(22'000, '\t') + "x",
          true);
    // So does a paragraph whose first long line comes after a line of words, or whose lines a vertical tab, a form
    // feed or U+0085 ends, from either side.
    const struct {
        const char* name;
        TextAlign align;
        std::string text;
    } afterWords[] = {
        {"the field cut off with \u2026, a line of words before the long lines", TextAlign::Left,
         words(5) + "\u2028" + longLine(20'000) + "\u2028" + longLine(22'000) + "\n" + longLine(21'000)},
        {"the field cut off with \u2026, from the right, lines ended by vertical tabs", TextAlign::Right,
         words(5) + "\v" + longLine(20'000) + "\v" + longLine(22'000) + "\n" + longLine(21'000)},
        {"the field cut off with \u2026, centred, lines ended by form feeds", TextAlign::Center,
         longLine(20'000) + "\f" + words(5) + "\f" + longLine(22'000) + "\n" + longLine(21'000)},
        {"the field cut off with \u2026, lines ended by U+0085", TextAlign::Left,
         words(5) + "\u0085" + longLine(20'000) + "\u0085" + longLine(22'000) + "\n" + longLine(21'000)},
    };
    // What the shaper is handed is what the box shows, a few hundred letters over the sizes tried.
    for (const auto& row : afterWords) {
        TextStyle style = cutOff;
        style.align = row.align;
        check(row.name, style, {1000, 700}, row.text, true);
        EXPECT_LT(TextLayout(row.text, style, {1000, 700}).ShapedBytes(), 4'000u) << row.name;
    }
    // Past the first long line, which carries the paragraph past the box's side, each long line keeps only its last
    // tab: the first tabs that each kept would add up along the one line, across vertical tabs, to past what the
    // shaper measures, and the text would be shaped whole at each size.
    std::string manyLines = longLine(300);
    for (int line = 1; line < 100; ++line) manyLines += "\v" + longLine(300);
    manyLines += "\n" + words(1);
    check("the field cut off with \u2026, a hundred lines of 300 tabs ended by vertical tabs", cutOff, {1000, 700},
          manyLines, true);
    EXPECT_LT(TextLayout(manyLines, cutOff, {1000, 700}).ShapedBytes(), 8'000u);
    cutOff.richText = true;
    check("the field cut off with \u2026, words in bold and a colour among the tabs", cutOff, {1000, 700},
          "\u05E9\u05D5\u05E7 " + std::string(10'000, '\t') + "<color=#FF0000>" + std::string(10'000, '\t') +
              "</color>\u05D0\u2028<b>" + words(5) + "</b>\u2028" + longLine(22'000) + "\n" + longLine(21'000) +
              "\u2028" + words(4) + "\u2028" + longLine(20'500),
          true);
    check("the field in a box of no height, paragraphs split by U+2029", field, {1000, 0}, lines(20'000, "\u2029"),
          true);
    check("the field, a vertical tab", field, {1000, 700}, lines(20'000, "\v"), true);
    check("the field, a form feed", field, {1000, 700}, lines(20'000, "\f"), true);
    check("the field, U+0085", field, {1000, 700}, lines(20'000, "\u0085"), true);
    // A hundred lines of 300 tabs that form feeds or U+0085 join into one line, as vertical tabs do: its tabs past
    // those that carry it past the box's side are written as theirs are, not laid out whole at every size. So too
    // where empty paragraphs stand before or after it, as in a text that ends in a line feed.
    // Centred, the box shows the line's middle, about which its runs are written as many tabs on either side.
    const struct {
        const char* name;
        const char* between;
        const char* before;
        const char* after;
        TextAlign align = TextAlign::Left;
    } joined[] = {
        {"the field from the left, a hundred lines by form feeds", "\f", "", ""},
        {"the field from the left, a hundred lines by U+0085", "\u0085", "", ""},
        {"the field from the left, a hundred lines by form feeds and a line feed", "\f", "", "\n"},
        {"the field from the left, U+2029, a hundred lines by U+0085 and CR LF", "\u0085", "\u2029", "\r\n"},
        {"the field centred, a hundred lines by form feeds", "\f", "", "", TextAlign::Center},
        {"the field centred, a hundred lines by U+0085 and a line feed", "\u0085", "", "\n", TextAlign::Center},
    };
    for (const auto& [name, between, before, after, align] : joined) {
        const std::string text = joinedLines(100, between, before, after);
        TextStyle style = fromTheLeft;
        style.align = align;
        check(name, style, {1000, 700}, text, true);
        const TextLayout layout(text, style, {1000, 700});
        EXPECT_LT(layout.ShapedBytes(), text.size()) << name;
        EXPECT_LT(layout.TabSteps(), text.size()) << name;
    }
    // Centred lines of words left to right that they join show the middle that the whole line sets, whose runs are
    // written as joiners past the tabs that carry them past the box's side: those take no width, and the middle is
    // counted in the stops of the tabs left.
    TextStyle centredTitle = title;
    centredTitle.align = TextAlign::Center;
    const std::string latinLine = "find" + std::string(300, '\t') + "lamp";
    check("a title centred, three lines of words left to right by vertical tabs", centredTitle, {900, 100},
          latinLine + "\v" + latinLine + "\v" + latinLine, true);
    const std::string longerLatinLine = "find" + std::string(3'000, '\t') + "lamp";
    check("the field centred, two lines of words left to right by a form feed", centredField, {1000, 700},
          longerLatinLine + "\f" + longerLatinLine, true);
    // Hundreds of them, whose runs show their beginnings past the tabs that carry them past the box's side: the box
    // shows the middle that the whole line sets, and the shaper is handed about what it shows, not the whole line at
    // each size tried.
    TextStyle centredLabel = label;
    centredLabel.align = TextAlign::Center;
    const struct {
        const char* name;
        const TextStyle& style;
        Vec2 box;
        const char* between;
        const char* after;
    } latinJoined[] = {
        {"the field centred, 200 lines left to right by U+0085 and a line feed",
         centredField,
         {1000, 700},
         "\u0085",
         "\n"},
        {"a title centred, 200 lines left to right by form feeds", centredTitle, {900, 100}, "\f", ""},
        {"a label centred, 200 lines left to right by vertical tabs", centredLabel, {300, 30}, "\v", ""},
    };
    for (const auto& [name, style, box, between, after] : latinJoined) {
        const std::string line = "find " + std::string(300, '\t') + "lamp";
        std::string text = line;
        for (int count = 1; count < 200; ++count) text += between + line;
        text += after;
        check(name, style, box, text, true);
        EXPECT_LT(TextLayout(text, style, box).ShapedBytes(), text.size() / 4) << name;
    }
}

TEST_F(BesideAFewThousandTabs, AThousandLinesOfTabsJoinedIntoOneShowAsAHundredDo) {
    // A thousand such lines, whose tabs kept still carry the line past what the shaper measures: the joiners written
    // for the rest are left out of what it is handed, so that each size tried costs the line's letters and kept tabs.
    // The box shows the same end of the line as of a hundred, whose whole text the rows above compare with, or centred
    // the same middle.
    const struct {
        const char* name;
        const char* between;
        TextAlign align;
    } thousand[] = {
        {"the field from the left, a thousand lines by form feeds", "\f", TextAlign::Left},
        {"the field from the right, a thousand lines by U+0085", "\u0085", TextAlign::Right},
        {"the field centred, a thousand lines by form feeds", "\f", TextAlign::Center},
    };
    for (const auto& [name, between, align] : thousand) {
        TextStyle style = field;
        style.align = align;
        const std::string text = joinedLines(1'000, between, "", "");
        const TextLayout layout(text, style, {1000, 700});
        EXPECT_LT(layout.ShapedBytes(), 2 * text.size()) << name;
        EXPECT_LT(layout.TabSteps(), text.size()) << name;
        const std::string hundred = joinedLines(100, between, "", "");
        TextStyle least = style;
        least.size = style.minSize;
        least.minSize = 0;
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout reference(hundred, least, {1000, 700});
        EXPECT_EQ(layout.Size().y, reference.Size().y) << name;
        EXPECT_EQ(layout.LineStarts(), reference.LineStarts()) << name;
        std::size_t shown = 0;
        for (std::size_t offset = 0; offset <= hundred.size(); ++offset) {
            const Vec2 caret = reference.CaretAt(offset);
            if (caret.x < 0 || caret.x > 1000) continue;
            ++shown;
            const std::size_t at = align == TextAlign::Center    ? offset + (text.size() - hundred.size()) / 2
                                   : offset < hundred.size() / 2 ? offset
                                                                 : offset + text.size() - hundred.size();
            EXPECT_NEAR(layout.CaretAt(at).x, caret.x, 0.1f) << name << " " << offset;
            EXPECT_EQ(layout.CaretAt(at).y, caret.y) << name << " " << offset;
        }
        EXPECT_GT(shown, 10u) << name;
        std::size_t inTheBox = 0;
        for (std::size_t offset = 0; offset <= text.size(); ++offset) {
            const Vec2 caret = layout.CaretAt(offset);
            if (caret.x >= 0 && caret.x <= 1000) ++inTheBox;
        }
        EXPECT_EQ(inTheBox, shown) << name;
    }
}

// Thousands of centred lines of both directions that vertical tabs, form feeds or U+0085 join into one: the stretches
// of the line far from its middle, letters and all, are left out of what the shaper is handed, as many on either side,
// so that each size tried costs about what the box shows, however many the lines. The box shows the middle that a
// hundred such lines show, whose whole text the rows above compare with.
TEST_F(BesideAFewThousandTabs, ThousandsOfCentredLinesJoinedIntoOneCostWhatTheBoxShows) {
    TextStyle centredTitle = title;
    centredTitle.align = TextAlign::Center;
    TextStyle centredLabel = label;
    centredLabel.align = TextAlign::Center;
    const std::string latinLine = "find " + std::string(300, '\t') + "lamp";
    const std::string hebrewLine = longLine(300);
    const struct {
        const char* name;
        const TextStyle& style;
        Vec2 box;
        const std::string& line;
        const char* between;
        int count;
    } rows[] = {
        {"the field, a thousand left-to-right lines by form feeds", centredField, {1000, 700}, latinLine, "\f", 1'000},
        {"a title, a thousand left-to-right lines by vertical tabs", centredTitle, {900, 100}, latinLine, "\v", 1'000},
        {"a label, a thousand right-to-left lines by U+0085", centredLabel, {300, 30}, hebrewLine, "\u0085", 1'000},
        {"the field, ten thousand right-to-left lines by vertical tabs",
         centredField,
         {1000, 700},
         longLine(300),
         "\v",
         10'000},
    };
    for (const auto& [name, style, box, line, between, count] : rows) {
        const auto joined = [&](int lines) {
            std::string text = line;
            for (int at = 1; at < lines; ++at) text += between + line;
            return text;
        };
        const std::string text = joined(count);
        const TextLayout layout(text, style, box);
        EXPECT_LT(layout.ShapedBytes(), 20'000u) << name;
        EXPECT_LT(layout.TabSteps(), 100'000u) << name;
        const std::string hundred = joined(100);
        TextStyle least = style;
        if (style.minSize > 0) least.size = style.minSize;
        least.minSize = 0;
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout reference(hundred, least, box);
        EXPECT_EQ(layout.Size().y, reference.Size().y) << name;
        EXPECT_EQ(layout.LineStarts(), reference.LineStarts()) << name;
        EXPECT_EQ(layout.Overflows(), reference.Overflows()) << name;
        const std::size_t moved = (text.size() - hundred.size()) / 2;
        std::size_t shown = 0;
        for (std::size_t offset = 0; offset <= hundred.size(); ++offset) {
            const Vec2 caret = reference.CaretAt(offset);
            if (caret.x < 0 || caret.x > box.x) continue;
            ++shown;
            EXPECT_NEAR(layout.CaretAt(offset + moved).x, caret.x, 0.1f) << name << " " << offset;
            EXPECT_EQ(layout.CaretAt(offset + moved).y, caret.y) << name << " " << offset;
        }
        EXPECT_GT(shown, 10u) << name;
        for (const float x : {box.x * 0.1f, box.x * 0.37f, box.x * 0.61f, box.x * 0.9f}) {
            const Vec2 tap(x, -box.y / 4);
            EXPECT_EQ(layout.OffsetNear(tap), reference.OffsetNear(tap) + moved) << name << " " << x;
        }
    }
}

// Hundreds of centred lines joined into one, whose long runs alternate with shorter ones that hold most of the line's
// tabs, or after a first line unlike the rest: the box shows the middle that the whole line sets, and each size tried
// costs about what the box shows.
TEST_F(BesideAFewThousandTabs, CentredLinesJoinedBetweenShorterRunsShowTheMiddleOfTheWholeLine) {
    TextStyle centredTitle = title;
    centredTitle.align = TextAlign::Center;
    const auto joined = [](const std::string& first, int count, const std::vector<const char*>& between) {
        std::string text = first;
        for (int line = 0; line < count; ++line) {
            if (!text.empty()) text += between[static_cast<std::size_t>(line) % between.size()];
            text += "find " + std::string(line % 2 == 0 ? 649 : 101, '\t') + "lamp";
        }
        return text;
    };
    const struct {
        const char* name;
        const TextStyle& style;
        Vec2 box;
        std::string text;
    } rows[] = {
        {"a title, runs of 649 and 101 tabs in turn by U+0085", centredTitle, {900, 100}, joined("", 160, {"\u0085"})},
        {"the field, after a first line unlike the rest, by form feeds and vertical tabs",
         centredField,
         {1000, 700},
         joined("the " + std::string(300, '\t') + "lamp", 200, {"\f", "\v", "\v"})},
    };
    for (const auto& [name, style, box, text] : rows) {
        check(name, style, box, text, true);
        const TextLayout layout(text, style, box);
        EXPECT_LT(layout.ShapedBytes(), 20'000u) << name;
        EXPECT_LT(layout.TabSteps(), 100'000u) << name;
        TextStyle least = style;
        if (style.minSize > 0) least.size = style.minSize;
        least.minSize = 0;
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout reference(text, least, box);
        for (const float x : {box.x * 0.1f, box.x * 0.37f, box.x * 0.61f, box.x * 0.9f}) {
            const Vec2 tap(x, -box.y / 4);
            EXPECT_EQ(layout.OffsetNear(tap), reference.OffsetNear(tap)) << name << " " << x;
        }
    }
}

// Lines of a few thousand tabs, together more bytes than a line that may pass what the shaper measures, between a word
// or an empty line and a long line too wide to measure: from the right, and from the left or centred, where the lines
// of tabs are written as joiners past their first tabs, every line is kept as in a twin whose long line is short enough
// to be laid out whole at the least size, which the box shows the same.
TEST_F(BesideAFewThousandTabs, LinesOfAFewThousandTabsBesideALongLineInATitleAreKept) {
    // Each line of tabs may hold, amid its tabs, a letter that shows nothing there: a mark or a zero-width space.
    const auto text = [](const std::string& opening, std::size_t lines, std::size_t tabs, std::size_t bytes,
                         const std::string& among = {}) {
        std::string text = opening;
        for (std::size_t line = 0; line < lines; ++line)
            text += "\u2028" + std::string(tabs / 2, '\t') + among + std::string(tabs - tabs / 2, '\t');
        text += "\u2028";
        while (text.size() < bytes) text += "find the lamp ";
        return text;
    };
    const TextStyle titleFromTheLeft = Aligned(title, TextAlign::Left);
    const struct {
        const char* name;
        TextStyle style;
        Vec2 box;
        std::string opening;
        std::size_t lines, tabs, bytes;
        std::string among;
    } rows[] = {
        {"a title from the right", title, {900, 100}, "find", 2, 3'000, 100'000},
        {"a title from the left", Aligned(title, TextAlign::Left), {900, 100}, "find", 2, 3'000, 100'000},
        {"a title centred", Aligned(title, TextAlign::Center), {900, 100}, "find", 2, 3'000, 100'000},
        {"the field from the left", Aligned(field, TextAlign::Left), {1000, 700}, "find", 4, 2'500, 120'000},
        {"a title from the right after an empty line", title, {900, 100}, "", 2, 3'000, 100'000},
        {"from the left, a zero-width space", titleFromTheLeft, {900, 100}, "find", 4, 2'500, 120'000, "\u200B"},
        {"a title centred, a mark", Aligned(title, TextAlign::Center), {900, 100}, "find", 4, 2'500, 120'000, "\u0301"},
        {"a title from the right, a mark", title, {900, 100}, "find", 4, 2'500, 120'000, "\u0301"},
        {"a title from the right after an empty line, a mark", title, {900, 100}, "", 4, 2'500, 120'000, "\u0301"},
    };
    for (const auto& row : rows) {
        const std::string longer = text(row.opening, row.lines, row.tabs, row.bytes, row.among);
        const TextLayout layout(longer, row.style, row.box);
        TextStyle least = row.style;
        least.size = row.style.minSize;
        least.minSize = 0;
        std::optional<TextLayout::AtOnceForTests> atOnce;
        atOnce.emplace();
        const TextLayout twin(text(row.opening, row.lines, row.tabs, 20'000, row.among), least, row.box);
        atOnce.reset();
        EXPECT_EQ(layout.LineStarts(), twin.LineStarts()) << row.name;
        EXPECT_EQ(layout.Overflows(), twin.Overflows()) << row.name;
        EXPECT_EQ(layout.Size().y, twin.Size().y) << row.name;
        EXPECT_LT(layout.ShapedBytes(), 5 * longer.size()) << row.name;
        std::size_t shown = 0;
        for (std::size_t offset = 0; offset < twin.LineStarts().back(); ++offset) {
            const Vec2 caret = twin.CaretAt(offset);
            if (caret.x < 0 || caret.x > row.box.x) continue;
            ++shown;
            EXPECT_NEAR(layout.CaretAt(offset).x, caret.x, 0.1f) << row.name << " " << offset;
            EXPECT_EQ(layout.CaretAt(offset).y, caret.y) << row.name << " " << offset;
        }
        EXPECT_GT(shown, 10u) << row.name;
    }
}

// The same lines in a right-to-left paragraph, after a Hebrew word or RLM: the lines line up on the widest, the long
// line, whose words carry past the lines of tabs by far more than the box, so they are kept, as narrow as its piece.
// The lines of tabs take the font of the Hebrew word before them, as in the whole text, and so its height, also with
// a mark among the tabs, which another font sets taller. From the left, every caret that the box shows is the whole
// text's.
TEST_F(BesideAFewThousandTabs, LinesOfAFewThousandTabsBesideALongRightToLeftLineInATitleAreKept) {
    const auto text = [](const std::string& opening, const std::string& among, const std::string& words) {
        std::string text = opening;
        for (int line = 0; line < 4; ++line)
            text += "\u2028" + std::string(1'250, '\t') + among + std::string(1'250, '\t');
        text += "\u2028";
        while (text.size() < 120'000) text += words;
        return text;
    };
    const std::string hebrew = "\u05E9\u05D5\u05E7 \u05D0\u05D1\u05D2 ";
    const struct {
        const char* name;
        TextAlign align;
        std::string text;
        bool exact;
    } rows[] = {
        {"from the left, RLM before Latin words", TextAlign::Left, text("\u200F", "", "find the lamp "), true},
        {"from the right, RLM before Latin words, a mark", TextAlign::Right, text("\u200F", "\u0301", "find the lamp "),
         false},
        {"from the left, Hebrew", TextAlign::Left, text("\u05E9\u05D5\u05E7", "", hebrew), true},
        {"from the left, Hebrew, a mark", TextAlign::Left, text("\u05E9\u05D5\u05E7", "\u0301", hebrew), true},
        {"from the right, Hebrew, a zero-width space", TextAlign::Right, text("\u05E9\u05D5\u05E7", "\u200B", hebrew),
         false},
    };
    const Vec2 box(900, 100);
    for (const auto& [name, align, longer, exact] : rows) {
        const TextLayout layout(longer, Aligned(title, align), box);
        const TextLayout whole = WholeAtTheLeastSize(longer, Aligned(title, align), box);
        EXPECT_EQ(layout.LineStarts(), whole.LineStarts()) << name;
        EXPECT_EQ(layout.Overflows(), whole.Overflows()) << name;
        EXPECT_EQ(layout.Size().y, whole.Size().y) << name;
        EXPECT_LT(layout.ShapedBytes(), 10 * longer.size()) << name;
        if (!exact) continue;
        // The box shows the long line's end, or after RLM its beginning, a run of the other direction, and none of the
        // lines before it. Each caret asked costs the whole line.
        const bool beginning = longer.starts_with("\u200F");
        EXPECT_GT(caretsInTheBox(name, layout, whole, box, beginning ? 0 : longer.size() - 2'000,
                                 beginning ? 14'000 : longer.size()),
                  50u)
            << name;
        for (const std::size_t start : whole.LineStarts())
            EXPECT_GT(whole.CaretAt(start).x, box.x) << name << " " << start;
        for (const float x : {box.x * 0.1f, box.x * 0.5f, box.x * 0.9f}) {
            const Vec2 tap(x, -box.y / 4);
            EXPECT_EQ(layout.OffsetNear(tap), whole.OffsetNear(tap)) << name << " " << x;
        }
    }
}

// A right-to-left paragraph set from the left whose widest line is a line of tabs alone, beside a long line of words:
// every line stands at the far end of the tabs, and the box shows the last of them alone, as in the whole text.
TEST_F(BesideAFewThousandTabs, ALineOfTabsThatIsTheWidestOfItsParagraphKeepsItsLine) {
    std::string text = "\u05E9\u05D5\u05E7\u2028" + std::string(20'000, '\t') + "\u2028";
    while (text.size() < 80'000) text += "\u05E9\u05D5\u05E7 \u05D0\u05D1\u05D2 ";
    const TextStyle style = Aligned(title, TextAlign::Left);
    const Vec2 box{900, 100};
    const TextLayout layout(text, style, box);
    const TextLayout whole = WholeAtTheLeastSize(text, style, box);
    EXPECT_EQ(layout.LineStarts(), whole.LineStarts());
    EXPECT_EQ(layout.Size().y, whole.Size().y);
    EXPECT_EQ(layout.Overflows(), whole.Overflows());
    // The whole text finds each caret among all of its carets, which costs seconds over every byte: it is asked
    // wherever the layout's caret is in the box, and elsewhere every few bytes, which meets any stretch that shows.
    constexpr std::size_t kEvery = 8;
    std::size_t shown = 0;
    for (std::size_t offset = 0; offset <= text.size(); ++offset) {
        const Vec2 set = layout.CaretAt(offset);
        const bool setInTheBox = set.x >= 0 && set.x <= box.x;
        if (!setInTheBox && offset % kEvery != 0) continue;
        const Vec2 caret = whole.CaretAt(offset);
        const bool inTheBox = caret.x >= 0 && caret.x <= box.x;
        EXPECT_EQ(setInTheBox, inTheBox) << offset;
        if (!inTheBox) continue;
        ++shown;
        EXPECT_NEAR(set.x, caret.x, 0.1f) << offset;
        EXPECT_EQ(set.y, caret.y) << offset;
    }
    EXPECT_GT(shown, 10u);
    for (const std::size_t start : whole.LineStarts())
        for (float x = 5; x < box.x; x += 100) {
            const Vec2 tap{x, whole.CaretAt(start).y};
            EXPECT_EQ(layout.OffsetNear(tap), whole.OffsetNear(tap)) << start << " " << x;
        }
}

TEST_F(BesideAFewThousandTabs, LinesOfLongRunsBesideOtherParagraphsAndInSpansShowAsTheTextSetAtTheSizeChosen) {
    // Beside other paragraphs, a line that vertical tabs and form feeds join keeps the joiners of its long run in what
    // the shaper is handed: it stands as high as the whole text sets it, and so do the lines below it.
    TextStyle plain{.size = 20, .align = TextAlign::Left, .wrap = false};
    plain.richText = false;
    check("from the left, a line joined by vertical tabs and form feeds among other paragraphs", plain, {1000, 700},
          "\u0645\u0631\u062D\u0628\u0627 " + std::string(730, '\t') + "\v12 \u5E02\u5834 " + std::string(628, '\t') +
              "\u2029" + std::string(16, '\t') + "\v\u0661\u0662 " + std::string(16, '\t') + "the lamp \u0085\r\n" +
              std::string(4, '\t') + "\vfind 12 \f12 x" + std::string(696, '\t') +
              "\u05E9\u05D5\u05E7 \n\u05E9\u05D5\u05E7 " + std::string(391, '\t') + "\u5E02\u5834 \v" +
              std::string(6, '\t') + "\u5E02\u5834 \v\u0661\u0662 " + std::string(421, '\t') + "\u2028\u0661\u0662 " +
              std::string(10, '\t') + "\u05D0\v\u5E02\u5834 \u0645\u0631\u062D\u0628\u0627 " + std::string(596, '\t') +
              "at noon\fthe lamp \vat noon\u05E9\u05D5\u05E7 " + std::string(411, '\t') + "the lamp \u0085at noon" +
              std::string(686, '\t'),
          true);
    // Spans of a weight, slant or size of their own: each block's stops are those of the font it begins in.
    check("a title in bold", title, {900, 100}, "<b>" + lines(15'000) + "</b>");
    TextStyle rich = field;
    rich.richText = true;
    const auto flags = [](int size) {
        return "find " + std::string(20'000, '\t') + "lamp\u2028<size=" + std::to_string(size) +
               "><i>\U0001F1EB\U0001F1F7</i></size>" + std::string(3'000, '\t') + "\u2028at noon";
    };
    check("the field, a line of flags at 90", rich, {1000, 700}, flags(90), false, flags(35));
    // Spans smaller than the text's first font, whose stops all its lines take.
    const auto small = [](int size) {
        return "find " + std::string(15'000, '\t') + "lamp\u2028x" + std::string(3'000, '\t') +
               "y\u2028<size=" + std::to_string(size) + ">at noon</size>";
    };
    check("a title, its last line at 10", title, {900, 100}, small(10), false, small(5));
    TextStyle cut = title;
    cut.ellipsis = true;
    const auto cutWords = [](int size) {
        return std::string(12'000, '\t') + "\u2028AV <size=" + std::to_string(size) +
               ">\u05E9\u05D5\u05E7 \u0645\u0631\u062D\u0628\u0627 12</size>";
    };
    check("a title with \u2026, words at 10 past a line separator", cut, {900, 100}, cutWords(10), false, cutWords(5));
    // A right-to-left line of a long run lines up on the widest line by its far end, so its beginning shows only as far
    // in as the whole line is wide, beside paragraphs of other runs whatever ends them; alone, what follows its run
    // lies at that far end, out of the box.
    const auto rightToLeftRun = [](std::size_t tabs) {
        return "\u05E9\u05D5\u05E7 " + std::string(tabs, '\t') + "\u05D0";
    };
    const auto beside = [&](const std::string& between, std::size_t tabs) {
        return rightToLeftRun(tabs) + between + "find " + std::string(tabs, '\t') + "x" + between +
               rightToLeftRun(tabs);
    };
    check("the field, right to left beside a line of a long run", field, {1000, 700}, beside("\n", 20'000), true);
    check("the field, the same split by U+2029, longer", field, {1000, 700}, beside("\u2029", 40'000), true);
    check("the field, two right-to-left lines split by CRLF", field, {1000, 700},
          rightToLeftRun(20'000) + "\r\n" + rightToLeftRun(20'000), true);
    // Where it stands, the tabs past its cut count whole, though the shaper is handed them as few: beside a line
    // of a shorter run, which is not cut, or of a longer one, it stands in from the side.
    check("the field, right to left beside a line of a shorter run", field, {1000, 700},
          rightToLeftRun(20'000) + "\nfind " + std::string(5'000, '\t') + "x", true);
    check("the field, right to left beside a right-to-left line of a shorter run", field, {1000, 700},
          rightToLeftRun(20'000) + "\n" + rightToLeftRun(10'000), true);
    check("the field, two right-to-left lines of runs of two lengths", field, {1000, 700},
          rightToLeftRun(20'000) + "\r\n" + rightToLeftRun(30'000), true);
    check("the field, right to left alone", field, {900, 100}, rightToLeftRun(18'977), true);
    check("a title, right to left alone", title, {900, 100}, rightToLeftRun(18'977), true);
    // Latin words after the run set the line as tall as their font, beside other paragraphs too, and it stands where
    // it does whole.
    const std::string followed = "\u05E9\u05D5\u05E7 " + std::string(20'000, '\t') +
                                 "\u05DE\u05E0\u05D5\u05E8\u05D4 \u05E9\u05D5\u05E7 find the";
    check("the field, right to left followed by words, above a short line", field, {1000, 700},
          followed + "\n\u05E9\u05D5\u05E7 \u05D0", true);
    check("the field, the same above a line of a shorter run", field, {900, 100},
          followed + "\nfind " + std::string(5'000, '\t') + "x", true);
    check("a title, the same split by U+2029 from a right-to-left line of a long run", title, {900, 100},
          followed + "\u2029" + rightToLeftRun(20'000), true);
    check("the field, two such lines, CRLF", field, {1000, 700}, followed + "\r\n" + followed, true);
    // Such a text is as wide as its widest line whole.
    const std::string besideARun = followed + "\nfind " + std::string(5'000, '\t') + "x";
    TextStyle least = field;
    least.size = field.minSize;
    least.minSize = 0;
    std::optional<TextLayout::AtOnceForTests> atOnce(std::in_place);
    const float whole = TextLayout(besideARun, least, {900, 100}).Size().x;
    atOnce.reset();
    EXPECT_NEAR(TextLayout(besideARun, field, {900, 100}).Size().x, whole, 0.5f);
}

// A word, a line of a few thousand tabs and a long line of words, between line separators, set from a side: the long
// line is too wide to measure at every size, and is set in pieces at once, at the cost of a beginning that shows it
// so, not laid out whole at each size; so is it where the tabs carry their line past the box's side. Its lines stand as
// the whole text sets them, and where the whole text set at the least size is measured, its carets in the box and taps
// are those.
TEST_F(BesideAFewThousandTabs, ALineOfTabsBetweenLineSeparatorsBesideALongLineIsSetInPiecesFromASide) {
    const std::string shuk = "\u05E9\u05D5\u05E7";
    const auto text = [](const std::string& word, std::size_t tabs, const std::string& words) {
        std::string text = word + "\u2028" + std::string(tabs, '\t') + "\u2028";
        while (text.size() < 350'000) text += words;
        return text;
    };
    TextStyle fromTheLeft = field;
    fromTheLeft.align = TextAlign::Left;
    TextStyle titleFromTheLeft = title;
    titleFromTheLeft.align = TextAlign::Left;
    const struct {
        const char* name;
        TextStyle style;
        Vec2 box;
        std::string text;
        // Whether the whole text set at the least size is measured, where the box shows.
        bool measured;
    } cases[] = {
        {"the field from the left, Hebrew",
         fromTheLeft,
         {1000, 700},
         text(shuk, 8'000, shuk + " \u05DE\u05E0\u05D5\u05E8\u05D4 "),
         true},
        {"the field from the right, Latin", field, {1000, 700}, text("find", 8'000, "find the lamp "), false},
        {"a title from the left, Hebrew, 3,000 tabs",
         titleFromTheLeft,
         {900, 100},
         text(shuk, 3'000, shuk + " \u05DE\u05E0\u05D5\u05E8\u05D4 "),
         false},
        {"a title from the right, Hebrew",
         title,
         {900, 100},
         text(shuk, 8'000, shuk + " \u05DE\u05E0\u05D5\u05E8\u05D4 "),
         false},
        // Runs of tabs that carry their lines past the box's side, on a line of their own.
        {"the field from the left, Latin", fromTheLeft, {1000, 700}, text("find", 8'000, "find the lamp "), false},
        {"a title from the left, Latin, opening with 20,000 tabs",
         titleFromTheLeft,
         {900, 100},
         text("", 20'000, "find the lamp ").substr(std::string_view("\u2028").size()),
         false},
    };
    for (const auto& test : cases) {
        const TextLayout layout(test.text, test.style, test.box);
        TextStyle least = test.style;
        least.size = test.style.minSize;
        least.minSize = 0;
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout whole(test.text, least, test.box);
        EXPECT_LT(layout.ShapedBytes(), 3 * test.text.size() / 2) << test.name;
        EXPECT_LT(layout.TabSteps(), 100'000u) << test.name;
        EXPECT_TRUE(layout.Overflows()) << test.name;
        EXPECT_EQ(layout.Overflows(), whole.Overflows()) << test.name;
        EXPECT_EQ(layout.Size().y, whole.Size().y) << test.name;
        EXPECT_EQ(layout.LineStarts(), whole.LineStarts()) << test.name;
        for (const std::size_t start : whole.LineStarts())
            EXPECT_EQ(layout.CaretAt(start).y, whole.CaretAt(start).y) << test.name << " " << start;
        if (!test.measured) continue;
        // The box shows the end of the long line: its last bytes, and the rest at a step.
        std::size_t shown = 0;
        for (std::size_t offset = 0; offset <= test.text.size();
             offset += offset + 3'000 < test.text.size() ? 997 : 1) {
            const Vec2 reference = whole.CaretAt(offset);
            if (reference.x < 0 || reference.x > test.box.x) continue;
            ++shown;
            EXPECT_NEAR(layout.CaretAt(offset).x, reference.x, 0.1f) << test.name << " " << offset;
            EXPECT_EQ(layout.CaretAt(offset).y, reference.y) << test.name << " " << offset;
        }
        EXPECT_GT(shown, 100u) << test.name;
        for (float x = 0; x <= test.box.x; x += 50)
            for (float y = -2; y > -60; y -= 8)
                EXPECT_EQ(layout.OffsetNear({x, y}), whole.OffsetNear({x, y})) << test.name << " " << x << " " << y;
    }
}

// From the left, where the run of tabs stands in the long line itself, it carries that line past the box's side, and
// the sizes tried lay out only what comes before it, however long the words after it: such a text costs that, and
// shows what the same text with fewer words shows.
TEST_F(BesideAFewThousandTabs, ARunOfTabsInALongLineBetweenLineSeparatorsLeavesTheWordsAfterItUnshaped) {
    const auto text = [](std::size_t length) {
        std::string text = "find \u2028" + std::string(20'000, '\t');
        while (text.size() < length) text += "find the lamp ";
        return text;
    };
    TextStyle titleFromTheLeft = title;
    titleFromTheLeft.align = TextAlign::Left;
    for (const auto& [style, box] :
         {std::pair(Aligned(field, TextAlign::Left), Vec2(1000, 700)), std::pair(titleFromTheLeft, Vec2(900, 100))}) {
        const TextLayout layout(text(2'400'000), style, box);
        const TextLayout fewer(text(100'000), style, box);
        EXPECT_LT(layout.ShapedBytes(), 20'000u) << box.x;
        EXPECT_EQ(layout.Size().y, fewer.Size().y) << box.x;
        EXPECT_EQ(layout.LineStarts(), fewer.LineStarts()) << box.x;
        std::size_t shown = 0;
        for (std::size_t offset = 0; offset <= 100'000; ++offset) {
            const Vec2 caret = fewer.CaretAt(offset);
            if (caret.x < 0 || caret.x > box.x) continue;
            ++shown;
            EXPECT_EQ(layout.CaretAt(offset).x, caret.x) << box.x << " " << offset;
            EXPECT_EQ(layout.CaretAt(offset).y, caret.y) << box.x << " " << offset;
        }
        EXPECT_GT(shown, 20u) << box.x;
    }
}

// Centred, such a text is set at the least size in pieces where a larger size found its long line too wide to measure:
// the line of tabs keeps its own line, and shows its middle, which stands where the whole text's does; so do lines of
// tabs in a row, and one with a zero-width space among its tabs. The first line's carets and taps are the whole text's.
TEST_F(BesideAFewThousandTabs, ACentredLineOfTabsBetweenLineSeparatorsBesideALongLineKeepsItsLine) {
    const std::string shuk = "\u05E9\u05D5\u05E7";
    const std::string hebrew = shuk + " \u05DE\u05E0\u05D5\u05E8\u05D4 ";
    const std::string before = shuk + " \u2028";
    const std::string tabs(8'000, '\t');
    TextStyle centred = title;
    centred.align = TextAlign::Center;
    TextStyle least = centred;
    least.size = centred.minSize;
    least.minSize = 0;
    const Vec2 box{900, 100};
    const struct {
        const char* name;
        // The lines after the first, up to the long line.
        std::string lines;
        std::string words;
        // Whether the carets of those lines are compared: a Hebrew line between the tabs and a long Latin line sets
        // the paragraph's lines otherwise, and is left to the way it was set before.
        bool carets;
        // The text's length: the whole text at once takes most of the time, and each is long enough to be set in
        // pieces.
        std::size_t length = 250'000;
    } cases[] = {
        {"the long line right after the tabs", tabs + "\u2028", hebrew, true},
        {"a Hebrew line before a long Latin line", tabs + "\u2028" + shuk + " \u2028", "find the lamp ", false},
        {"a zero-width space among the tabs", tabs.substr(0, 4'000) + "\u200B" + tabs.substr(4'000) + "\u2028", hebrew,
         true, 180'000},
        {"two lines of tabs", tabs + "\u2028" + tabs + "\u2028", hebrew, true, 180'000},
    };
    for (const auto& test : cases) {
        std::string text = before + test.lines;
        while (text.size() < test.length) text += test.words;
        const TextLayout layout(text, centred, box);
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout whole(text, least, box);
        EXPECT_EQ(layout.Size().y, whole.Size().y) << test.name;
        EXPECT_EQ(layout.LineStarts(), whole.LineStarts()) << test.name;
        EXPECT_EQ(layout.Overflows(), whole.Overflows()) << test.name;
        if (!test.carets) continue;
        // The first line, whose line separator stands at its left end and is where a tap there lands, and the tabs
        // that show.
        for (float x = 0; x <= box.x; x += 100)
            EXPECT_EQ(layout.OffsetNear({x, whole.CaretAt(0).y}), whole.OffsetNear({x, whole.CaretAt(0).y}))
                << test.name << " " << x;
        std::size_t shown = 0;
        for (std::size_t offset = 0; offset < before.size() + test.lines.size(); ++offset) {
            const Vec2 reference = whole.CaretAt(offset);
            if (reference.x < 0 || reference.x > box.x) continue;
            ++shown;
            EXPECT_NEAR(layout.CaretAt(offset).x, reference.x, 0.1f) << test.name << " " << offset;
            EXPECT_EQ(layout.CaretAt(offset).y, reference.y) << test.name << " " << offset;
        }
        EXPECT_GT(shown, 10u) << test.name;
    }
}

// Beside words far wider than them, the long lines of paragraphs that line up on the widest cost what the box shows
// also where a long line comes after a line of words, or is a line left to right of a paragraph left to right among
// right-to-left ones, whose end the box shows from the right and whose beginning from the left.
TEST_F(Render, LongLinesAfterWordsOrLeftToRightAmongParagraphsBesideWiderWordsShowAsTheWholeText) {
    TextStyle field = FieldStyle(TextAlign::Left);
    field.wrap = false;
    field.ellipsis = false;
    const std::string word = "\u05E9\u05D5\u05E7 find the lamp ";
    std::string words;
    for (int i = 0; i < 10'000; ++i) words += word;
    const std::string rightToLeft = "\u05E9\u05D5\u05E7 " + std::string(20'000, '\t') + "\u05D0\u2028";
    const std::string wider = rightToLeft + words;
    const std::string wordsBefore = words.substr(0, 5 * word.size()) + "\u2028";
    std::string leftToRight = "find " + std::string(20'000, '\t') + "lamp\u2028";
    ASSERT_EQ(leftToRight.size(), rightToLeft.size());
    for (int i = 0; i < 200; ++i) leftToRight += "find the lamp ";
    for (const auto& [text, align, second] :
         {std::tuple(wider + "\u2029" + wordsBefore + wider, TextAlign::Left, wider.size() + 3 + wordsBefore.size()),
          std::tuple(wider + "\n" + leftToRight, TextAlign::Right, wider.size() + 1)}) {
        TextStyle style = field;
        style.align = align;
        ExpectWiderWordsShowAsTheWholeText(text, style, second, rightToLeft.size());
    }
}

// In a label lower than its first line, words past what the shaper's integers hold even at the label's one size,
// below a line of a run of tabs: the text is set in pieces at once, as in a label that holds the line, and the long
// line is never laid out whole, each of its tabs costing the shaper the line before it.
TEST_F(Render, WordsTooWideToMeasureBelowALineOfTabsInALabelLowerThanALineCostWhatItShows) {
    std::string text = "\u05E9\u05D5\u05E7 " + std::string(20'000, '\t') + "\u05D0\u2028";
    const std::size_t longLine = text.size();
    while (text.size() < 300'000) text += "\u05E9\u05D5\u05E7 find the lamp ";
    for (const TextAlign align : {TextAlign::Right, TextAlign::Left}) {
        const TextStyle label{.size = 19, .align = align, .wrap = false};
        const TextLayout layout(text, label, {300, 30});
        const TextLayout holding(text, label, {300, 60});
        const auto name = static_cast<int>(align);
        EXPECT_LT(layout.ShapedBytes(), 2 * text.size()) << name;
        EXPECT_LT(layout.TabSteps(), 100'000u) << name;
        EXPECT_TRUE(layout.Overflows()) << name;
        EXPECT_EQ(layout.Size(), holding.Size()) << name;
        EXPECT_EQ(layout.LineStarts(), holding.LineStarts()) << name;
        // Every caret of the line's ends and about the line separator, and the rest at a step.
        const auto step = [&](std::size_t offset) {
            return offset < 1'000 || (offset + 1'000 > longLine && offset < longLine + 1'000) ? 1 : 97;
        };
        for (std::size_t offset = 0; offset <= text.size(); offset += step(offset)) {
            ASSERT_EQ(layout.CaretAt(offset).x, holding.CaretAt(offset).x) << name << " " << offset;
            ASSERT_EQ(layout.CaretAt(offset).y, holding.CaretAt(offset).y) << name << " " << offset;
        }
    }
}

// A title beside a right-to-left line of so many tabs that, each counted at more than a stop, it would seem too wide
// to measure even at the least size, though it is not: each tab after a tab advances the line by one stop. Its run
// carries the line past the box at every size, so the text is set at the least size alone, as the whole text is
// there, from the right, the left or the middle, at the cost of what the box shows.
TEST_F(Render, ATitleBesideALineOfTabsMeasuredAtTheLeastSizeShowsAsTheWholeText) {
    const std::string longLine = "\u05E9\u05D5\u05E7 " + std::string(18'000, '\t') + "\u05D0\u2028";
    for (const auto& [align, box, wordBytes] : {std::tuple(TextAlign::Right, Vec2(900, 100), std::size_t{40'000}),
                                                std::tuple(TextAlign::Left, Vec2(1000, 700), std::size_t{40'000}),
                                                std::tuple(TextAlign::Center, Vec2(1000, 700), std::size_t{60'000})}) {
        std::string text = longLine;
        while (text.size() < longLine.size() + wordBytes) text += "\u05E9\u05D5\u05E7 find the lamp ";
        const TextStyle title{.size = 48, .minSize = 24, .align = align, .wrap = false};
        const TextLayout layout(text, title, box);
        TextStyle least = title;
        least.size = title.minSize;
        least.minSize = 0;
        std::optional<TextLayout> whole;
        {
            const TextLayout::AtOnceForTests atOnce;
            whole.emplace(text, least, box);
        }
        const auto name = static_cast<int>(align);
        EXPECT_LT(layout.ShapedBytes(), 3 * text.size()) << name;
        EXPECT_NEAR(layout.Size().x, whole->Size().x, 0.5f) << name;
        EXPECT_EQ(layout.Size().y, whole->Size().y) << name;
        EXPECT_EQ(layout.LineStarts(), whole->LineStarts()) << name;
        EXPECT_EQ(layout.Overflows(), whole->Overflows()) << name;
        // The long line's ends and middle, which it shows centred, and the words' first and last bytes, and the rest
        // at a step: each caret asked costs them all.
        std::size_t shown = 0;
        std::size_t inTheBox = 0;
        for (const auto& [from, to, step] :
             {std::tuple(std::size_t{0}, std::size_t{300}, std::size_t{1}),
              std::tuple(longLine.size() / 2 - 300, longLine.size() / 2 + 300, std::size_t{1}),
              std::tuple(longLine.size() - 300, longLine.size() + 2'500, std::size_t{1}),
              std::tuple(longLine.size() + 2'500, text.size() - 2'500, std::size_t{97}),
              std::tuple(text.size() - 2'500, text.size() + 1, std::size_t{1})})
            for (std::size_t offset = from; offset < to; offset += step) {
                const Vec2 caret = layout.CaretAt(offset);
                if (caret.x >= 0 && caret.x <= box.x) ++inTheBox;
                const Vec2 wholeCaret = whole->CaretAt(offset);
                if (wholeCaret.x < 0 || wholeCaret.x > box.x) continue;
                ++shown;
                ASSERT_NEAR(caret.x, wholeCaret.x, 0.1f) << name << " " << offset;
                ASSERT_EQ(caret.y, wholeCaret.y) << name << " " << offset;
            }
        EXPECT_GT(shown, 5u) << name;
        EXPECT_EQ(inTheBox, shown) << name;
    }
}

// A line too wide to measure is laid out only as far as the shaper measures it, each line of its paragraph on its own:
// a line after a line separator that begins in another font than the text's first keeps its place and its height,
// and takes its tab stops from the text's first font, as in the whole paragraph.
TEST_F(Render, TheLinesOfAParagraphWithALineTooWideToMeasureAreAllKeptWhateverFontTheyBeginIn) {
    TextStyle small{.family = "Noto Sans", .weight = FontWeight::Regular, .size = 14, .align = TextAlign::Right};
    small.wrap = false;
    TextStyle field = FieldStyle(TextAlign::Right);
    field.wrap = false;
    field.ellipsis = false;
    field.richText = true;
    const std::string flag = "\U0001F1EB\U0001F1F7";
    struct Case {
        const char* name;
        TextStyle style;
        std::string text;
    };
    const Case cases[] = {
        {"a larger first line", small,
         "<size=40>fi" + std::string(562, '\t') + "</size>at noon<b><i>" + flag + "</i></b>\t\u2028fi " +
             std::string(21'960, '\t') + "lamp\u2028xAV "},
        {"the field, a bold italic line", field,
         "find " + std::string(20'000, '\t') + "lamp\u2028<b><i>AV</i></b>" + std::string(12'000, '\t') +
             "\u2028at noon"},
    };
    for (const Case& test : cases) {
        const TextLayout layout(test.text, test.style, {1000, 700});
        // The whole text is itself too wide to measure at the style's size: where the text may shrink, the text set at
        // the least size is the reference.
        TextStyle least = test.style;
        if (least.minSize > 0) least.size = std::exchange(least.minSize, 0.0f);
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout reference(test.text, least, {1000, 700});
        EXPECT_EQ(layout.LineStarts(), reference.LineStarts()) << test.name;
        EXPECT_EQ(layout.Size().y, reference.Size().y) << test.name;
        EXPECT_TRUE(layout.Overflows()) << test.name;
        for (const std::size_t start : reference.LineStarts())
            EXPECT_EQ(layout.CaretAt(start).y, reference.CaretAt(start).y) << test.name << " " << start;
    }
}

// Cut off with "…", a paragraph too wide to measure is one line through its line separators, also where it begins
// right to left and is set from the left.
TEST_F(Render, ALineCutOffWithAnEllipsisPastALongRunOfTabsIsOneLineThroughItsLineSeparators) {
    const TextStyle title{.size = 48, .minSize = 24, .align = TextAlign::Left, .wrap = false, .ellipsis = true};
    const std::string line = "\u05E9\u05D5\u05E7" + std::string(26'000, '\t') + "12 ";
    const TextLayout alone(line, title, {900, 100});
    const TextLayout separated(line + "\u2028\u2028", title, {900, 100});
    EXPECT_TRUE(separated.Overflows());
    EXPECT_EQ(separated.LineStarts(), std::vector<std::size_t>{0});
    EXPECT_EQ(separated.Size(), alone.Size());
}

TEST_F(Render, ALongRunOfTabsAcrossSpansIsShapedOnlyAsFarAsItsBoxShowsAndLooksAsInTheWholeText) {
    // Rich text from outside, a remote value or a name, with a span that begins or ends among the tabs of one run:
    // colours, links and underlines, which set the tabs in the run's font, and bold, italic or larger spans, which set
    // some of them in a font of their own, and empty spans. Each `|` stands for a part of the run.
    TextStyle field = FieldStyle(TextAlign::Left);
    field.richText = true;
    const TextStyle title{.size = 48, .minSize = 24};
    const TextStyle label{.size = 19};
    const auto styled = [](TextStyle style, TextAlign align, bool wrap, bool ellipsis) {
        style.align = align;
        style.wrap = wrap;
        style.ellipsis = ellipsis;
        return style;
    };
    struct Case {
        const char* name;
        TextStyle style;
        Vec2 box;
        std::string text;
    };
    const Case cases[] = {
        {"the field, bold among the tabs", field, {1000, 700}, "find <b>|</b>|\u53E4\u3044 noon\nin the market"},
        {"the field, centred, a larger span among the tabs",
         styled(field, TextAlign::Center, true, true),
         {1000, 700},
         "%<size=60>|</size>| 12 -h"},
        {"title, wrapping, centred, a colour from the middle of the run",
         styled(title, TextAlign::Center, true, false),
         {900, 100},
         "find |<color=#FF0000>|</color> lamp at noon"},
        {"title, wrapping, right, \u2026, italic then bold",
         styled(title, TextAlign::Right, true, true),
         {900, 100},
         "find <i>|</i><b>|</b> lamp"},
        {"title, not wrapping, \u2026, a colour from the middle of the run past the cut",
         styled(title, TextAlign::Left, false, true),
         {900, 100},
         "find |<color=#FF0000>|</color> lamp\u2028in the market"},
        {"title, not wrapping, right, an empty span inside the run",
         styled(title, TextAlign::Right, false, false),
         {900, 100},
         "find |<b></b>| lamp at noon"},
        {"label, wrapping, left, an underline and a link",
         styled(label, TextAlign::Left, true, false),
         {300, 30},
         "find <u>|</u>|<link=\"a\">|</link> lamp"},
        {"label, wrapping, right, an underline and a link",
         styled(label, TextAlign::Right, true, false),
         {300, 30},
         "find <u>|</u>|<link=\"a\">|</link> lamp"},
    };
    // The run of so many tabs, parted where the text has `|`.
    const auto text = [](const Case& test, std::size_t tabs) {
        const auto parts = static_cast<std::size_t>(std::ranges::count(test.text, '|'));
        std::string all;
        std::size_t part = 0;
        for (const char letter : test.text) {
            if (letter != '|') {
                all += letter;
                continue;
            }
            all += std::string(tabs / parts + (part++ < tabs % parts ? 1 : 0), '\t');
        }
        return all;
    };
    for (const Case& test : cases) {
        // With a few thousand tabs, each part of the run long, the text looks as the whole text laid out at once.
        for (const std::size_t tabs : {1'500, 3'001}) {
            const std::string name = Format("{} {}", test.name, tabs);
            const std::string all = text(test, tabs);
            const std::size_t length = RichText::Parse(all, true).plain.size();
            const TextLayout layout(all, test.style, test.box);
            const TextLayout::AtOnceForTests atOnce;
            const TextLayout whole(all, test.style, test.box);
            EXPECT_TRUE(layout.Overflows()) << name;
            EXPECT_TRUE(SetAsTried(layout, whole, length)) << name;
            EXPECT_EQ(layout.LineStarts(), whole.LineStarts()) << name;
            EXPECT_EQ(GlyphsDrawn(layout), GlyphsDrawn(whole)) << name;
            for (std::size_t offset = 0; offset <= length; ++offset) {
                const Vec2 caret = whole.CaretAt(offset);
                ASSERT_EQ(layout.OffsetNear(caret), whole.OffsetNear(caret)) << name << " " << offset;
            }
        }
        // However long the run, only what the box can show is shaped, about as much at both lengths.
        std::size_t bound = 0;
        for (const std::size_t tabs : {100'000, 1'000'000}) {
            const std::string name = Format("{} {}", test.name, tabs);
            const TextLayout layout(text(test, tabs), test.style, test.box);
            EXPECT_TRUE(layout.Overflows()) << name;
            EXPECT_LT(layout.ShapedBytes(), 16'000u) << name;
            if (bound > 0) EXPECT_NEAR(layout.ShapedBytes(), bound, 64) << name;
            bound = layout.ShapedBytes();
        }
    }
}

TEST_F(Render, ALongLineWithoutSpacesSetsEachLetterAsAShortOneDoes) {
    // Letters with marks, conjuncts and joined letters, where the shaper's runs of a long line meet.
    const char* units[] = {"\u0E01\u0E34\u0E48", "\u0928\u092E\u0938\u094D\u0924\u0947",
                           "\u0645\u0631\u062D\u0628\u0627", "e\u0301\u0302"};
    const TextStyle style{.size = 20, .align = TextAlign::Left, .richText = false};
    for (const std::string unit : units) {
        std::string line;
        while (line.size() < 40'000) line += unit;
        const TextLayout layout(line, style, Vec2(0));
        const TextLayout alone(unit + unit + unit, style, Vec2(0));
        const float advance = alone.CaretAt(2 * unit.size()).x - alone.CaretAt(unit.size()).x;
        EXPECT_GT(std::abs(advance), 1) << unit;
        for (std::size_t at = unit.size(); at + unit.size() < line.size(); at += unit.size())
            ASSERT_NEAR(layout.CaretAt(at + unit.size()).x - layout.CaretAt(at).x, advance, 0.05f) << unit << " " << at;
    }
}

TEST_F(Render, ALongTextThatShowsWholeLaysOutEachParagraphAsItWouldAlone) {
    const std::vector<std::string> words = {"find",    "lamp",    "market", "السوق", "المصابيح", "שוק",   "古い市場",
                                            "明かり",  "숨은",    "123",    "(قبل)", "«שוק»",    "4.5",   "!",
                                            "Уровень", "e\u0301", "x²",     "%",     ",",        "[lamp]"};
    Random random(7);
    const TextStyle style{.size = 20, .align = TextAlign::Right, .richText = false};
    const float width = 600;
    std::vector<std::string> paragraphs;
    std::string text;
    while (text.size() < 40'000) {
        std::string paragraph = words[static_cast<std::size_t>(random.Range(0, 6))];
        for (int count = random.Range(1, 400); count > 0; --count)
            paragraph += " " + words[static_cast<std::size_t>(random.Range(0, static_cast<int>(words.size())))];
        text += (text.empty() ? "" : "\n") + paragraph;
        paragraphs.push_back(std::move(paragraph));
    }
    const TextLayout whole(text, style, Vec2(width, 0));
    EXPECT_FALSE(whole.Overflows());
    std::size_t start = 0;
    float top = 0;
    for (const std::string& paragraph : paragraphs) {
        const TextLayout alone(paragraph, style, Vec2(width, 0));
        for (std::size_t offset = 0; offset < paragraph.size(); ++offset) {
            const Vec2 expected = alone.CaretAt(offset) - Vec2(0, top);
            ASSERT_NEAR(whole.CaretAt(start + offset).x, expected.x, 0.01f) << start << " " << offset;
            ASSERT_NEAR(whole.CaretAt(start + offset).y, expected.y, 0.05f) << start << " " << offset;
        }
        start += paragraph.size() + 1;
        top += alone.Size().y;
    }
    EXPECT_NEAR(whole.Size().y, top, 0.05f);
}

TEST_F(Render, ALongTextThatShowsWholeLooksAsItDoesLaidOutAtOnce) {
    // Paragraphs of every direction, neutral ones, whose direction comes from the paragraph before them, and ones
    // that begin with a mark, which the shaper sets on a dotted circle at the beginning of a text but not after a line
    // break. Whole, and cut off below a box that shows a little more than all of it.
    const std::vector<std::string> words = {"find", "lamp",  "السوق", "المصابيح", "שוק", "מנורה",  "古い市場",
                                            "숨은", "123",   "4.5",   "(",        ")",   "«",      "»",
                                            "!",    "(قبل)", "«שוק»", "e\u0301",  "x²",  "\u200F", "\u200E"};
    const std::vector<std::string> neutrals = {"123", "!", "(4.5)", "", "%", "\u200B"};
    const std::vector<std::string> marks = {"\u0301", "\uFE0F", "\u05B4", "\u064B"};
    const auto pick = [](Random& random, const std::vector<std::string>& from) {
        return from[static_cast<std::size_t>(random.Range(0, static_cast<int>(from.size())))];
    };
    Random random(43);
    const TextAlign aligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    for (int test = 0; test < 24; ++test) {
        std::string text;
        const auto size = static_cast<std::size_t>(random.Range(3'000, 20'000));
        while (text.size() < size) {
            if (!text.empty()) text += "\n";
            if (random.Value() < 0.3f) {
                text += pick(random, neutrals);
                continue;
            }
            if (random.Value() < 0.15f) text += pick(random, marks);
            for (int count = random.Range(1, random.Value() < 0.2f ? 1'500 : 60); count > 0; --count)
                text += pick(random, words) + " ";
        }
        // A last line that does not wrap, as the line breaks after it do not change it.
        text += "\nx";
        const TextStyle style{.size = 16, .align = aligns[test % 3], .richText = false};
        const float width = random.Range(150.0f, 600.0f);
        const TextLayout blocks(text, style, Vec2(width, 0));
        // A box far taller than the text, which it fits at once, and one that cuts off lines below it.
        const TextLayout tall(text, style, Vec2(width, 1e7f));
        const TextLayout cut(text + ManyShortLines(), style, Vec2(width, blocks.Size().y + 2.5f * style.size));
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout once(text, style, Vec2(width, 0));
        ASSERT_GE(once.ShapedAtOnce(), text.size()) << test;
        ASSERT_EQ(blocks.Overflows(), once.Overflows()) << test;
        ASSERT_EQ(blocks.Size(), once.Size()) << test;
        ASSERT_EQ(tall.Size(), once.Size()) << test;
        ASSERT_EQ(cut.Size().x, once.Size().x) << test;
        for (std::size_t offset = 0; offset <= text.size(); ++offset) {
            ASSERT_EQ(blocks.CaretAt(offset), once.CaretAt(offset)) << test << " " << offset;
            ASSERT_EQ(tall.CaretAt(offset), once.CaretAt(offset)) << test << " " << offset;
            ASSERT_EQ(cut.CaretAt(offset), once.CaretAt(offset)) << test << " " << offset;
        }
    }
}

TEST_F(Render, AWrappingTextInATallBoxIsLaidOutInBlocksThatCostAtMostWhatItsLengthDoes) {
    // An object's members in a box that shows thousands of lines.
    // The box shows all of the shorter text but for its last tenth or so, or of either only a beginning.
    for (const Vec2 box : {Vec2(150, 60'000), Vec2(150, 6'000), Vec2(150, 30'000)}) {
        for (const bool ellipsis : {false, true}) {
            for (const float minSize : {0.0f, 14.0f}) {
                const TextStyle style{.size = minSize > 0 ? 36.0f : 14.0f, .minSize = minSize, .ellipsis = ellipsis};
                const TextLayout layout(ObjectMembers(100'000), style, box);
                const TextLayout twice(ObjectMembers(200'000), style, box);
                const std::string name = Format("{} tall, \"…\" {}, least size {}", box.y, ellipsis, minSize);
                EXPECT_TRUE(layout.Overflows()) << name;
                EXPECT_TRUE(twice.Overflows()) << name;
                if (ellipsis) EXPECT_LE(twice.Size().y, box.y + 0.5f) << name;
                // The shaper holds a few paragraphs at a time, and lays out twice the text at most twice as often.
                EXPECT_LT(twice.ShapedAtOnce(), 8'192u) << name;
                EXPECT_LE(twice.ShapedBytes(), 2 * layout.ShapedBytes() + 8'192) << name;
            }
        }
    }
}

TEST_F(Render, ALongTextInATallBoxIsLaidOutAndCutOffAsItsLastParagraphsWouldBeInOneLayout) {
    // A long beginning in Latin, then paragraphs in every direction, which shorter than a block are laid out as one
    // on their own. In one layout of the whole text they come after a Latin line, whose height the shaper carries
    // into them as it would its first guess of one; so, laid out alone in the height that the beginning leaves, they
    // are cut off with "…" as they would be there. The box's bottom falls among them, within a few lines of their
    // top or above it.
    const std::vector<std::string> latin = {"find", "the", "lamp", "market", "before", "lights", "x", "4.5", "(old)"};
    const std::vector<std::string> words = {"find",    "lamp",  "Уровень",  "السوق",  "المصابيح", "(قبل)",
                                            "שוק",     "«שוק»", "古い市場", "明かり", "123",      "!",
                                            "e\u0301", "Donau", "١٢٣٤",     "%"};
    const auto pick = [](Random& random, const std::vector<std::string>& from) {
        return from[static_cast<std::size_t>(random.Range(0, static_cast<int>(from.size())))];
    };
    Random random(59);
    const TextAlign aligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    int joined = 0;
    for (int test = 0; test < 36; ++test) {
        // Paragraphs that may end with a space, which the shaper wraps otherwise at the end of a text.
        const auto paragraphs = [&](std::size_t bytes, const std::vector<std::string>& from) {
            std::string text;
            while (text.size() < bytes) {
                if (!text.empty()) text += "\n";
                text += pick(random, latin);
                for (int count = random.Range(0, 30); count > 0; --count) text += " " + pick(random, from);
                if (random.Value() < 0.3f) text += " ";
            }
            return text;
        };
        const TextStyle style{.size = 16, .align = aligns[test % 3], .ellipsis = test % 2 == 0, .richText = false};
        std::string beginning = paragraphs(4'100, latin);
        auto width = static_cast<float>(random.Range(150, 260));
        // Or one whose last line fits its box but for the space that ends it.
        if (test % 4 == 1) {
            const std::string fits = "find the lamp before";
            beginning = paragraphs(3'000, latin);
            while (beginning.size() + fits.size() + 3 < 4'096) beginning += "\nx";
            beginning += "\n" + fits + " ";
            width = std::ceil(TextLayout(fits, style, Vec2(0)).Size().x) + 1;
        }
        const std::string last = paragraphs(static_cast<std::size_t>(random.Range(300, 2'500)), words);
        const std::string text = beginning + "\n" + last;
        const float lineHeight = 20;
        const float natural = TextLayout(last, style, Vec2(width, 0)).Size().y;
        const float left = random.Value() < 0.4f ? random.Range(1.0f, 3.5f * lineHeight)
                                                 : random.Range(3.5f * lineHeight, 1.3f * natural);
        joined += left < 3 * lineHeight;
        const TextLayout lastAlone(last, style, Vec2(width, style.ellipsis ? left : 0));
        // The beginning as the text holds it, followed by a line break, and a neutral line that keeps it from a block
        // of its own. A line may be half a unit wider than its box, but for one that is cut off with "…".
        const float slack = style.ellipsis && lastAlone.Overflows() ? 0.5f : 0;
        const TextLayout beginningAlone(beginning + "\n1", style, Vec2(width - slack, 0));
        const float top = beginningAlone.Size().y - TextLayout("1", style, Vec2(width, 0)).Size().y;
        const TextLayout layout(text, style, Vec2(width, top + left));
        // The beginning and the rest are two blocks, but where the bottom is near the top of the rest.
        if (left >= 3 * lineHeight) ASSERT_LT(layout.ShapedAtOnce(), text.size()) << test;
        if (style.ellipsis && layout.Overflows()) {
            const TextLayout::AtOnceForTests atOnce;
            const TextLayout once(text, style, Vec2(width, top + left));
            ASSERT_EQ(layout.Size(), once.Size()) << test;
            for (std::size_t offset = 0; offset <= text.size(); ++offset)
                ASSERT_EQ(layout.CaretAt(offset), once.CaretAt(offset)) << test << " " << offset;
        }
        ASSERT_EQ(layout.Overflows(), style.ellipsis ? lastAlone.Overflows() : natural > left + 0.5f) << test;
        for (std::size_t offset = 0; offset < beginning.size(); ++offset)
            ASSERT_EQ(layout.CaretAt(offset), beginningAlone.CaretAt(offset)) << test << " " << offset;
        // Cut off with "…", a paragraph that begins where a line no longer fits does not show.
        if (style.ellipsis && left < lineHeight) {
            ASSERT_EQ(layout.Size().x, beginningAlone.Size().x) << test;
            ASSERT_NEAR(layout.Size().y, top, 0.01f) << test;
            ASSERT_EQ(layout.CaretAt(text.size()), beginningAlone.CaretAt(beginning.size())) << test;
            continue;
        }
        ASSERT_NEAR(layout.Size().x, std::max(beginningAlone.Size().x, lastAlone.Size().x), 0.01f) << test;
        ASSERT_NEAR(layout.Size().y, top + lastAlone.Size().y, 0.01f) << test;
        for (std::size_t offset = 0; offset <= last.size(); ++offset) {
            const Vec2 caret = layout.CaretAt(beginning.size() + 1 + offset);
            const Vec2 expected = lastAlone.CaretAt(offset) - Vec2(0, top);
            ASSERT_NEAR(caret.x, expected.x, 0.01f) << test << " " << offset;
            ASSERT_NEAR(caret.y, expected.y, 0.01f) << test << " " << offset;
        }
    }
    EXPECT_GT(joined, 4);
}

std::string Repeat(std::string_view unit, int times) {
    std::string repeated;
    for (; times > 0; --times) repeated += unit;
    return repeated;
}

TEST_F(Render, ALongTextWithTabsInSpansOfOtherFontsKeepsTheTabStopsOfItsBeginning) {
    // The shaper spaces a layout's tab stops by the spaces of the font that it begins in: a paragraph with tabs in a
    // span of another font, far into the text, or one in the text's own font after a beginning in a span; whole, and
    // cut off below a box that the text is taller than.
    struct Case {
        std::string open, close;
        bool fromTheStart;
    };
    const Case cases[] = {{"<size=8>", "</size>", false}, {"<size=30>", "</size>", true}};
    const TextAlign aligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    for (const Case& form : cases) {
        const std::string lamps = Repeat("find the lamp\n", 293);
        const std::string tabs = "find\n" + Repeat("a\tb\n", 40) + "end";
        const std::string text =
            form.fromTheStart ? form.open + lamps + form.close + tabs : lamps + form.open + tabs + form.close;
        const std::size_t length = RichText::Parse(text, true).plain.size();
        for (const TextAlign align : aligns) {
            const TextStyle style{.size = 16, .align = align};
            for (const float height : {0.0f, 6'000.0f, 1e7f}) {
                const TextLayout layout(text, style, Vec2(150, height));
                const TextLayout::AtOnceForTests atOnce;
                const TextLayout once(text, style, Vec2(150, height));
                const std::string name = Format("{} {} {}", form.open, static_cast<int>(align), height);
                ASSERT_EQ(layout.Size(), once.Size()) << name;
                for (std::size_t offset = 0; offset <= length; ++offset)
                    ASSERT_EQ(layout.CaretAt(offset), once.CaretAt(offset)) << name << " " << offset;
            }
        }
    }
}

TEST_F(Render, ALongTextCutOffBelowItsBoxLooksAsItDoesLaidOutAtOnce) {
    // Lines that show over several blocks, with and without "…"; and a text that begins with more than a block of
    // lines without a direction of their own, which take that of its first strong letter, right to left.
    const auto neutralFirst = [](std::size_t bytes) {
        std::string text;
        for (int line = 0; line < 360; ++line) text += Format("{} - {}\n", 10'000 + line, line);
        text += Repeat("שוק find\n", 5);
        while (text.size() < bytes) text += "find the lamp\n";
        return text;
    };
    struct Case {
        std::string name, text;
        Vec2 box;
    };
    const Case cases[] = {{"members", ObjectMembers(30'000), Vec2(150, 15'000)},
                          {"neutral first", neutralFirst(20'000), Vec2(200, 3'000)},
                          {"neutral first, long", neutralFirst(100'000), Vec2(200, 20'000)}};
    for (const Case& form : cases) {
        for (const bool ellipsis : {false, true}) {
            const TextStyle style{.size = 16, .ellipsis = ellipsis, .richText = false};
            const TextLayout layout(form.text, style, form.box);
            const TextLayout::AtOnceForTests atOnce;
            const TextLayout once(form.text, style, form.box);
            const std::string name = Format("{}, \"…\" {}", form.name, ellipsis);
            ASSERT_TRUE(once.Overflows()) << name;
            ASSERT_EQ(layout.Overflows(), once.Overflows()) << name;
            ASSERT_EQ(layout.Size(), once.Size()) << name;
            for (std::size_t offset = 0; offset <= form.text.size(); ++offset)
                ASSERT_EQ(layout.CaretAt(offset), once.CaretAt(offset)) << name << " " << offset;
        }
    }
}

TEST_F(Render, ALongRunOfLinesWithoutADirectionIsLaidOutInBlocksAsItIsAtOnce) {
    // Lines of numbers and punctuation take the direction of the paragraph before them, and before the first with a
    // direction, that of the text's first strong letter: here after a paragraph in Hebrew or Latin or none, and before
    // one in either or none. Long, in a box of no height limit and in a tall one, the shaper holds a few of them at a
    // time; shorter, they look as they do laid out at once, in each alignment, whole or cut off below the box.
    const auto numbers = [](std::size_t bytes) {
        std::string lines;
        for (int line = 0; lines.size() < bytes; ++line) lines += Format("  {}.5, ({} - {})%\n", line, line % 7, line);
        return lines;
    };
    const std::string hebrew = "שוק find\n";
    const std::string latin = "find שוק\n";
    const std::pair<std::string, std::string> around[] = {{"", hebrew},    {"", latin},    {"", ""},
                                                          {latin, ""},     {hebrew, ""},   {latin, hebrew},
                                                          {hebrew, latin}, {latin, latin}, {hebrew, hebrew}};
    for (const auto& [before, between] : around) {
        const std::string name = before + "|" + between;
        const std::string text = before + numbers(30'000) + between + numbers(30'000);
        for (const Vec2 box : {Vec2(150, 0), Vec2(150, 30'000)}) {
            const TextLayout layout(text, TextStyle{.size = 16, .richText = false}, box);
            EXPECT_LT(layout.ShapedAtOnce(), 8'192u) << name << " " << box.y;
        }
        const std::string shorter = before + numbers(5'000) + between + numbers(5'000);
        for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
            for (const Vec2 box : {Vec2(150, 0), Vec2(150, 6'000)}) {
                const TextStyle style{.size = 16, .align = align, .richText = false};
                const TextLayout layout(shorter, style, box);
                const TextLayout::AtOnceForTests atOnce;
                const TextLayout once(shorter, style, box);
                const std::string where = Format("{} {} {}", name, static_cast<int>(align), box.y);
                ASSERT_LT(layout.ShapedAtOnce(), 8'192u) << where;
                ASSERT_EQ(layout.Size(), once.Size()) << where;
                ASSERT_EQ(layout.Overflows(), once.Overflows()) << where;
                // Every few letters: each line holds more than that.
                for (std::size_t offset = 0; offset <= shorter.size(); offset += 7)
                    ASSERT_EQ(layout.CaretAt(offset), once.CaretAt(offset)) << where << " " << offset;
            }
        }
    }
}

TEST_F(Render, ALongRunOfLinesWithoutADirectionBeforeAParagraphThatCannotBeginABlockIsLaidOutInBlocksAsItIsAtOnce) {
    // After a line in Hebrew, lines of numbers take its direction, and would take that of a paragraph in Latin laid
    // out with them; nor can a block begin at that paragraph where it begins with a mark, which the shaper sets on a
    // dotted circle at the beginning of a text, or where the text has tabs and the paragraph is in another font than
    // the text's beginning, whose spaces set the tab stops. Long, in a box of no height limit, the shaper holds a few
    // of them at a time; shorter, they look as they do laid out at once, whole and cut off with "…" below a line of
    // the paragraphs that follow, each over a line long, before lines far longer than the box shows.
    const auto text = [](std::size_t bytes, const std::string& paragraph) {
        std::string text = "שלום";
        for (int line = 0; text.size() < bytes; ++line) text += Format("\n12:30 - {}", line);
        return text + "\n" + paragraph + Repeat("\nfind the lamp\tin the old market before the lights go out", 12);
    };
    const std::string paragraphs[] = {"\u0301abc def", "<b>abc\tdef</b>", "<size=20>abc</size>\tdef"};
    const TextAlign aligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    for (const std::string& paragraph : paragraphs) {
        for (const std::size_t bytes : {200'000u, 400'000u}) {
            const TextLayout layout(text(bytes, paragraph), TextStyle{.size = 16}, Vec2(300, 0));
            EXPECT_LT(layout.ShapedAtOnce(), 8'192u) << paragraph << " " << bytes;
        }
        const std::string shorter = text(6'000, paragraph);
        const RichText rich = RichText::Parse(shorter, true);
        for (const TextAlign align : aligns) {
            const TextStyle style{.size = 16, .align = align};
            std::optional<TextLayout> whole;
            {
                const TextLayout::AtOnceForTests atOnce;
                whole.emplace(shorter, style, Vec2(300, 0));
            }
            const float top = -whole->CaretAt(rich.plain.find("abc")).y - 10;
            for (int lines = -1; lines <= 8; ++lines) {
                const TextStyle cut{.size = 16, .align = align, .ellipsis = lines >= 0};
                const Vec2 box(300, lines >= 0 ? top + static_cast<float>(lines) * 20 + 3 : 0);
                const std::string shown = lines >= 0 ? shorter + Repeat("\nfind the lamp", 2'500) : shorter;
                const TextLayout layout(shown, cut, box);
                const TextLayout::AtOnceForTests atOnce;
                const TextLayout once(shown, cut, box);
                const std::string name = Format("{} {} {}", paragraph, static_cast<int>(align), lines);
                ASSERT_EQ(layout.Size(), once.Size()) << name;
                ASSERT_EQ(layout.Overflows(), once.Overflows()) << name;
                // A letter of each few lines of numbers, and each from the line before the paragraph on.
                const std::size_t from = rich.plain.rfind('\n', rich.plain.find("abc") - 2);
                for (std::size_t offset = 0; offset <= rich.plain.size(); offset += offset < from ? 61 : 1)
                    ASSERT_EQ(layout.CaretAt(offset), once.CaretAt(offset)) << name << " " << offset;
                // Taps along the line before the paragraph and the paragraph's.
                std::set<float> rows;
                for (std::size_t offset = from; offset < rich.plain.find("def") + 3; ++offset)
                    rows.insert(once.CaretAt(offset).y);
                for (const float y : rows)
                    for (float x = 0; x <= 300; x += 3)
                        ASSERT_EQ(layout.OffsetNear({x, y}), once.OffsetNear({x, y})) << name << " " << x << " " << y;
            }
        }
    }
}

TEST_F(Render, ALongTextCutOffWithEllipsisJustBelowATallLineEndsWhereOneLayoutEndsIt) {
    // The shaper carries the height of a paragraph's last line into the next paragraph, where it tells whether two more
    // lines fit below: a few short lines below a tall one, the first line of a paragraph that wraps is the last of it
    // that shows, cut off with "…". The lines above the tall one, as many in fewer bytes, make the reference a text
    // that the shaper lays out at once.
    const std::string tall = "<size=48>X</size>\n";
    const std::string lines = "find the lamp before the lights go out\n" + Repeat("find the lamp\n", 20) + "end";
    const std::string text = Repeat("x\n", 2'047) + tall + lines;
    const std::string once = Repeat("<size=160>x</size>\n", 204) + Repeat("x\n", 7) + tall + lines;
    const std::size_t from = RichText::Parse(text, true).plain.size() - lines.size();
    const std::size_t fromOnce = RichText::Parse(once, true).plain.size() - lines.size();
    const TextStyle style{.size = 16, .ellipsis = true};
    // Below the tall line's top, room for it and for 2 to 7 short lines.
    for (const float left : {100.0f, 130.0f, 150.0f, 170.0f, 200.0f}) {
        const Vec2 box(150, 2'047 * 20 + left);
        const TextLayout layout(text, style, box);
        const TextLayout reference(once, style, box);
        ASSERT_LT(reference.ShapedAtOnce(), 4'096u) << left;
        ASSERT_EQ(layout.Overflows(), reference.Overflows()) << left;
        ASSERT_EQ(layout.Size().y, reference.Size().y) << left;
        for (std::size_t offset = 0; offset <= lines.size(); ++offset)
            ASSERT_EQ(layout.CaretAt(from + offset), reference.CaretAt(fromOnce + offset)) << left << " " << offset;
    }
}

/// Whether a text cut off below its box shows each line of the whole text that begins inside the box, caret for caret,
/// and none after, and keeps the caret past them at the end of the last line that shows.
::testing::AssertionResult ShowsTheLinesOfTheWhole(const std::string& text, const TextStyle& style, Vec2 box) {
    const TextLayout cut(text, style, box);
    const TextLayout whole(text, style, Vec2(box.x, 0));
    if (!cut.Overflows()) return ::testing::AssertionFailure() << "fits";
    const float shown = cut.Size().y;
    if (shown < box.y - 0.01f || shown >= box.y + style.size * 1.5f)
        return ::testing::AssertionFailure() << "shows " << shown << " of " << box.y;
    bool hides = false;
    float lowest = 0;
    for (std::size_t offset = 0; offset <= text.size(); ++offset) {
        lowest = std::min(lowest, cut.CaretAt(offset).y);
        const Vec2 caret = whole.CaretAt(offset);
        if (caret.y <= -shown) {
            hides = true;
            if (cut.CaretAt(offset).y <= -shown) return ::testing::AssertionFailure() << "caret outside at " << offset;
        } else if (cut.CaretAt(offset) != caret) {
            return ::testing::AssertionFailure() << "caret at " << offset << " of " << text;
        }
    }
    if (!hides) return ::testing::AssertionFailure() << "hides nothing";
    // The last line that shows, halfway up which the lowest caret stands, begins inside the box.
    if (-2 * lowest - shown >= box.y + 0.01f)
        return ::testing::AssertionFailure() << "shows a line that begins at " << -2 * lowest - shown;
    return ::testing::AssertionSuccess();
}

TEST_F(Render, ATextCutOffBelowItsBoxShowsTheLinesOfTheWholeTextAndKeepsTheCaretInside) {
    // Words of every direction, with the neutrals, numbers, brackets and marks whose direction and breaks hang on the
    // letters after them; each fits a line of the narrowest box.
    const std::vector<std::string> words = {"find",  "lamp",   "market",   "Donau",  "السوق", "المصابيح", "قبل",
                                            "שוק",   "מנורה",  "古い市場", "明かり", "숨은",  "123",      "4.5",
                                            "٣٤",    "(",      ")",        "«",      "»",     "!",        ",",
                                            "-",     "%",      "e\u0301",  "١٢٣٤",   "(قبل)", "[lamp]",   "x²",
                                            "«שוק»", "\u200B", "\u200F",   "\u200E", "?",     "…"};
    Random random(31);
    const TextStyle style{.size = 14, .minSize = 14, .align = TextAlign::Left, .richText = false};
    for (int test = 0; test < 150; ++test) {
        std::string text;
        while (text.size() < 2'000) {
            text += words[static_cast<std::size_t>(random.Range(0, static_cast<int>(words.size())))];
            text += random.Value() < 0.04f ? "\n" : " ";
        }
        const Vec2 box(random.Range(200.0f, 500.0f), random.Range(60.0f, 200.0f));
        ASSERT_TRUE(ShowsTheLinesOfTheWhole(text, style, box)) << test;
    }
}

TEST_F(Render, ATextCutOffBelowItsBoxShowsTheLinesOfTheWholeTextWhateverFollowsTheCut) {
    // Paragraphs whose lines that show hang on what follows far past the box, and would look otherwise if it were
    // left out: a bracket closed past it around a letter of the paragraph's direction, an isolate closed past it,
    // terminators that a number past it ends, and white space set in the font of the letter after it (in a paragraph
    // with an isolate, which is compared with the whole).
    struct Case {
        const char* name;
        std::string first;
        std::vector<std::string> words;
        std::string opens;
        std::string closes;
    };
    const Case cases[] = {
        {"a bracket in a right-to-left paragraph", "שוק", {"find", "lamp", "market"}, " (", " שוק)"},
        {"a bracket in a left-to-right paragraph", "find", {"שוק", "מנורה", "עוד"}, " (", " lamp)"},
        {"an isolate", "שוק", {"find", "lamp", "market"}, " \u2066", "\u2069 lamp"},
        {"terminators", "שוק", {"שוק", "מנורה", "עוד"}, "", " " + Repeat("%\u05B0", 400) + "5 שוק"},
        {"white space", "السوق \u2067قبل\u2069", {"ابحث", "قبل", "في"}, "", std::string(1'500, ' ') + "-2 قبل"},
    };
    Random random(53);
    const TextAlign aligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    for (const Case& test : cases) {
        for (int round = 0; round < 18; ++round) {
            const auto words = [&](std::size_t bytes) {
                std::string some;
                while (some.size() < bytes)
                    some += " " +
                            test.words[static_cast<std::size_t>(random.Range(0, static_cast<int>(test.words.size())))];
                return some;
            };
            // What opens, somewhere about the bottom of the box, and what closes it, somewhere past it.
            const std::string text = test.first + words(static_cast<std::size_t>(random.Range(100, 1'200))) +
                                     test.opens + words(static_cast<std::size_t>(random.Range(0, 600))) + test.closes +
                                     words(4'000);
            const TextStyle style{.size = 16, .minSize = 16, .align = aligns[round % 3], .richText = false};
            const Vec2 box(random.Range(150.0f, 600.0f), random.Range(40.0f, 200.0f));
            ASSERT_TRUE(ShowsTheLinesOfTheWhole(text, style, box)) << test.name << " " << round;
        }
    }
}

TEST_F(Render, ATextCutOffBelowItsBoxShowsNoLineThatBeginsBelowIt) {
    // Laid out alone, a beginning of this text has its third line begin inside the box; in the whole text, whose
    // lines above it stand taller, that line begins below the box.
    const std::string text =
        "ـــ" + std::string(36, ' ') + "தமிழ் $20 『 ۱" + std::string(20, ' ') + "﴿" + std::string(16, ' ') +
        "ـــ বাংলা ﴿ हिन्दी தமிழ் ۱۲۳ ـــ हिन्दी বাংলা @ +5 €3 مُحَمَّد 123 ❨ 〈 （ +5 〉 „ 10/20 বাংলা ⁅ ١٢٫٥ ـــ { [ 』";
    const TextStyle style{.size = 16, .minSize = 16, .align = TextAlign::Right, .richText = false};
    EXPECT_TRUE(ShowsTheLinesOfTheWhole(text, style, Vec2(162.118f, 42.4606f)));
}

TEST_F(Render, ATextCutOffBelowItsBoxShowsTheLinesOfTheWholeTextWhereItsBeginningMisleads) {
    // A closing bracket right after a neutral and a nonspacing mark, which the direction rules pass over, so that the
    // bracket is closed only past the box; a paragraph separator that does not end the paragraph, after which the
    // levels hang on the letters far past it; and a text whose first beginning tried sets its lines higher than the
    // whole text does, so that the line after the first one it hides begins inside the box.
    struct Case {
        const char* name;
        std::string text;
        float size;
        TextAlign align;
        Vec2 box;
    };
    const Case cases[] = {
        {"a bracket after a mark",
         "שוק lamp [find שוק !\u0301] market" + Repeat(" שוק lamp market עוד", 60) + " ]" +
             Repeat(" find שוק lamp", 300),
         16, TextAlign::Right, Vec2(300, 60)},
        {"a paragraph separator", "\u0085\"" + Repeat(" שוק עוד !", 60) + Repeat(" lamp find", 400), 16,
         TextAlign::Right, Vec2(300, 60)},
        {"a paragraph separator before a letter", "\u0085\"שוק" + Repeat(" שוק עוד !", 60) + Repeat(" lamp find", 400),
         16, TextAlign::Right, Vec2(300, 60)},
        {"lines set higher",
         "fi מנורה 😀 😀\t)                                              「שוק قبل WAVE  😀\u3000מנורה\u200B『 the "
         "AV قبل +5 !\tதமிழ\u0BCD  WAVE\tAV हिन\u094Dदी  find\u00A0lamp\u00A0WAVE lamp\u3000WAVE\u3000السوق বা"
         "ংলা\tابحث\u200Bfind lamp market AV\u3000fi\u3000מנורה market\t«  lamp find\u00A0שוק WAVE\u200B»"
         "\u00A0…\u00A0old لا に  the\u200B123 » find 123 「 fi\u200B/ market\u3000« שוק\u00A0WAVE\u200B,\t     "
         "                  لا מנורה +5 ـــ\u3000מנורה\u3000מנורה\u200B。\tAV #7\toffice  מנורה  מנורה  fi"
         "\u200Bthe שוק  מנורה\u200B❤\uFE0F 1,000 لا WAVE\u3000لا\u200B! שוק السوق\tmarket office -2\u00A0["
         "\u200Bதமிழ\u0BCD\u200Bقبل\u00A0מנורה  السوق  » lamp « lamp market\u200Bמנורה #7 AV\u3000123 हिन"
         "\u094Dदी  lamp 』」?\t»\u00A0۱۲۳  السوق\tfi ) ١٢٣ —\u3000office\t+5 —  find find lamp\u00A0lamp the"
         "\u3000old 、\t( ابحث\u200Bthe the\u3000)\t١٢٣ מנורה office\u3000AV\tবাংলা\u200B[\t- 『\t😀 שוק  : ابحث "
         "market « fi\u200Bالسوق the\u00A0]\u3000WAVE AV\u3000«\tWAVE\u3000لا\u200B» find\u3000fi\u00A050%  ",
         21, TextAlign::Center, Vec2(443.7536f, 193.7396f)},
    };
    for (const Case& test : cases) {
        const TextStyle style{.size = test.size, .minSize = test.size, .align = test.align, .richText = false};
        EXPECT_TRUE(ShowsTheLinesOfTheWhole(test.text, style, test.box)) << test.name;
    }
}

TEST_F(Render, ATextCutOffBelowItsBoxSetsLinesWithoutADirectionAsTheWholeTextDoes) {
    // Paragraphs without a letter of a direction take, before the first that has one, the direction of the text's first
    // strong letter, here below the box; those after it take its paragraph's. Set right to left, the lines that show
    // stand at the other side of the box, as they do below a line with a mark of that direction. Cut off with "…", they
    // are compared with the text without its last lines, which the shaper lays out whole.
    struct Case {
        const char* name;
        std::string lines, first, mark;
    };
    const Case cases[] = {
        {"numbers before Hebrew", Repeat("  12.5,\n", 30), "שוק find\n", "\u200F\n"},
        {"digits and punctuation before Arabic", Repeat("10 - 20 (30%)\n", 16), "السوق 5\n", "\u200F\n"},
        {"numbers before Latin", Repeat("  12.5,\n", 30), "find שוק\n", "\u200E\n"}};
    const Vec2 box(200, 60);
    for (const Case& test : cases) {
        const std::string text = test.lines + test.first + Repeat("1, 2\n", 40);
        for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
            const TextStyle style{.size = 16, .minSize = 16, .align = align, .richText = false};
            const std::string name = Format("{} {}", test.name, static_cast<int>(align));
            EXPECT_TRUE(ShowsTheLinesOfTheWhole(text, style, box)) << name;
            // The two lines above the last that shows, and the mark's line, 20 units high at this size.
            const std::size_t above = 2 * test.lines.find('\n');
            const Vec2 markLine(0, 20);
            const TextLayout layout(text, style, box);
            const TextLayout marked(test.mark + text, style, Vec2(box.x, 0));
            for (std::size_t offset = 0; offset < above; ++offset)
                ASSERT_EQ(layout.CaretAt(offset), marked.CaretAt(test.mark.size() + offset) + markLine) << name;
            TextStyle ellipsis = style;
            ellipsis.ellipsis = true;
            const TextLayout cut(text, ellipsis, box);
            const TextLayout shorter(test.lines + test.first, ellipsis, box);
            EXPECT_TRUE(cut.Overflows()) << name;
            EXPECT_EQ(cut.Size(), shorter.Size()) << name;
            std::size_t alike = 0;
            while (alike < above && cut.CaretAt(alike) == shorter.CaretAt(alike)) ++alike;
            EXPECT_EQ(alike, above) << name;
        }
    }
}

TEST_F(Render, ATextCutOffWithEllipsisAtAParagraphOfTheOtherDirectionSetsTheLinesBeforeItAsTheWholeTextDoes) {
    // More than a block of lines without a direction after a paragraph of one direction, then a paragraph of the
    // other: the block that begins among the lines takes its direction from the paragraph before them, and the one
    // that begins at the other direction's paragraph, joined to it where the box's bottom falls just below that
    // paragraph's top, must not give the lines its own.
    const std::pair<std::string, std::string> cases[] = {{"שוק", "find the lamp"}, {"find", "שוק עוד מנורה"}};
    for (const auto& [first, later] : cases) {
        std::string text = first;
        for (int line = 0; line < 600; ++line) text += Format("\n12:30 - {}", line);
        const std::size_t other = text.size() + 1;
        text += "\n" + later;
        for (int line = 0; line < 50; ++line) text += Format("\n{}.", line);
        const TextStyle style{.size = 16, .ellipsis = true, .richText = false};
        const float top = [&] {
            const TextLayout::AtOnceForTests atOnce;
            return -TextLayout(text, style, Vec2(300, 0)).CaretAt(other).y;
        }();
        for (const float below : {15.0f, 30.0f, 45.0f}) {
            const Vec2 box(300, top + below);
            const TextLayout layout(text, style, box);
            const TextLayout::AtOnceForTests atOnce;
            const TextLayout once(text, style, box);
            const std::string name = Format("{} {}", first, below);
            ASSERT_TRUE(once.Overflows()) << name;
            ASSERT_EQ(layout.Size(), once.Size()) << name;
            for (std::size_t offset = 0; offset <= text.size(); ++offset)
                ASSERT_EQ(layout.CaretAt(offset), once.CaretAt(offset)) << name << " " << offset;
        }
    }
}

TEST_F(Render, NoLineShowsBelowTheLineCutOffWithEllipsis) {
    // The shaper cuts the third line off where two lines as tall as the second, which a larger word makes taller, do
    // not fit below it; the room left below that shorter line it would give the next paragraph, short or long.
    const std::string cut = "find the lamp\n<size=30>Lamp</size> " + Repeat("find the old lamp in the market ", 10);
    for (const std::string& rest :
         {std::string("\nmore words here\nand more"), "\n" + Repeat("more words here ", 400)}) {
        const std::string text = cut + rest;
        const TextStyle style{.size = 16, .minSize = 16, .ellipsis = true};
        for (const float height : {98.0f, 105.0f, 118.0f}) {
            const TextLayout layout(text, style, Vec2(300, height));
            const std::string name = Format("{} {}", rest.size(), height);
            EXPECT_TRUE(layout.Overflows()) << name;
            EXPECT_EQ(layout.LineStarts(), (std::vector<std::size_t>{0, 14, 44})) << name;
            EXPECT_FLOAT_EQ(layout.Size().y, 77.5f) << name;
        }
    }
}

/// How many glyphs and how many pictures a text draws.
std::pair<std::size_t, std::size_t> GlyphsAndPictures(const TextLayout& layout) {
    DrawList list;
    list.area = list.scissor = {Vec2(-1e6f), Vec2(1e6f)};
    layout.Draw(list, Vec2(0), Color::White());
    const std::shared_ptr<Texture> pictures = Sprite::Named("icon_inline_0").texture;
    std::pair<std::size_t, std::size_t> drawn;
    for (const DrawList::Batch& batch : list.Batches())
        (batch.material.texture == pictures ? drawn.second : drawn.first) += batch.shapes.size();
    return drawn;
}

TEST_F(Render, ALineCutOffWithEllipsisWhereAPictureBeginsWhatItHidesEndsInTheFontsEllipsis) {
    // Where the box cuts a line off at a picture, the "…" is the font's, inside the box, as where it cuts at a letter:
    // one line, and the last line of a wrapping box, short texts and long ones in blocks.
    const std::string wraps =
        "find the old lamp in the market and the lamp in the old market<sprite=0>and more words\n";
    const std::string lines = Repeat("find the old lamp in the market\n", 400);
    struct Case {
        const char* name;
        std::string text;
        bool wrap;
        /// The box's height, and the least of the widths tried, about which the picture is the first letter hidden.
        float height, narrowest;
    };
    const Case cases[] = {
        {"one line", "find the lamp<sprite=0>in the market", false, 30, 100},
        {"one long line", "find the lamp<sprite=0>in the market " + Repeat("find the old lamp in the market ", 400),
         false, 30, 100},
        {"a wrapping box", wraps, true, 45, 240},
        {"a wrapping box, long", lines + wraps + lines, true, 400 * 20 + 45, 240},
    };
    const std::pair<std::size_t, std::size_t> shown(4, 1);
    ASSERT_EQ(GlyphsAndPictures(TextLayout("lamp<sprite=0>", {}, Vec2(0))), shown);
    for (const Case& test : cases) {
        const std::size_t picture = RichText::Parse(test.text, true).plain.find("\uFFFC");
        const std::string before = test.text.substr(0, test.text.find("<sprite"));
        const TextStyle style{.size = 16, .minSize = 16, .wrap = test.wrap, .ellipsis = true};
        int cutAtThePicture = 0;
        for (float width = test.narrowest; width < test.narrowest + 40; width += 1.5f) {
            const TextLayout layout(test.text, style, Vec2(width, test.height));
            const std::string name = Format("{} {}", test.name, width);
            EXPECT_LE(layout.Size().x, width + 0.5f) << name;
            {
                const TextLayout::AtOnceForTests atOnce;
                const TextLayout once(test.text, style, Vec2(width, test.height));
                ASSERT_EQ(layout.Size(), once.Size()) << name;
                ASSERT_EQ(GlyphsAndPictures(layout), GlyphsAndPictures(once)) << name;
                for (std::size_t offset = picture - 40; offset < picture + 40; ++offset)
                    ASSERT_EQ(layout.CaretAt(offset), once.CaretAt(offset)) << name << " " << offset;
            }
            // The letter before the picture shows, and the picture does not.
            if (layout.CaretAt(picture - 1) == layout.CaretAt(picture) ||
                layout.CaretAt(picture + 3) != layout.CaretAt(picture))
                continue;
            ++cutAtThePicture;
            TextStyle whole = style;
            whole.ellipsis = false;
            const auto [glyphs, pictures] = GlyphsAndPictures(TextLayout(before, whole, Vec2(width, 0)));
            EXPECT_EQ(GlyphsAndPictures(layout), std::pair(glyphs + 1, pictures)) << name;
        }
        EXPECT_GT(cutAtThePicture, 2) << test.name;
    }
}

TEST_F(Render, ALineThatShowsAboveTheLastOfItsParagraphBreaksAsInTheWholeText) {
    // Before the line feed, the last word's space takes its width and cannot hang past the box as it would at the
    // text's end: in some of these widths that word fits on the line above only at the end.
    const std::string text = "find the old lamp \n" + Repeat("in the market ", 30);
    for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        const TextStyle style{.size = 16, .minSize = 16, .align = align, .richText = false};
        for (float width = 120; width < 150; width += 0.5f)
            ASSERT_TRUE(ShowsTheLinesOfTheWhole(text, style, Vec2(width, 10))) << width;
    }
}

TEST_F(Render, ATextCutOffBelowItsBoxIsAsWideAsALineThatShowsTooWideToMeasure) {
    // One letter with 8,000 vowel signs, which no line breaks inside, set so large that its line passes what the
    // shaper measures.
    const std::string text = "lamp <size=1000>क" + Repeat("ा", 8'000) + "</size>" + Repeat(" find the old lamp", 2'000);
    const TextStyle style{.size = 20, .minSize = 20, .align = TextAlign::Left};
    const TextLayout cut(text, style, Vec2(300, 100));
    const TextLayout whole(text, style, Vec2(300, 0));
    EXPECT_TRUE(cut.Overflows());
    EXPECT_GT(whole.Size().x, 2.2e6f);
    EXPECT_EQ(cut.Size().x, whole.Size().x);
}

TEST_F(Render, ATextCutOffBelowItsBoxIsNoWiderForALineTooWideToMeasureThatItHides) {
    // The letter with 8,000 vowel signs, too wide to measure, stands on a line below the box that the shaper sets.
    const std::string text = Repeat("find the old lamp ", 4) + "<size=1000>क" + Repeat("ा", 8'000) + "</size>" +
                             Repeat(" find the old lamp", 2'000);
    const TextStyle style{.size = 20, .minSize = 20, .align = TextAlign::Left};
    const TextLayout cut(text, style, Vec2(300, 60));
    EXPECT_TRUE(cut.Overflows());
    EXPECT_LE(cut.Size().x, 300 + 1);
}

/// Thai words, some of them run together, between spaces.
constexpr const char* kThaiWords = "ตลาด โคมไฟเก่า ที่ซ่อนอยู่ในบ้าน หนังสือภาษาไทย ";

TEST_F(Render, AParagraphCutOffBelowItsBoxIsReadOnlyAsFarAsTheBoxShows) {
    // The fourth to sixth hold separators that do not end a paragraph for the layout, the last three runs of letters
    // broken by a dictionary (see the tests below).
    const char* words[] = {"find the old lamp in the market ",
                           "ابحث عن المصابيح في السوق ",
                           "古い市場に隠れているものを、明かりが消える前にすべて見つけよう。",
                           "find the \u0085old lamp in the market ",
                           "ابحث عن lamp \x1c في السوق ",
                           "שוק 12 \x1d מנורה עוד \x1e",
                           kThaiWords,
                           "หาโคมไฟในตลาดเก่าlamp",
                           "ຕະຫລາດເກົ່າ ផ្សារចាស់ ဈေးဟောင်း "};
    const TextStyle style{.size = 36, .minSize = 14, .align = TextAlign::Left, .richText = false};
    for (const std::string unit : words) {
        const std::string paragraph = Repeat(unit, 1'000'000 / static_cast<int>(unit.size()));
        const TextLayout layout(paragraph, style, Vec2(600, 200));
        EXPECT_TRUE(layout.Overflows()) << unit;
        // Its directions and breaks are read, and it is shaped, only as far as the lines that show and a few after.
        EXPECT_LT(layout.AnalysedBytes(), 8'000u) << unit;
        EXPECT_LT(layout.ShapedBytes(), 16'000u) << unit;
        const TextLayout twice(paragraph + paragraph, style, Vec2(600, 200));
        EXPECT_EQ(twice.AnalysedBytes(), layout.AnalysedBytes()) << unit;
        EXPECT_EQ(twice.ShapedBytes(), layout.ShapedBytes()) << unit;
    }
}

TEST_F(Render, ATextOfMoreLinesThanTheShaperCanCountDownIsCutOffInsideItsBoxAndSaysSo) {
    // A million empty lines reach further down than the shaper's units count, around a word that does not show.
    const std::string lines(1'000'000, '\n');
    for (const std::string& text : {"find" + lines, lines + "find"}) {
        for (const bool ellipsis : {false, true}) {
            const TextLayout layout(text, TextStyle{.size = 16, .minSize = 16, .ellipsis = ellipsis}, Vec2(600, 200));
            EXPECT_TRUE(layout.Overflows()) << text.front() << ellipsis;
            EXPECT_GT(layout.Size().y, 0) << text.front() << ellipsis;
            EXPECT_LE(layout.Size().y, 200) << text.front() << ellipsis;
        }
    }
}

TEST_F(Render, AClusterOfAnyLengthSetsAsManyLettersAsAnyScriptJoinsAndKeepsTheWholeText) {
    // Marks of two, three and four bytes, and of each length in turn, on one letter; Hangul leading consonants, which
    // join one another; emoji joined by zero-width joiners. The shaper's cost grows with the square of the marks on one
    // letter, and a cluster is never broken. Past as many as a script stacks or joins, none shows, the line is as wide
    // as the cluster's first letters, and the carets are those of the text's bytes.
    const TextStyle style{.family = "Noto Sans", .size = 36, .minSize = 14, .ellipsis = true, .richText = false};
    const Vec2 box(1000, 700);
    struct Case {
        std::string letter, marks;
        int few;
        std::size_t shows, bytes[2];
    };
    const Case cases[] = {
        {"a", "\u0301", 30, 30, {100'000, 200'000}},
        {"\u0E01", "\u0E49", 30, 30, {100'000, 200'000}},
        {"a", "\U0001D167", 30, 30, {100'000, 200'000}},
        {"a", "\u0301\u0E49\U0001D167", 10, 30, {100'000, 200'000}},
        {"\u1100", "\u1100", 30, 30, {1'000'000, 2'000'000}},
        {"\U0001F468", "\u200D\U0001F468", 15, 0, {1'000'000, 2'000'000}},
    };
    for (const Case& test : cases) {
        std::string stacked = test.letter;
        for (int time = 0; time < test.few; ++time) stacked += test.marks;
        const TextLayout bounded(stacked + " find", style, box);
        ASSERT_GT(GlyphsDrawn(bounded), test.shows) << test.marks;
        for (const std::size_t bytes : test.bytes) {
            std::string text = stacked;
            while (text.size() < bytes) text += test.marks;
            const std::size_t run = text.size();
            text += " find";
            const TextLayout layout(text, style, box);
            EXPECT_LE(GlyphsDrawn(layout), GlyphsDrawn(bounded)) << test.marks << bytes;
            EXPECT_EQ(layout.Size(), bounded.Size()) << test.marks << bytes;
            EXPECT_EQ(layout.Overflows(), bounded.Overflows()) << test.marks << bytes;
            EXPECT_TRUE(layout.IsFor(text, style, box)) << test.marks << bytes;
            const std::size_t more = run - stacked.size();
            for (std::size_t offset = run; offset <= text.size(); ++offset)
                EXPECT_EQ(layout.CaretAt(offset), bounded.CaretAt(offset - more))
                    << test.marks << bytes << " " << offset;
            EXPECT_EQ(layout.OffsetNear(layout.CaretAt(text.size())), text.size()) << test.marks << bytes;
        }
    }
}

/// Expects a layout of the text to look and answer as the whole text laid out at once: its size, overflow, lines and
/// glyphs, the caret at every byte and the byte at taps over its box. Gives what the whole text cost the shaper.
void ExpectAsTheWholeText(const TextLayout& layout, const std::string& text, const TextStyle& style, Vec2 box,
                          const char* name, std::size_t& wholeBytes) {
    const TextLayout::AtOnceForTests atOnce;
    const TextLayout whole(text, style, box);
    wholeBytes = whole.ShapedBytes();
    EXPECT_EQ(layout.Overflows(), whole.Overflows()) << name;
    EXPECT_EQ(layout.Size(), whole.Size()) << name;
    EXPECT_EQ(layout.LineStarts(), whole.LineStarts()) << name;
    EXPECT_EQ(GlyphsDrawn(layout), GlyphsDrawn(whole)) << name;
    for (std::size_t offset = 0; offset <= text.size(); ++offset)
        ASSERT_EQ(layout.CaretAt(offset), whole.CaretAt(offset)) << name << " " << offset;
    for (float x = -10; x < box.x + 10; x += 5)
        for (float y = -2; y > -200; y -= 8)
            ASSERT_EQ(layout.OffsetNear({x, y}), whole.OffsetNear({x, y})) << name << " " << x << " " << y;
}

TEST_F(Render, TheLettersOfALongClusterThatShowNothingRaiseItsLineAsInTheWhole) {
    // Past its first letters a long cluster is set as characters that show nothing, each of a kind by its size; the
    // fonts that they are set in raise the line, so one of another kind near the cluster's end, here an accent on
    // joined emoji, sets the line's height, and with it the size that fits and whether the text overflows.
    // The same where words follow the cluster on its line, the accent near its end or amid it, and where a larger size
    // begins and ends amid the letters that show nothing.
    const auto joined = [](const char* before, int accent, const char* after) {
        std::string text = before + std::string("\U0001F468");
        for (int joined = 0; joined < 1'500; ++joined)
            text += joined == accent ? "\u0301\u200D\U0001F468" : "\u200D\U0001F468";
        return text + after;
    };
    const std::string texts[] = {joined("", 1'495, "\nx"), joined("find ", 1'495, " the lamp\nx"),
                                 joined("find ", 700, " the lamp\nx"),
                                 "find a" + Repeat("\u0301", 1'000) + "<size=90>" + Repeat("\u0301", 1'000) +
                                     "</size>" + Repeat("\u0301", 1'000) + " the lamp\nx"};
    const TextStyle title{.size = 48, .minSize = 24, .wrap = false};
    const std::pair<TextStyle, Vec2> styles[] = {
        {{.size = 36}, {900, 0}}, {{.size = 36}, {900, 89.8f}}, {title, {900, 89.8f}}};
    for (const std::string& text : texts) {
        for (const auto& [style, box] : styles) {
            const TextLayout layout(text, style, box);
            const TextLayout::AtOnceForTests atOnce;
            const TextLayout whole(text, style, box);
            EXPECT_EQ(layout.Size(), whole.Size()) << text.substr(0, 5) << " " << box.y;
            EXPECT_EQ(layout.Overflows(), whole.Overflows()) << text.substr(0, 5) << " " << box.y;
            for (const std::size_t offset : {text.size() - 6, text.size()})
                EXPECT_EQ(layout.CaretAt(offset), whole.CaretAt(offset)) << text.substr(0, 5) << " " << box.y;
        }
    }
    // So do those of a cluster whose end is set in a span of a larger size, which is laid out whole.
    TextStyle rich = FieldStyle(TextAlign::Left);
    rich.richText = true;
    const std::string marks = Repeat("\u0301", 2'000);
    const std::string spanned = "find a" + marks + "<size=60>" + marks + "</size>\nx";
    {
        const TextLayout layout(spanned, rich, {1000, 700});
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout whole(spanned, rich, {1000, 700});
        EXPECT_EQ(layout.Size(), whole.Size());
        EXPECT_EQ(layout.Overflows(), whole.Overflows());
    }
    // Right to left, the empty line after a final line break stands on the other side of the block that a cluster
    // ends, so such a paragraph ends no block there.
    const TextStyle field = FieldStyle(TextAlign::Right);
    const std::string rightToLeft = "\u05E9\u05D5\u05E7 \u05E9" + Repeat("\u05B8", 3'000) + "\n";
    const TextLayout layout(rightToLeft, field, {1000, 700});
    const TextLayout::AtOnceForTests atOnce;
    const TextLayout whole(rightToLeft, field, {1000, 700});
    EXPECT_EQ(layout.Size(), whole.Size());
    EXPECT_EQ(layout.CaretAt(rightToLeft.size()), whole.CaretAt(rightToLeft.size()));
}

TEST_F(Render, ALongClusterThatEndsItsParagraphIsShapedOnlyAsFarAsItsFirstLettersAndShowsAsTheWhole) {
    // Past its first letters a cluster shows nothing and takes no width, however long: leading consonants, marks on a
    // letter, joined emoji and tags, alone, after words, before more lines and right to left, in the remote-values
    // field, a title that does not wrap, a wrapping box without a height and one too narrow for the cluster. Each is
    // set as the whole text laid out at once, and what the shaper is handed does not grow with the cluster.
    const TextStyle field = FieldStyle(TextAlign::Left);
    const TextStyle rightToLeft = FieldStyle(TextAlign::Right);
    const TextStyle title{.size = 48, .minSize = 24, .wrap = false};
    struct Case {
        const char* name;
        TextStyle style;
        Vec2 box;
        std::string before;
        std::string unit;
        std::string after;
    };
    const Case cases[] = {
        {"field, leading consonants", field, {1000, 700}, "", "\u1100", ""},
        {"field, marks after words", field, {1000, 700}, "find the old lamp a", "\u0301", ""},
        {"field, right to left, a line after",
         rightToLeft,
         {1000, 700},
         "\u05E9\u05D5\u05E7 \u05E9",
         "\u05B8",
         "\n\u05E9\u05D5\u05E7"},
        // A line of no direction of its own after the cluster takes that of the paragraph before it, or where a
        // paragraph of the other direction follows, that of the text's first.
        {"field, right to left, a line of no direction after",
         rightToLeft,
         {1000, 700},
         "\u05E9\u05D5\u05E7 \u05E9",
         "\u05B8",
         "\n123 !"},
        {"field, marks, a line of no direction, then right to left",
         field,
         {1000, 700},
         "find a",
         "\u0301",
         "\n123 !\n\u05E9\u05D5\u05E7"},
        {"field, ends in a line break", field, {1000, 700}, "find a", "\u0301", "\n"},
        {"field, too narrow", field, {60, 200}, "find a", "\u0301", "\nthe lamp"},
        {"title, leading consonants", title, {900, 100}, "", "\u1100", ""},
        {"title, marks, lines after", title, {900, 100}, "find the lamp a", "\u0301", "\nin the\nmarket"},
        {"wrapping, no height, joined emoji", {.size = 36}, {900, 0}, "find\n", "\U0001F468\u200D", "\nthe old lamp"},
        {"wrapping, no height, tags", {.size = 36}, {900, 0}, "\U0001F3F4", "\U000E0061", "\n"}};
    for (const Case& test : cases) {
        const auto text = [&](std::size_t bytes) {
            std::string cluster = test.before;
            while (cluster.size() < bytes) cluster += test.unit;
            return cluster + test.after;
        };
        // A few kilobytes, more than a block of the text holds, against the whole text laid out at once.
        const std::string few = text(8'000);
        const TextLayout layout(few, test.style, test.box);
        std::size_t whole = 0;
        ExpectAsTheWholeText(layout, few, test.style, test.box, test.name, whole);
        ASSERT_LT(layout.ShapedBytes(), whole / 4) << test.name;
        std::size_t bound = 0;
        for (const std::size_t bytes : {1'000'000, 2'000'000}) {
            const std::string name = Format("{} {}", test.name, bytes);
            const std::string lengthy = text(bytes);
            const TextLayout longer(lengthy, test.style, test.box);
            // A long line that does not wrap is first tried on a block's bytes for a width too wide to measure.
            EXPECT_LT(longer.ShapedBytes(), 4'000u + (test.style.wrap ? 0 : 4'096u)) << name;
            if (bound > 0) EXPECT_EQ(longer.ShapedBytes(), bound) << name;
            bound = longer.ShapedBytes();
            EXPECT_EQ(longer.Overflows(), layout.Overflows()) << name;
            EXPECT_EQ(longer.Size(), layout.Size()) << name;
            if (!layout.Overflows()) EXPECT_LE(longer.Size().x, test.box.x + 0.5f) << name;
            EXPECT_EQ(GlyphsDrawn(longer), GlyphsDrawn(layout)) << name;
            // What comes after the cluster stands as far on.
            const std::size_t further = lengthy.size() - few.size();
            const std::size_t end = few.size() - test.after.size();
            ASSERT_EQ(longer.LineStarts().size(), layout.LineStarts().size()) << name;
            for (std::size_t line = 0; line < layout.LineStarts().size(); ++line) {
                const std::size_t start = layout.LineStarts()[line];
                EXPECT_EQ(longer.LineStarts()[line], start >= end ? start + further : start) << name << " " << line;
            }
            for (std::size_t offset = 0; offset <= few.size(); ++offset)
                if (offset < test.before.size() + 128 || offset >= end)
                    ASSERT_EQ(longer.CaretAt(offset < end ? offset : offset + further), layout.CaretAt(offset))
                        << name << " " << offset;
        }
    }
}

TEST_F(Render, LongClustersAmongTheWordsOfTheirParagraphAreShapedOnlyAsFarAsTheirEndsAndShowAsTheWhole) {
    // Long clusters after words on their lines, before a final line break right to left, and in a box of fixed height
    // with "…" where the block after a shortened paragraph is laid out with it: each is set as the whole text laid out
    // at once, and what the shaper is handed does not grow with the clusters.
    TextStyle fixed = FieldStyle(TextAlign::Left);
    fixed.minSize = 0;
    struct Case {
        const char* name;
        TextStyle style;
        Vec2 box;
        /// Each cluster follows the word, and the text ends with `after`.
        std::string word;
        std::string unit;
        int clusters;
        std::string after;
    };
    const Case cases[] = {
        {"field, marks after words", FieldStyle(TextAlign::Left), {1000, 700}, " find a", "\u0301", 25, " end"},
        {"title, marks after words",
         {.size = 48, .minSize = 24, .wrap = false},
         {900, 100},
         " find a",
         "\u0301",
         25,
         ""},
        {"field centred, leading consonants",
         FieldStyle(TextAlign::Center),
         {1000, 700},
         " lamp ",
         "\u1100",
         10,
         " end\nmarket"},
        {"field, right to left, a final line break",
         FieldStyle(TextAlign::Right),
         {1000, 700},
         "\u05E9\u05D5\u05E7 \u05E9",
         "\u05B8",
         1,
         "\n"},
        {"wrapping, no height, joined emoji",
         {.size = 36},
         {900, 0},
         "find\n\U0001F468",
         "\u200D\U0001F468",
         4,
         "\nthe old lamp"},
        {"narrow, tags", {.size = 30}, {120, 0}, " flag \U0001F3F4", "\U000E0061", 6, " end"},
        {"fixed height, a paragraph after", fixed, {300, 60}, "find a", "\u0301", 1, "\nthe lamp\nmore"},
        {"fixed height, words after", fixed, {300, 60}, "find a", "\u0301", 3, " the lamp\nmore"}};
    for (const Case& test : cases) {
        // The text with clusters of that many letters, and where each cluster begins and ends.
        const auto text = [&](std::size_t letters, std::vector<std::pair<std::size_t, std::size_t>>& clusters) {
            std::string all;
            for (int cluster = 0; cluster < test.clusters; ++cluster) {
                all += test.word;
                clusters.emplace_back(all.size(), 0);
                all += Repeat(test.unit, static_cast<int>(letters));
                clusters.back().second = all.size();
            }
            return all + test.after;
        };
        std::vector<std::pair<std::size_t, std::size_t>> short_;
        // A few hundred bytes a cluster, and more than a block of the text holds.
        const std::string few = text(
            std::max<std::size_t>(600, 6'000 / static_cast<std::size_t>(test.clusters)) / test.unit.size(), short_);
        const TextLayout layout(few, test.style, test.box);
        std::size_t whole = 0;
        ExpectAsTheWholeText(layout, few, test.style, test.box, test.name, whole);
        ASSERT_LT(layout.ShapedBytes(), whole) << test.name;
        for (const std::size_t bytes : {1'000'000, 2'000'000}) {
            const std::string name = Format("{} {}", test.name, bytes);
            std::vector<std::pair<std::size_t, std::size_t>> long_;
            const std::string lengthy = text(bytes / static_cast<std::size_t>(test.clusters) / test.unit.size(), long_);
            const TextLayout longer(lengthy, test.style, test.box);
            EXPECT_LT(longer.ShapedBytes(), 12'000u) << name;
            EXPECT_EQ(longer.Overflows(), layout.Overflows()) << name;
            EXPECT_EQ(longer.Size(), layout.Size()) << name;
            EXPECT_EQ(GlyphsDrawn(longer), GlyphsDrawn(layout)) << name;
            // The bytes near the ends of each cluster and those between stand as far on as the clusters grew.
            const auto further = [&](std::size_t offset) -> std::optional<std::size_t> {
                std::size_t grown = 0;
                for (std::size_t cluster = 0; cluster < short_.size(); ++cluster) {
                    const auto [begin, end] = short_[cluster];
                    if (offset < begin) break;
                    if (offset < begin + 128) return long_[cluster].first + offset - begin;
                    if (offset < end && end - offset > 128) return std::nullopt;
                    grown = long_[cluster].second - end;
                    if (offset < end) return grown + offset;
                }
                return grown + offset;
            };
            ASSERT_EQ(longer.LineStarts().size(), layout.LineStarts().size()) << name;
            for (std::size_t line = 0; line < layout.LineStarts().size(); ++line)
                EXPECT_EQ(longer.LineStarts()[line], further(layout.LineStarts()[line])) << name << " " << line;
            for (std::size_t offset = 0; offset <= few.size(); ++offset)
                if (const std::optional<std::size_t> at = further(offset))
                    ASSERT_EQ(longer.CaretAt(*at), layout.CaretAt(offset)) << name << " " << offset;
        }
    }
}

TEST_F(Render, LettersThatMayJoinAClusterButEachBeginOneAllShow) {
    // Long runs of syllables, of Hangul letters that make a syllable each (a final consonant, then a leading one,
    // begins the next) and of flags: each cluster is short, so every one shows, as wide as the one alone times the run.
    const TextStyle style{.family = "Noto Sans", .size = 20, .wrap = false, .richText = false};
    const std::string units[] = {"\uD55C", "\u1100\u1161\u11A8", "\U0001F1FA\U0001F1F8", "\U0001F44B\U0001F3FD"};
    for (const std::string& unit : units) {
        std::string text;
        for (int time = 0; time < 100; ++time) text += unit;
        const TextLayout one(unit, style, Vec2(0));
        const TextLayout layout(text, style, Vec2(0));
        EXPECT_NEAR(layout.Size().x, 100 * one.Size().x, 1) << unit;
        EXPECT_EQ(GlyphsDrawn(layout), 100 * GlyphsDrawn(one)) << unit;
    }
}

TEST_F(Render, ALongTextOfLinesThatDoNotWrapIsShapedOnlyAsFarAsTheLinesThatShowInItsBox) {
    // Lines that do not wrap, in a box of limited height, with a line wider than the box just below it and more far
    // on. At the least size most lie wholly below the box: the text is over it at every size and set at that size,
    // and the lines below it neither show nor widen it, however many follow. Those that show stand where the whole
    // text sets them.
    const std::string wide = Repeat("find the old lamp ", 10) + "\n";
    const auto text = [&](int bytes) {
        const std::string lines = Repeat("find the old lamp in the market\n", 12) + wide;
        return Repeat(lines, bytes / static_cast<int>(lines.size()));
    };
    const Vec2 box(600, 200);
    for (const bool ellipsis : {false, true}) {
        for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
            const TextStyle style{
                .size = 36, .minSize = 14, .align = align, .wrap = false, .ellipsis = ellipsis, .richText = false};
            const std::string name = Format("\"…\" {} {}", ellipsis, static_cast<int>(align));
            const TextLayout layout(text(1'000'000), style, box);
            EXPECT_TRUE(layout.Overflows()) << name;
            EXPECT_LT(layout.ShapedBytes(), 4'000u) << name;
            EXPECT_LE(layout.Size().x, box.x) << name;
            EXPECT_EQ(TextLayout(text(2'000'000), style, box).ShapedBytes(), layout.ShapedBytes()) << name;

            const std::string some = text(40'000);
            const TextLayout cut(some, style, box);
            TextStyle least = style;
            least.size = style.minSize;
            const TextLayout whole(some, least, Vec2(box.x, 0));
            const std::vector<std::size_t>& shown = cut.LineStarts();
            const std::vector<std::size_t>& all = whole.LineStarts();
            ASSERT_EQ(shown.size(), 12u) << name;
            ASSERT_TRUE(std::equal(shown.begin(), shown.end(), all.begin())) << name;
            EXPECT_FLOAT_EQ(cut.Size().y, 12 * least.size * 1.25f) << name;
            for (std::size_t offset = 0; offset < all[shown.size()]; ++offset)
                ASSERT_EQ(cut.CaretAt(offset), whole.CaretAt(offset)) << name << " " << offset;
            // A caret past the lines that show stands on the last of them.
            EXPECT_EQ(cut.CaretAt(some.size()).y, cut.CaretAt(all[shown.size()] - 1).y) << name;
        }
    }
    // Cut off with "…" at the box's side, a line is only as tall as what shows of it: a taller word past the side lets
    // more lines show than the lines would whole.
    const std::string tall = Repeat(Repeat("find the old lamp ", 5) + "<size=48>lamp</size>\n", 2'000);
    const TextStyle style{.size = 16, .minSize = 16, .wrap = false, .ellipsis = true};
    const TextLayout cut(tall, style, box);
    const TextLayout whole(tall.substr(0, 40'000), style, Vec2(box.x, 0));
    EXPECT_TRUE(cut.Overflows());
    EXPECT_LT(cut.ShapedBytes(), 8'000u);
    ASSERT_EQ(cut.LineStarts().size(), 10u);
    ASSERT_TRUE(std::equal(cut.LineStarts().begin(), cut.LineStarts().end(), whole.LineStarts().begin()));
    for (std::size_t offset = 0; offset < whole.LineStarts()[10]; ++offset)
        ASSERT_EQ(cut.CaretAt(offset), whole.CaretAt(offset)) << offset;
    // Right-to-left lines, set flush right among themselves in a text aligned left, line up on the widest that shows,
    // inside the box, not on a wider one below it.
    const std::string hebrew = Repeat(Repeat("שוק מנורה עוד\n", 12) + Repeat("שוק מנורה עוד ", 10) + "\n", 200);
    const TextLayout rightToLeft(
        hebrew, TextStyle{.size = 16, .minSize = 16, .align = TextAlign::Left, .wrap = false, .richText = false}, box);
    EXPECT_TRUE(rightToLeft.Overflows());
    EXPECT_LE(rightToLeft.Size().x, box.x);
    ASSERT_LT(rightToLeft.LineStarts().size(), 12u);
    for (std::size_t offset = 0; offset < rightToLeft.LineStarts().back(); ++offset)
        ASSERT_TRUE((Rect{{0, -box.y}, {box.x, 0}}.Contains(rightToLeft.CaretAt(offset)))) << offset;
}

TEST_F(Render, AHundredThousandParagraphsOfLongRunsOfTabsLayOutAsTheFewThatTheBoxShows) {
    // Each paragraph a word, a run of tabs too long to hand the shaper whole and a letter, right to left, by each break
    // that ends a paragraph or a line: the box shows the first few dozen of them, whose runs are rewritten in the order
    // of the text, each from where the last stands. However many follow, the layout is that of 1,500 of them.
    const std::string paragraph = "\u05E9\u05D5\u05E7 " + std::string(300, '\t') + "\u05D0";
    const auto text = [&](const std::string& separator, int paragraphs) {
        std::string text = paragraph;
        text.reserve(static_cast<std::size_t>(paragraphs) * (paragraph.size() + separator.size()));
        for (int more = 1; more < paragraphs; ++more) text.append(separator).append(paragraph);
        return text;
    };
    const TextStyle title{.size = 48, .minSize = 24, .wrap = false, .richText = false};
    TextStyle titleCutOff = title;
    titleCutOff.ellipsis = true;
    TextStyle field = FieldStyle(TextAlign::Left);
    field.wrap = false;
    TextStyle fieldNotCut = field;
    fieldNotCut.ellipsis = false;
    TextStyle label{.size = 19, .align = TextAlign::Right, .richText = false};
    struct Case {
        const char* name;
        const char* separator;
        TextStyle style;
        Vec2 box;
    };
    const Case cases[] = {
        {"line feeds", "\n", fieldNotCut, {1000, 700}},  {"U+2029, \"…\"", "\u2029", field, {1000, 700}},
        {"U+2029", "\u2029", fieldNotCut, {1000, 700}},  {"CR LF, a title", "\r\n", title, {900, 100}},
        {"U+2028", "\u2028", fieldNotCut, {1000, 700}},  {"U+2029, a title, \"…\"", "\u2029", titleCutOff, {900, 100}},
        {"U+2029, a label", "\u2029", label, {300, 300}}};
    for (const auto& [name, separator, style, box] : cases) {
        const TextLayout shown(text(separator, 1'500), style, box);
        const TextLayout layout(text(separator, 100'000), style, box);
        EXPECT_TRUE(layout.Overflows()) << name;
        EXPECT_EQ(layout.Size(), shown.Size()) << name;
        EXPECT_EQ(layout.ShapedBytes(), shown.ShapedBytes()) << name;
        ASSERT_EQ(layout.LineStarts(), shown.LineStarts()) << name;
        for (std::size_t offset = 0; offset <= shown.LineStarts().back() + 2 * paragraph.size(); ++offset)
            ASSERT_EQ(layout.CaretAt(offset), shown.CaretAt(offset)) << name << " " << offset;
    }
}

TEST_F(Render, EmptyLinesCutOffWithEllipsisAreShapedOnlyAsFarAsTheBoxShows) {
    // Empty lines past the box, then a word or the text's end: the lines that show are those of a text with a few
    // empty lines before that word, laid out whole, however many follow, at the size that it shrinks to.
    const std::pair<std::string, std::string> cases[] = {
        {"", "find"}, {"", "שוק"}, {"find the old lamp\n", "שוק"},           {"שוק עוד\n", "lamp"},
        {"find", ""}, {"שוק", ""}, {"find\n\nthe old lamp\n\n\nשוק עוד", ""}};
    for (const auto& [first, word] : cases) {
        for (const auto& [size, least, align] :
             {std::tuple(16.0f, 16.0f, TextAlign::Left), std::tuple(16.0f, 16.0f, TextAlign::Center),
              std::tuple(16.0f, 16.0f, TextAlign::Right), std::tuple(36.0f, 14.0f, TextAlign::Center)}) {
            const TextStyle style{.size = size, .minSize = least, .align = align, .ellipsis = true, .richText = false};
            const std::string name = Format("{}{} {} {}", first, word, size, static_cast<int>(align));
            const TextLayout few(first + std::string(30, '\n') + word, style, Vec2(600, 200));
            const TextLayout layout(first + std::string(1'000'000, '\n') + word, style, Vec2(600, 200));
            const TextLayout twice(first + std::string(2'000'000, '\n') + word, style, Vec2(600, 200));
            ASSERT_TRUE(few.Overflows()) << name;
            EXPECT_TRUE(layout.Overflows()) << name;
            EXPECT_LT(layout.ShapedBytes(), 2'000u) << name;
            EXPECT_EQ(twice.ShapedBytes(), layout.ShapedBytes()) << name;
            EXPECT_EQ(layout.Size(), few.Size()) << name;
            EXPECT_EQ(layout.LineStarts(), few.LineStarts()) << name;
            for (std::size_t offset = 0; offset <= first.size() + 30; ++offset)
                ASSERT_EQ(layout.CaretAt(offset), few.CaretAt(offset)) << name << " " << offset;
        }
    }
}

TEST_F(Render, EmptyLinesThatFitBelowATallLineShowWhereTheShaperStopsBeforeThem) {
    // Below a line as tall as the room left, the shaper stops before the empty lines that follow, though they fit: a
    // text of many short lines, that tall line and a few line breaks says that it overflows exactly where, laid out
    // whole, it is taller than its box, and otherwise shows every line.
    const TextStyle style{.size = 16, .minSize = 16, .ellipsis = true};
    for (int lines = 90; lines <= 110; ++lines) {
        for (int breaks = 4; breaks <= 8; ++breaks) {
            const std::string text = Repeat("<size=1>" + std::string(13, 'a') + "</size>\n", lines) +
                                     "<size=120>XXX</size>" + std::string(static_cast<std::size_t>(breaks), '\n');
            const TextLayout layout(text, style, Vec2(600, 400));
            const TextLayout whole(text, style, Vec2(600, 0));
            const std::string name = Format("{} {}", lines, breaks);
            ASSERT_EQ(layout.Overflows(), whole.Size().y > 400.5f) << name;
            if (!layout.Overflows()) EXPECT_EQ(layout.LineStarts(), whole.LineStarts()) << name;
        }
    }
}

/// Whether a text cut off with "…" sets each line above its last as the whole text does, caret for caret. Cut off
/// so, its lines are no wider than the box, where they may otherwise pass it by half a unit.
::testing::AssertionResult SetsTheLinesAboveTheEllipsisAsTheWhole(const std::string& text, const TextStyle& style,
                                                                  Vec2 box) {
    const TextLayout cut(text, style, box);
    TextStyle plain = style;
    plain.ellipsis = false;
    const TextLayout whole(text, plain, Vec2(box.x - 0.5f, 0));
    if (!cut.Overflows()) return ::testing::AssertionFailure() << "fits";
    float lowest = 0;
    for (std::size_t offset = 0; offset <= text.size(); ++offset) lowest = std::min(lowest, cut.CaretAt(offset).y);
    std::size_t above = 0;
    for (std::size_t offset = 0; offset <= text.size(); ++offset) {
        const Vec2 caret = cut.CaretAt(offset);
        if (caret.y <= lowest + 0.5f) continue;
        ++above;
        if (caret != whole.CaretAt(offset)) return ::testing::AssertionFailure() << "caret at " << offset;
    }
    if (above == 0) return ::testing::AssertionFailure() << "one line";
    return ::testing::AssertionSuccess();
}

TEST_F(Render, AParagraphOfNumbersWhoseOnlyLetterIsItsLastWordIsShapedOnlyAsFarAsTheBoxShows) {
    // Its beginning holds no strong letter: the whole text sets it in the direction of that word, which the paragraph
    // before it, or the text's context, gives its beginning anyway or not. It may begin with a mark, or in a text with
    // tabs in another font than the text begins in, which no block can begin with. The box's bottom falls a few lines
    // below its top, or just below it, where a block that begins there would otherwise be laid out with the one before
    // it.
    struct Case {
        std::string before, first, last;
    };
    const Case cases[] = {{"", "", " find"},
                          {"שוק\n", "", " שוק"},
                          {"find\n", "", ""},
                          {"find\n", "", " שוק"},
                          {"שוק\n", "", " find"},
                          {"", "", " שוק"},
                          {"find\n", "\u0301", " שוק"},
                          {"שוק\n", "\u0301", " find"},
                          {"find\tlamp\n", "<b>", " שוק</b>"},
                          {"שוק\tמנורה\n", "<size=30>", " find</size>"}};
    const TextStyle style{.size = 36, .minSize = 14, .align = TextAlign::Left};
    for (const auto& [before, first, last] : cases) {
        const auto text = [&](std::size_t bytes) {
            std::string numbers = before + first;
            while (numbers.size() < bytes) numbers += "12.5, ";
            return numbers + last;
        };
        const std::string name = before + "|" + first + "|" + last;
        for (const bool ellipsis : {false, true}) {
            TextStyle cut = style;
            cut.ellipsis = ellipsis;
            const TextLayout layout(text(1'000'000), cut, Vec2(600, 200));
            EXPECT_TRUE(layout.Overflows()) << name;
            EXPECT_LT(layout.ShapedBytes(), 16'000u) << name << " " << ellipsis;
            const TextLayout twice(text(2'000'000), cut, Vec2(600, 200));
            EXPECT_EQ(twice.ShapedBytes(), layout.ShapedBytes()) << name << " " << ellipsis;
        }
        // Where the box's bottom falls a line or two below the paragraph's top, it goes on from the line before it,
        // in a block of its own too.
        const std::string longer = text(1'000'000);
        for (const auto& [style, height] : {std::pair(TextStyle{.size = 16, .minSize = 16, .ellipsis = true}, 50.0f),
                                            std::pair(TextStyle{.size = 16, .minSize = 16, .ellipsis = true}, 70.0f),
                                            std::pair(TextStyle{.size = 36, .minSize = 14, .ellipsis = true}, 60.0f)}) {
            const TextLayout low(longer, style, Vec2(600, height));
            EXPECT_TRUE(low.Overflows()) << name << " " << height;
            EXPECT_LT(low.ShapedBytes(), 16'000u) << name << " " << height;
            EXPECT_LE(low.Size().x, 600.0f) << name << " " << height;
        }
        for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
            const TextStyle one{.size = 16, .minSize = 16, .align = align};
            const std::string shown = Format("{} {}", name, static_cast<int>(align));
            EXPECT_TRUE(ShowsTheLinesOfTheWhole(text(12'000), one, Vec2(300, 120))) << shown;
            TextStyle ellipsis = one;
            ellipsis.ellipsis = true;
            for (const float height : {120.0f, 50.0f, 70.0f})
                EXPECT_TRUE(SetsTheLinesAboveTheEllipsisAsTheWhole(text(12'000), ellipsis, Vec2(300, height)))
                    << shown << " " << height;
        }
    }
}

TEST_F(Render, AFieldOfDecimalsThatEndsInAWordIsShapedOnlyAsFarAsTheBoxShows) {
    // Each "." followed, however far on, by a small letter moves the sentence boundaries, which a layout never reads:
    // the lines that show break alike whatever follows them.
    const TextStyle field{.family = "Noto Sans",
                          .weight = FontWeight::Regular,
                          .size = 36,
                          .minSize = 14,
                          .verticalAlign = VerticalAlign::Top,
                          .richText = false};
    for (const std::string last : {"0 end", "0 End"}) {
        const auto text = [&](std::size_t bytes) {
            std::string json = "{\n\t\"order\": \"";
            for (int number = 1; json.size() < bytes; ++number) json += Format("{}.5,", number);
            return json + last + "\"\n}";
        };
        const TextLayout layout(text(96'000), field, Vec2(952, 820));
        EXPECT_TRUE(layout.Overflows()) << last;
        EXPECT_LT(layout.ShapedAtOnce(), 16'384u) << last;
        const TextStyle one{.size = 16, .minSize = 16, .richText = false};
        EXPECT_TRUE(ShowsTheLinesOfTheWhole(text(12'000), one, Vec2(300, 120))) << last;
    }
}

TEST_F(Render, AMixedDirectionParagraphWithABracketLeftOpenIsReadOnlyAsFarAsTheBoxShows) {
    // One line of JSON, its outer brace open across the box, with a right-to-left value; and English with a bracket
    // opened in its first line and never closed, and a Hebrew word. Each bracket resolves to the paragraph's
    // direction whether or not it closes further on.
    std::string json = "{";
    for (int member = 0; json.size() < 1'000'000; ++member)
        json += Format("\"key{}\": {}, ", member,
                       member == 3       ? "\"ابحث عن المصابيح في السوق\""
                       : member % 5 == 4 ? "[1, 2.5, {\"x\": \"old lamp\"}]"
                                         : "\"find the old lamp\"");
    const std::string english =
        "find the old lamp in the market (before the lights go out, שוק" + Repeat(" find the old lamp", 55'000);
    // A bracket that would take the Hebrew words' direction unclosed closes some lines past the box, which settles it.
    const std::string closedLater =
        "find the old lamp שוק (עוד" + Repeat(" find the old lamp", 120) + ")" + Repeat(" find the old lamp", 55'000);
    // Two brackets that hold only Hebrew words so far, one inside the other, opened after a number that follows an
    // English word, inside a bracket that holds English words: each takes the paragraph's direction whether or not
    // it closes around an English word further on.
    const std::string otherDirection = "find the old lamp [at 12 {(" + Repeat(" שוק עוד מנורה", 40'000);
    const TextStyle style{.size = 36, .minSize = 14, .align = TextAlign::Left, .richText = false};
    for (const std::string* paragraph :
         {static_cast<const std::string*>(&json), &english, &closedLater, &otherDirection}) {
        const TextLayout layout(*paragraph, style, Vec2(600, 200));
        EXPECT_TRUE(layout.Overflows());
        EXPECT_LT(layout.AnalysedBytes(), 16'000u) << paragraph->substr(0, 40);
        const TextLayout twice(*paragraph + *paragraph, style, Vec2(600, 200));
        EXPECT_EQ(twice.AnalysedBytes(), layout.AnalysedBytes()) << paragraph->substr(0, 40);
        // The lines that show, caret for caret, at one size, in each alignment.
        for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
            const TextStyle one{.size = 16, .minSize = 16, .align = align, .richText = false};
            EXPECT_TRUE(ShowsTheLinesOfTheWhole(paragraph->substr(0, 12'000), one, Vec2(300, 120)))
                << paragraph->substr(0, 40) << " " << static_cast<int>(align);
        }
    }
}

TEST_F(Render, ABracketLeftOpenWhoseDirectionHangsOnWhetherItClosesIsReadAsFarAsTheWindow) {
    // Opened after a Hebrew word and followed by more, the bracket takes the direction of the English paragraph if
    // it closes around the English word past the box, and the Hebrew words' direction if it does not: where it
    // closes lies further on than the beginning of the paragraph that is read to settle it. So it does inside a
    // bracket opened after an English word, which takes the paragraph's direction either way, whether that bracket
    // holds an English word or only the Hebrew one. The paragraph is read past that beginning, as far as a window
    // past the box, without its repeats of words, which hold no bracket.
    struct Case {
        const char* before;
        const char* bracket;
        const char* closing;
    };
    const Case cases[] = {{"find שוק ", "(", ")"}, {"find (the lamp שוק ", "[", "]"}, {"find (שוק ", "[", "]"}};
    const TextStyle style{.size = 16, .minSize = 16, .align = TextAlign::Left, .richText = false};
    const Vec2 box(300, 60);
    for (const Case& test : cases) {
        const std::string opened =
            std::string(test.before) + test.bracket + Repeat(" מנורה עוד שוק", 40) + Repeat(" שוק עוד", 400) + " lamp";
        const std::string rest = Repeat(" שוק עוד", 1'200);
        const std::string closed = opened + rest + test.closing + rest;
        const std::string open = opened + rest + rest;
        const std::size_t bracket = std::string_view(test.before).size();
        const TextLayout closedLayout(closed, style, box);
        const TextLayout openLayout(open, style, box);
        EXPECT_NE(closedLayout.CaretAt(bracket + 1), openLayout.CaretAt(bracket + 1)) << test.before;
        for (const std::string* text : {&closed, &open}) {
            EXPECT_TRUE(ShowsTheLinesOfTheWhole(*text, style, box)) << test.before;
            EXPECT_GT(TextLayout(*text, style, box).AnalysedBytes(), 8'192u) << test.before;
        }
    }
}

TEST_F(Render, AParagraphWithSeparatorsThatDoNotEndItForTheLayoutShowsTheLinesOfTheWholeWhenCutOffBelowItsBox) {
    // U+0085 and U+001C-U+001E separate paragraphs for the direction rules but not for the layout, which sets the
    // letters after them otherwise than one paragraph's rules would; what it gives the letters before a strong
    // letter does not hang on the rest, so a paragraph of 1 MB of these is read only as far as the box shows (above).
    const char* units[] = {"find the \u0085old lamp in the market ", "ابحث عن lamp \x1c في السوق ",
                           "שוק 12 \x1d מנורה עוד \x1e"};
    for (const std::string unit : units) {
        for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
            const TextStyle aligned{.size = 16, .minSize = 16, .align = align, .richText = false};
            EXPECT_TRUE(ShowsTheLinesOfTheWhole(Repeat(unit, 200), aligned, Vec2(300, 60))) << unit;
        }
    }
    // Where the beginning cannot tell, the paragraph is read past it, as far as a window past the box, without its
    // repeats of words: in a Hebrew paragraph that begins with a separator and whose only English word lies far past
    // the box, the punctuation after the separator takes the other direction, which it would not without that word
    // (the library sets a paragraph with no English letter and no number at one level); and a bracket open at the
    // box's end takes the English paragraph's direction only if it closes around the English word far on.
    const std::string hebrew = "\x1c:-!? מנורה" + Repeat(" שוק עוד", 2'000) + " lamp";
    const std::string opened = "find \u0085שוק (" + Repeat(" מנורה עוד שוק", 40) + Repeat(" שוק עוד", 400) + " lamp";
    const std::string rest = Repeat(" שוק עוד", 1'200);
    const TextStyle plain{.size = 16, .minSize = 16, .align = TextAlign::Left, .richText = false};
    for (const std::string& text : {hebrew, opened + rest + ")" + rest, opened + rest + rest}) {
        EXPECT_TRUE(ShowsTheLinesOfTheWhole(text, plain, Vec2(300, 60))) << text.substr(0, 20);
        EXPECT_GT(TextLayout(text, plain, Vec2(300, 60)).AnalysedBytes(), 8'192u) << text.substr(0, 20);
    }
}

TEST_F(Render, ARunOfLettersBrokenByADictionaryShowsTheLinesOfTheWholeWhenCutOffBelowItsBox) {
    // The library breaks such a run as far as a space, or a letter of another script of its own, as it does the whole
    // run, so a paragraph of 1 MB of these is read only as far as the box shows (above). Thai run together with no
    // space in the paragraph is read whole.
    const std::string joined = Repeat("หาโคมไฟในตลาดเก่าที่ซ่อนอยู่", 300);
    for (const std::string& text : {Repeat(kThaiWords, 100), Repeat("หาโคมไฟในตลาดเก่าlamp", 200), joined}) {
        for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
            const TextStyle style{.size = 16, .minSize = 16, .align = align, .richText = false};
            EXPECT_TRUE(ShowsTheLinesOfTheWhole(text, style, Vec2(300, 60))) << text.substr(0, 30);
        }
    }
    const TextStyle style{.size = 16, .minSize = 16, .align = TextAlign::Left, .richText = false};
    EXPECT_GE(TextLayout(joined, style, Vec2(300, 60)).AnalysedBytes(), joined.size());
}

TEST_F(Render, AParagraphWithEmbeddingsOverridesOrIsolatesCutOffBelowItsBoxIsReadOnlyAsFarAsTheBoxShows) {
    // Each kind of explicit direction mark, closed and left unclosed, in both directions of paragraph: the levels
    // that they set before the box's end are settled by what the box shows.
    const char* units[] = {
        "find the old lamp \u202Bשוק עוד\u202C in the market ",  // RLE
        "ابحث عن \u202Afind the lamp\u202C في السوق ",           // LRE
        "find \u202Dשוק\u202C the old lamp ",                    // LRO
        "ابحث \u202Elamp\u202C عن المصابيح ",                    // RLO
        "ابحث عن \u2066old lamp\u2069 في السوق ",                // LRI
        "find the \u2067שוק עוד\u2069 old lamp ",                // RLI
        "find the \u2068מנורה\u2069 in the market ",             // FSI
        "ابحث عن \u2068the lamp\u2069 في السوق ",                // FSI
        "find the old lamp \u202C\u2069 in the market ",         // PDF and PDI with nothing to close
        "find the old lamp \u2066in the market ",                // left open, nested ever deeper
        // Isolates that hold only numbers or punctuation, whose last letters take their direction from the next one.
        "find the \u2067 12.5, \u2069 old lamp ",              // RLI
        "ابحث عن \u2066 12.5, \u2069 في السوق ",               // LRI
        "find the \u2067(12.5)\u2069 old lamp ",               // brackets
        "find \u2067!\u2069 lamp ",                            // punctuation
        "find the \u2067\u2066 1, \u2069 2 \u2069 old lamp ",  // nested
        // First-strong isolates of numbers, which no strong letter sets right to left anywhere after them, and one
        // set right to left, whose last letters go on into the next, set left to right.
        "find the \u2068 12.5, \u2069 old lamp ",
        "ابحث عن \u2068 12.5, \u2069 في السوق ",
        "find the \u2068\u2066 1, \u2069 2 \u2069 old lamp ",
        "find the \u2068שוק lamp, \u2069 old \u2068lamp 12, \u2069 ",
    };
    const TextStyle style{.size = 36, .minSize = 14, .align = TextAlign::Left, .richText = false};
    for (const std::string unit : units) {
        const std::string paragraph = Repeat(unit, 1'000'000 / static_cast<int>(unit.size()));
        const TextLayout layout(paragraph, style, Vec2(600, 200));
        EXPECT_TRUE(layout.Overflows()) << unit;
        EXPECT_LT(layout.AnalysedBytes(), 16'000u) << unit;
        const TextLayout twice(paragraph + paragraph, style, Vec2(600, 200));
        EXPECT_EQ(twice.AnalysedBytes(), layout.AnalysedBytes()) << unit;
        for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
            const TextStyle one{.size = 16, .minSize = 16, .align = align, .richText = false};
            EXPECT_TRUE(ShowsTheLinesOfTheWhole(paragraph.substr(0, 12'000), one, Vec2(300, 120)))
                << unit << " " << static_cast<int>(align);
        }
    }
}

TEST_F(Render, TheLastLettersOfAnIsolateThatShowsTakeTheirDirectionFromTheNextIsolateOfItsDepth) {
    // The comma that shows, last in its isolate, is a number's where the next isolate, some lines below the box,
    // begins with a number, and not where it begins with a letter.
    const std::string shown = "find the lamp \u2067 12,\u2069";
    const std::string words = Repeat(" find the old lamp", 150);
    const std::string rest = Repeat(" find the old lamp", 20'000);
    const TextStyle style{.size = 16, .minSize = 16, .align = TextAlign::Left, .richText = false};
    const Vec2 box(300, 60);
    const std::string number = shown + words + " \u2067" + "5\u2069" + rest;
    const std::string letter = shown + words + " \u2067" + "שוק\u2069" + rest;
    const std::size_t comma = shown.size() - std::string_view(",\u2069").size();
    EXPECT_NE(TextLayout(number, style, box).CaretAt(comma), TextLayout(letter, style, box).CaretAt(comma));
    for (const std::string* text : {&number, &letter}) {
        EXPECT_LT(TextLayout(*text, style, box).AnalysedBytes(), 16'000u);
        EXPECT_TRUE(ShowsTheLinesOfTheWhole(text->substr(0, 30'000), style, box));
    }
}

TEST_F(Render, AFirstStrongIsolateThatShowsTakesTheDirectionOfItsLetterHoweverFarOn) {
    // The direction library takes a first-strong isolate's direction from the first strong letter after it where as
    // many isolates have begun as PDIs stand since, past its own PDI too: a Hebrew or English word some lines below
    // the box, after an English word in an isolate inside it, or 14 KB on in the next isolate, sets the numbers that
    // show in the first one right to left or left to right. The near one is read only as far as that word, the far
    // one whole.
    struct Case {
        std::string shown;
        std::optional<std::size_t> read;
    };
    const Case cases[] = {
        {"find the lamp \u2068" + Repeat(" 12 345", 40) + " \u2066lamp\u2069" + Repeat(" 12 345", 300) + " ", 16'000},
        {"find the lamp \u2068 12 345\u2069 lamp" + Repeat(" 12 345,", 1'800) + " \u2068", std::nullopt},
    };
    const std::string rest = Repeat(" find the old lamp", 20'000);
    const TextStyle style{.size = 16, .minSize = 16, .align = TextAlign::Left, .richText = false};
    const Vec2 box(300, 60);
    const std::size_t inside = std::string_view("find the lamp \u2068 ").size();
    for (const Case& test : cases) {
        const std::string hebrew = test.shown + "שוק\u2069" + rest;
        const std::string english = test.shown + "lamp\u2069" + rest;
        EXPECT_NE(TextLayout(hebrew, style, box).CaretAt(inside), TextLayout(english, style, box).CaretAt(inside));
        for (const std::string* text : {&hebrew, &english}) {
            const std::string name = text->substr(test.shown.size(), 4);
            if (test.read) EXPECT_LT(TextLayout(*text, style, box).AnalysedBytes(), *test.read) << name;
            EXPECT_TRUE(ShowsTheLinesOfTheWhole(text->substr(0, 30'000), style, box)) << name;
        }
    }
}

TEST_F(Render, AnIsolateOpenAcrossTheBoxShowsWhatTheRestOfItsParagraphMakesOfIt) {
    // A first-strong isolate whose first strong letter lies far past the box: the numbers that show inside it run
    // in that letter's direction. An isolate left open across the box after a neutral: whether that neutral takes
    // the English word after the isolate's end or the Hebrew paragraph's direction hangs on where it ends.
    struct Case {
        std::string first;
        std::string second;
    };
    const std::string numbers = Repeat(" 12 345", 400);
    const std::string words = Repeat(" find the old lamp", 150);
    const std::string rest = Repeat(" find the old lamp", 20'000);
    const std::string hebrew = Repeat(" שוק עוד", 20'000);
    const Case cases[] = {
        {"find the lamp \u2068" + numbers + " שוק\u2069" + rest,
         "find the lamp \u2068" + numbers + " lamp\u2069" + rest},
        {"שוק עוד lamp ! \u2066" + words + "\u2069 lamp" + hebrew, "שוק עוד lamp ! \u2066" + words + hebrew},
    };
    const TextStyle style{.size = 16, .minSize = 16, .align = TextAlign::Left, .richText = false};
    const Vec2 box(300, 60);
    for (const Case& test : cases) {
        const TextLayout first(test.first, style, box);
        const TextLayout second(test.second, style, box);
        bool differs = false;
        for (std::size_t offset = 0; offset < 200; ++offset)
            differs = differs || first.CaretAt(offset) != second.CaretAt(offset);
        EXPECT_TRUE(differs) << test.first.substr(0, 20);
        EXPECT_LT(first.AnalysedBytes(), 16'000u) << test.first.substr(0, 20);
        for (const std::string* text : {&test.first, &test.second})
            EXPECT_TRUE(ShowsTheLinesOfTheWhole(text->substr(0, 30'000), style, box)) << text->substr(0, 20);
    }
}

TEST_F(Render, ALongParagraphCutWhereALineBeginsLaysOutOnEitherSideAsTheWholeDoes) {
    // Each text holds a place that a cut would spoil: a pair that a stray closing mark seems to close, the closing
    // mark then taking another level; a pair of quotation marks whose closing one takes the opening one's font from
    // across the cut; two spaces, of which the whole keeps one on the line before; a space that the whole sets in the
    // font of another script. Pairs that close, an opening quotation mark that pairs with none, as Polish opens one
    // with, and one that pairs with none that the rest of the paragraph holds, as German closes one with, leave the
    // places after them.
    struct Case {
        std::string text;
        TextAlign align;
        std::optional<bool> cuts;
        std::optional<std::u32string> closingPast;
    };
    const std::string words = Repeat("find the old lamp ", 600);
    const std::string german = "Finde \u201edie Lampe\u201c " + words + words;
    const Case cases[] = {
        {"find ( a [ b\u064e) \u05e9\u05d5\u05e7 \u3008 \u05de\u05e0\u05d5\u05e8\u05d4 ] c ) " + words + "\u3009 " +
             words,
         TextAlign::Left, std::nullopt, U""},
        {"\u0627\u0644\u0633\u0648\u0642 lamp \u2039find " + Repeat("\u0627\u0644\u0633\u0648\u0642 ", 900) +
             "\u203a\u203a\u203a " + Repeat("\u0627\u0644\u0633\u0648\u0642 ", 600),
         TextAlign::Left, std::nullopt, U""},
        {Repeat("find  the  old  lamp  ", 600), TextAlign::Center, std::nullopt, std::nullopt},
        {Repeat("find \u0627\u0644\u0633\u0648\u0642 ", 1'000), TextAlign::Left, std::nullopt, std::nullopt},
        {"Znajd\u017a \u201estar\u0105 lamp\u0119\u201d " + words + words, TextAlign::Left, true, std::nullopt},
        {Repeat("Find the old lamp, then look (twice) at \u201cthe market\u201d. It's 12 o'clock! ", 200),
         TextAlign::Right, true, std::nullopt},
        {german, TextAlign::Left, false, std::nullopt},
        {german, TextAlign::Left, true, U""},
        {german, TextAlign::Left, false, U")\u201d"},
    };
    for (const Case& test : cases) {
        const TextStyle style{.weight = FontWeight::Medium, .size = 46, .align = test.align, .richText = false};
        const float width = 900;
        const std::string text = test.text.substr(0, 12'000);
        const std::optional<LineCut> cut = LineStartToCutAt(text, style, width, 4'096, test.closingPast);
        const std::string name = test.text.substr(0, 24);
        if (test.cuts) EXPECT_EQ(cut.has_value(), *test.cuts) << name;
        if (!cut) continue;
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout whole(text, style, {width, 0});
        const TextLayout before(text.substr(0, cut->before), style, {width, 0});
        const TextLayout after(text.substr(cut->after), style, {width, 0});
        // The piece after goes on right below the piece before. Where a line begins, the caret may stand at the end
        // of the line before instead: it is compared from the piece's second letter on.
        const auto lead = static_cast<unsigned char>(text[cut->after]);
        const std::size_t second = cut->after + (lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4);
        const float below = whole.CaretAt(second).y - after.CaretAt(second - cut->after).y;
        EXPECT_NEAR(std::abs(below), before.Size().y, 0.01f) << name;
        int moved = 0;
        for (std::size_t offset = 0; offset < cut->before; ++offset)
            moved += before.CaretAt(offset) != whole.CaretAt(offset);
        for (std::size_t offset = second - cut->after; cut->after + offset <= text.size(); ++offset) {
            const Vec2 caret = after.CaretAt(offset) + Vec2(0, below);
            const Vec2 expected = whole.CaretAt(cut->after + offset);
            moved += std::abs(caret.x - expected.x) > 0.01f || std::abs(caret.y - expected.y) > 0.01f;
        }
        EXPECT_EQ(moved, 0) << name;
    }
}

/// Whether the lines of a text cut off below its box are the first lines of the whole text, caret for caret: for a
/// long one, where comparing every caret would cost what the whole text holds for each of its bytes.
::testing::AssertionResult ShowsTheFirstLinesOfTheWhole(const std::string& text, const TextStyle& style, Vec2 box) {
    const TextLayout cut(text, style, box);
    const TextLayout whole(text, style, Vec2(box.x, 0));
    const std::vector<std::size_t>& shown = cut.LineStarts();
    const std::vector<std::size_t>& all = whole.LineStarts();
    if (!cut.Overflows() || shown.empty() || shown.size() >= all.size())
        return ::testing::AssertionFailure() << shown.size() << " lines of " << all.size();
    if (!std::equal(shown.begin(), shown.end(), all.begin())) return ::testing::AssertionFailure() << "line starts";
    for (std::size_t offset = 0; offset < all[shown.size()]; ++offset)
        if (cut.CaretAt(offset) != whole.CaretAt(offset)) return ::testing::AssertionFailure() << "caret at " << offset;
    return ::testing::AssertionSuccess();
}

TEST_F(Render, AParagraphThatNoBeginningSettlesIsReadOnlyAsFarAsAWindowPastTheBox) {
    // Thai run together, isolates of numbers that take the direction of their first strong letter, a bracket left
    // open after a letter of the other direction, an embedding of the paragraph's own direction: what shows may hang
    // on a letter however far on. Such a paragraph is read only as far as a window past the lines that show, and set
    // as that beginning sets it, whatever its length. Numbers and then a letter in brackets or quotes, repeated, and
    // emoji with a number in brackets, in a title: no beginning settles them either, and each repeat closes what it
    // opens, so the window is read without the repeats, about as far as the box shows.
    struct Case {
        std::string head, unit;
        std::size_t bound = 200'000;
        const TextStyle* style = nullptr;
        Vec2 box{600, 200};
    };
    const TextStyle title{.size = 48, .minSize = 24, .richText = false};
    const Case cases[] = {{"", "หาโคมไฟในตลาดเก่าที่ซ่อนอยู่"},
                          {"", "find the \u2068 12.5, \u2069 old lamp "},
                          {"find שוק (", " מנורה עוד שוק"},
                          {"", "find the \u202Aold lamp\u202C in the market "},
                          {Repeat("12.5, ", 3'000), "(a) ", 4'000, &title, Vec2(900, 100)},
                          {Repeat("12.5, ", 3'000), "\u00ABa\u00BB ", 4'000, &title, Vec2(900, 100)},
                          {"", "\U0001F600 (12) ", 4'000, &title, Vec2(900, 100)}};
    const TextStyle style{.size = 36, .minSize = 14, .align = TextAlign::Left, .richText = false};
    for (const auto& [head, unit, bound, rowStyle, box] : cases) {
        const auto text = [&](int bytes) { return head + Repeat(unit, bytes / static_cast<int>(unit.size())); };
        const TextStyle& set = rowStyle ? *rowStyle : style;
        const TextLayout layout(text(1'000'000), set, box);
        EXPECT_TRUE(layout.Overflows()) << unit;
        EXPECT_LT(layout.AnalysedBytes(), bound) << unit;
        EXPECT_LT(layout.ShapedBytes(), bound) << unit;
        const TextLayout twice(text(2'000'000), set, box);
        EXPECT_EQ(twice.AnalysedBytes(), layout.AnalysedBytes()) << unit;
        EXPECT_EQ(twice.ShapedBytes(), layout.ShapedBytes()) << unit;
        // Longer than the window, it shows the lines that the whole paragraph does.
        for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
            const TextStyle one{.size = 16, .minSize = 16, .align = align, .richText = false};
            EXPECT_TRUE(ShowsTheFirstLinesOfTheWhole(text(40'000), one, Vec2(300, 120)))
                << unit << " " << static_cast<int>(align);
        }
    }
}

/// What a text draws, corner by corner: where each glyph, picture and underline stands, and what part of the atlas or
/// of its picture it shows.
std::vector<std::pair<Vec2, Vec2>> Drawn(const TextLayout& layout) {
    DrawList list;
    list.area = list.scissor = {Vec2(-4'000), Vec2(4'000)};
    layout.Draw(list, Vec2(0), Color::White());
    std::vector<std::pair<Vec2, Vec2>> corners;
    for (const DrawList::Batch& batch : list.Batches())
        for (const DrawList::Vertex& vertex : batch.vertices) corners.emplace_back(vertex.position, vertex.uv);
    return corners;
}

/// Expects the glyphs that the layout draws within the box's width to be those that the reference draws there, in the
/// same rows, and each as far along within the rounding of a long line.
void ExpectDrawnInTheBoxAsIn(const TextLayout& layout, const TextLayout& reference, float width, const char* name) {
    const auto inTheBox = [&](const TextLayout& laid) {
        std::vector<std::pair<Vec2, Vec2>> corners = Drawn(laid);
        std::erase_if(corners, [&](const auto& corner) { return corner.first.x < 0 || corner.first.x > width; });
        return corners;
    };
    const auto corners = inTheBox(layout);
    const auto referenceCorners = inTheBox(reference);
    ASSERT_EQ(corners.size(), referenceCorners.size()) << name;
    for (std::size_t corner = 0; corner < corners.size(); ++corner) {
        EXPECT_NEAR(corners[corner].first.x, referenceCorners[corner].first.x, kRoundingOfALongLine) << name;
        EXPECT_EQ(corners[corner].first.y, referenceCorners[corner].first.y) << name;
        EXPECT_EQ(corners[corner].second, referenceCorners[corner].second) << name;
    }
}

/// The remote-values field's style on one line that does not wrap, without "…".
TextStyle FieldOnOneLine() {
    TextStyle field = FieldStyle(TextAlign::Left);
    field.wrap = false;
    field.ellipsis = false;
    return field;
}

/// A style and the box that a text is laid out in, named for a test's messages.
struct Boxed {
    const char* name;
    TextStyle style;
    Vec2 box;
};

TEST_F(Render, ALongLineCutOffWithEllipsisIsShapedOnlyAsFarAsTheBoxShowsAndLooksAsTheWholeLine) {
    // One line that does not wrap, over its box at every size: the box shows its first letters and the "…", which
    // stands at the least level of the letters that it hides, wherever they lie. Right to left, turning direction
    // after its first word, before a paragraph's end in white space or in a letter, or with words of its own direction
    // some way past the box; numbers first, one word, and spans of other sizes with a picture. Lines of letters with
    // no direction of their own (numbers, punctuation, emoji, pictures), alone, after a word, before a word of the
    // other direction at the line's end, or before a word of a script that the letters before it are then set in too,
    // a way past the box. Pictures or spans in each repeat; in a label, accented letters without spaces, whose box
    // shows about as far as the least size sets them, and emoji with a number in brackets. Numbers and then a letter
    // in brackets or quotes, repeated, each repeat closing what it opens, or leaving a bracket or a quote open (beside
    // a mark too), or closing those opened before it, or closing its own around Thai. The line is read only as far as
    // the box shows, but where the "…" may hide letters of a higher level than the line's own, or letters the box shows
    // may hang on letters further on, which a window decides, the repeats in that window aside; and where the letters
    // past the box take their script from a word further on, the shaper is handed that word and a few of the letters
    // before it, not every repeat of them between. Lines that line separators end, of words, of a record's members or
    // right to left, which "…" cuts off as one line that goes on through them.
    const TextStyle line{.size = 36, .minSize = 14, .wrap = false, .ellipsis = true};
    const TextStyle label{.size = 19, .wrap = false, .ellipsis = true};
    // Where the window leaves the level of the "…" open, the rest of the line is read too, to its end, without its
    // repeats where they leave no more than the window: words of the line's own direction at its end, or numbers
    // that the direction rules set at its level, after a space or a line separator, in a box of any height; after
    // one letter repeated, or after words that repeat only a long way apart, where the shaper is handed the first
    // letter at that level with a few letters around it, not the words before it. Where that letter is a strong one
    // of the line's own direction, far on but well before the end, the line is read only as far as it.
    constexpr std::size_t kToTheEnd = 0;
    const std::string atTheEnd = "find the lamp\u200F12";
    const std::string hebrewWords = Repeat("מנורה עוד שוק ", 5) + "בית ספר ";
    const std::string latinWords = Repeat("find the old lamp ", 4) + "in the market ";
    struct Case {
        std::string head, unit, tail;
        std::size_t shaped = 4'000;
        std::size_t analysed = 4'000;
        const TextStyle* style = nullptr;
        Vec2 box{600, 200};
    };
    const Case cases[] = {{"", "find the old lamp in the market ", ""},
                          {"", "findtheoldlamp", ""},
                          {"", "מנורה עוד שוק ", ""},
                          {"שוק עוד ", "find the old lamp in the market ", ""},
                          {"find the ", "מנורה עוד שוק ", "שוק", 4'000, 5'000},
                          {"", "find " + Repeat("מנורה עוד שוק ", 10), ""},
                          {"12.5, 7 ", "מנורה עוד שוק ", ""},
                          {"", "<size=20>find</size> the <sprite=0> old <size=48>lamp</size> ", ""},
                          {"", "12.5, ", ""},
                          {"", "... -- ", ""},
                          {"", "\U0001F600 ", ""},
                          {"", "<sprite=0>", ""},
                          {"", "\U0001F600<sprite=0>", ""},
                          {"", "<b>12</b>, ", ""},
                          {"find ", "1,234.56 ", ""},
                          {"", "12.5, ", " שוק"},
                          {"", Repeat("\U0001F600 ", 2'000) + "中文 ", "", 4'000, 5'000},
                          {Repeat("\U0001F600 ", 4'000), "中文 ", "", 4'000, 5'000},
                          {Repeat("12.5, ", 3'000), "מנורה עוד שוק ", "", 4'000, 5'000},
                          {Repeat("... -- ", 3'000), "find the old lamp ", "", 4'000, 5'000},
                          {Repeat("12.5, ", 3'000), "(a) ", "", 4'000, 4'000},
                          {Repeat("12.5, ", 3'000), "\u201Ca\u201D ", "", 4'000, 4'000},
                          {"", "\U0001F600 (12) ", "", 4'000, 4'000},
                          {Repeat("12.5, ", 3'000), "(a ", "", 4'000, 4'000},
                          {Repeat("12.5, ", 3'000) + "[(", "a) ", "", 4'000, 4'000},
                          {Repeat("12.5, ", 3'000), "(\u0E01\u0E32\u0E23) ", "", 4'000, 4'000},
                          {Repeat("12.5, ", 3'000), "\u201Ca ", "", 4'000, 4'000},
                          {Repeat("12.5, ", 3'000), "a\u0301\u201D ", "", 4'000, 4'000},
                          {"", "a\u0301\u0308", "", 1'000, 2'000, &label, Vec2(300, 30)},
                          {Repeat("12.5, ", 3'000), "(a ", "", 2'000, 2'500, &label, Vec2(300, 30)},
                          {Repeat("12.5, ", 3'000), "\u00AB\u05E9 ", "", 2'000, 2'500, &label, Vec2(300, 30)},
                          {"", "\U0001F600 (12) ", "", 1'000, 2'000, &label, Vec2(300, 30)},
                          {"", "find the old lamp\u2028in the market ", ""},
                          {"{\u2028", "    \"lamp\": \"in the market\",\u2028", "}"},
                          {"", "מנורה עוד\u2028שוק ", ""},
                          {"x\u0301\u0302 y", "א", " " + atTheEnd, 4'000, kToTheEnd},
                          {"x\u0301\u0302 y", "א", "\u2028" + atTheEnd, 4'000, kToTheEnd, &line, Vec2(600, 10)},
                          {"find the ", hebrewWords, "find the lamp", 4'000, kToTheEnd},
                          {"שוק ", latinWords, "מנורה", 4'000, kToTheEnd},
                          {"سوق ", latinWords, "\u0661\u0662\u0663", 4'000, kToTheEnd},
                          {"find ", hebrewWords, "\u200E12", 2'000, kToTheEnd, &label, Vec2(300, 30)},
                          {"find the " + Repeat(hebrewWords, 300) + "lamp ", hebrewWords, "שוק", 4'000, 80'000}};
    for (const auto& [head, unit, tail, shaped, analysed, rowStyle, box] : cases) {
        const TextStyle& style = rowStyle ? *rowStyle : line;
        const auto text = [&](int bytes) { return head + Repeat(unit, bytes / static_cast<int>(unit.size())) + tail; };
        const std::string row = head.substr(0, 16) + "|" + unit.substr(0, 32);
        const TextLayout tenth(text(100'000), style, box);
        const TextLayout layout(text(1'000'000), style, box);
        const TextLayout twice(text(2'000'000), style, box);
        EXPECT_TRUE(layout.Overflows()) << row;
        EXPECT_LT(layout.ShapedBytes(), shaped) << row;
        EXPECT_EQ(tenth.ShapedBytes(), layout.ShapedBytes()) << row;
        EXPECT_EQ(twice.ShapedBytes(), layout.ShapedBytes()) << row;
        if (analysed != kToTheEnd) {
            EXPECT_LT(tenth.AnalysedBytes(), analysed) << row;
            EXPECT_LT(layout.AnalysedBytes(), analysed) << row;
            EXPECT_EQ(twice.AnalysedBytes(), layout.AnalysedBytes()) << row;
        }
        // Of a shorter one, as the whole line laid out at once shows it, in each alignment.
        for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
            TextStyle aligned = style;
            aligned.align = align;
            const std::string shorter = text(40'000);
            const std::string name = Format("{} {}", row, static_cast<int>(align));
            const TextLayout cut(shorter, aligned, box);
            ASSERT_LT(cut.ShapedBytes(), shaped) << name;
            const TextLayout::AtOnceForTests atOnce;
            const TextLayout whole(shorter, aligned, box);
            ASSERT_TRUE(whole.Overflows()) << name;
            EXPECT_TRUE(cut.Overflows()) << name;
            EXPECT_EQ(cut.Size(), whole.Size()) << name;
            EXPECT_EQ(cut.LineStarts(), whole.LineStarts()) << name;
            EXPECT_EQ(cut.MissingGlyphs(), whole.MissingGlyphs()) << name;
            EXPECT_TRUE(Drawn(cut) == Drawn(whole)) << name;
            const std::size_t length = RichText::Parse(shorter, true).plain.size();
            for (std::size_t offset = 0; offset <= length; ++offset)
                ASSERT_EQ(cut.CaretAt(offset), whole.CaretAt(offset)) << name << " " << offset;
            for (float x = -10; x < box.x + 10; x += 7)
                ASSERT_EQ(cut.OffsetNear({x, -cut.Size().y / 2}), whole.OffsetNear({x, -cut.Size().y / 2}))
                    << name << " " << x;
        }
    }
}

TEST_F(Render, LinesOfTabsAfterAHebrewWordByLineSeparatorsCutOffWithEllipsisAreShapedAsFarAsTheBoxShows) {
    // One paragraph of lines of a Hebrew word, a run of tabs and a Hebrew letter, split by U+2028, alone or after a
    // line of words: "…" cuts it off as one line past the first run's first tabs. What the cut leaves out takes the
    // font of the Hebrew word before the run, so the line is as tall without it, and the shaper is handed the cut line
    // alone.
    TextStyle field = FieldStyle(TextAlign::Left);
    field.wrap = false;
    const TextStyle title{.size = 48, .minSize = 24, .wrap = false, .ellipsis = true};
    const TextStyle label{.size = 19, .wrap = false, .ellipsis = true};
    const std::pair<const TextStyle*, Vec2> boxes[] = {
        {&field, {1000, 700}}, {&title, {900, 100}}, {&label, {300, 30}}};
    const auto lines = [](const std::string& head, int count) {
        std::string text = head;
        for (int line = 0; line < count; ++line)
            text += (line > 0 ? "\u2028" : "") + ("\u05E9\u05D5\u05E7 " + std::string(300, '\t') + "\u05D0");
        return text;
    };
    for (const std::string head : {"", "find the old lamp in the market\u2028"})
        for (const auto& [boxStyle, box] : boxes)
            for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
                TextStyle style = *boxStyle;
                style.align = align;
                const std::string name = Format("{} {} {}", head.size(), box.x, static_cast<int>(align));
                const std::string text = lines(head, 300);
                const TextLayout cut(text, style, box);
                // A layout that shapes so much of 300 lines would take minutes over 3,000.
                EXPECT_LT(cut.ShapedBytes(), 16'000u) << name;
                if (cut.ShapedBytes() < 16'000u) {
                    const TextLayout many(lines(head, 3'000), style, box);
                    EXPECT_TRUE(many.Overflows()) << name;
                    EXPECT_LT(many.ShapedBytes(), 16'000u) << name;
                    EXPECT_LT(many.TabSteps(), 60'000u) << name;
                }
                const TextLayout::AtOnceForTests atOnce;
                const TextLayout whole(text, style, box);
                EXPECT_EQ(cut.Overflows(), whole.Overflows()) << name;
                EXPECT_EQ(cut.Size(), whole.Size()) << name;
                EXPECT_EQ(cut.LineStarts(), whole.LineStarts()) << name;
                EXPECT_EQ(cut.MissingGlyphs(), whole.MissingGlyphs()) << name;
                for (std::size_t offset = 0; offset <= text.size(); ++offset)
                    ASSERT_EQ(cut.CaretAt(offset), whole.CaretAt(offset)) << name << " " << offset;
                for (float x = -10; x < box.x + 10; x += 7)
                    ASSERT_EQ(cut.OffsetNear({x, -cut.Size().y / 2}), whole.OffsetNear({x, -cut.Size().y / 2}))
                        << name << " " << x;
            }
}

TEST_F(Render, ALineCutOffWithEllipsisWhoseRepeatsHoldABracketAroundAMarkAndAJoinerLooksAsTheWholeLine) {
    // The direction library leaves such a bracket open, so that after 63 repeats it pairs no bracket further on: the
    // pair at the line's end then takes the levels of brackets that pair with nothing, and the "…" that hides it
    // stands at the least of them. Read without most of the repeats, the line would pair it.
    const TextStyle label{.size = 19, .wrap = false, .ellipsis = true, .richText = false};
    const Vec2 box(300, 30);
    for (const char* tail : {"\u2045a\u2046", "(a)"}) {
        const std::string text = "שוק " + Repeat("a (\u0301\u200D) ", 1'000) + tail;
        const TextLayout cut(text, label, box);
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout whole(text, label, box);
        EXPECT_TRUE(cut.Overflows()) << tail;
        EXPECT_EQ(cut.Size(), whole.Size()) << tail;
        EXPECT_EQ(cut.LineStarts(), whole.LineStarts()) << tail;
        EXPECT_TRUE(Drawn(cut) == Drawn(whole)) << tail;
        for (std::size_t offset = 0; offset <= text.size(); ++offset)
            ASSERT_EQ(cut.CaretAt(offset), whole.CaretAt(offset)) << tail << " " << offset;
    }
}

TEST_F(Render, LinesThatDoNotWrapTooWideToMeasureAreShapedOnlyAsFarAsItTakesToTellAndShowWhatAShortOneShows) {
    // Of a text whose lines do not wrap, one line far too wide for the shaper to measure at the least size: with "…",
    // the long line first, in the middle or last among short ones, in each alignment; and one line without "…" in a
    // title's style, set from the left, alone or as a long string in a record indented with tabs. The text is over its
    // box at every size, and the shaper is handed such a line only as far as it measures it, so what it shapes is
    // bounded by that width, not by the text: as much for a line of 100 KB, which a beginning of half of it does not
    // tell too wide, as for one of megabytes. The box shows what it shows of a line that the shaper measures whole,
    // laid out at once: the line's beginning, and the "…".
    const std::string unit = "find the old lamp in the market ";
    const std::string line = "find the lamp";
    const TextStyle ellipsis{.size = 36, .minSize = 14, .wrap = false, .ellipsis = true};
    const TextStyle title{.size = 48, .minSize = 24, .align = TextAlign::Left, .wrap = false};
    struct Case {
        std::string before, after;
        TextStyle style;
        Vec2 box;
    };
    std::vector<Case> cases;
    for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        TextStyle aligned = ellipsis;
        aligned.align = align;
        cases.push_back({"", "\n" + line + "\n" + line, aligned, Vec2(600, 200)});
        cases.push_back({line + "\n", "\n" + line, aligned, Vec2(600, 200)});
        cases.push_back({line + "\n" + line + "\n", "", aligned, Vec2(600, 200)});
    }
    cases.push_back({"", "", title, Vec2(900, 100)});
    cases.push_back({"{\n\t\"note\":\t\"", "\"\n}", title, Vec2(900, 100)});
    for (const auto& [before, after, style, box] : cases) {
        const auto text = [&](int bytes) {
            return before + Repeat(unit, bytes / static_cast<int>(unit.size())) + after;
        };
        const std::string name = Format("{} {} {}", before.size(), after.size(), static_cast<int>(style.align));
        const TextLayout tenth(text(100'000), style, box);
        const TextLayout layout(text(1'000'000), style, box);
        const TextLayout twice(text(2'000'000), style, box);
        EXPECT_TRUE(tenth.Overflows()) << name;
        EXPECT_TRUE(layout.Overflows()) << name;
        EXPECT_LT(tenth.ShapedBytes(), 120'000u) << name;
        EXPECT_EQ(layout.ShapedBytes(), tenth.ShapedBytes()) << name;
        EXPECT_EQ(twice.ShapedBytes(), layout.ShapedBytes()) << name;
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout shorter(text(40'000), style, box);
        ASSERT_TRUE(shorter.Overflows()) << name;
        EXPECT_TRUE(Drawn(tenth) == Drawn(shorter)) << name;
        EXPECT_TRUE(Drawn(layout) == Drawn(shorter)) << name;
        EXPECT_TRUE(Drawn(twice) == Drawn(shorter)) << name;
        if (style.ellipsis) EXPECT_EQ(tenth.Size(), shorter.Size()) << name;
        if (style.ellipsis) EXPECT_EQ(layout.Size(), shorter.Size()) << name;
        EXPECT_EQ(tenth.LineStarts().size(), shorter.LineStarts().size()) << name;
        EXPECT_EQ(layout.LineStarts().size(), shorter.LineStarts().size()) << name;
        for (std::size_t offset = 0; offset <= before.size() + 4'000; ++offset)
            if (const Vec2 caret = shorter.CaretAt(offset); caret.x >= 0 && caret.x <= box.x) {
                ASSERT_EQ(tenth.CaretAt(offset), caret) << name << " " << offset;
                ASSERT_EQ(layout.CaretAt(offset), caret) << name << " " << offset;
            }
        // A tap on the "…" answers the end of its paragraph.
        const std::size_t longer = text(1'000'000).size() - text(40'000).size();
        for (float x = 0; x < box.x; x += 7) {
            const std::size_t tapped = shorter.OffsetNear({x, -10});
            ASSERT_EQ(layout.OffsetNear({x, -10}), tapped < before.size() + 4'000 ? tapped : tapped + longer)
                << name << " " << x;
        }
    }
    // Lines long, but not too wide to measure: each costs the shaper at most a block more than the sizes tried, which
    // set such a text, over its box at every size, twice, or, too short to reach that width, nothing more.
    for (const std::size_t bytes : {17'000u, 40'000u}) {
        std::string text;
        std::size_t lines = 0;
        for (; text.size() < 1'000'000; ++lines) text += Repeat(unit, static_cast<int>(bytes / unit.size())) + "\n";
        const TextLayout layout(text, ellipsis, Vec2(600, 0));
        EXPECT_TRUE(layout.Overflows()) << bytes;
        EXPECT_LE(layout.ShapedBytes(), 2 * text.size() + (bytes > 20'000 ? lines * 4'096 : 0)) << bytes;
    }
    // Among short lines, one that the shaper measures at the least size but may not at the largest, measured there or
    // too wide to be: it costs the two layouts that a shorter one costs, as its width at the largest size follows from
    // that at the least, and shows what the shorter one shows.
    const auto among = [&](int bytes) {
        return line + "\n" + Repeat(unit, bytes / static_cast<int>(unit.size())) + "\n" + line;
    };
    for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        TextStyle aligned = ellipsis;
        aligned.align = align;
        const TextLayout shorter(among(40'000), aligned, Vec2(600, 200));
        for (const int bytes : {56'000, 64'000}) {
            const std::string name = Format("{} {}", bytes, static_cast<int>(align));
            const TextLayout layout(among(bytes), aligned, Vec2(600, 200));
            EXPECT_TRUE(layout.Overflows()) << name;
            EXPECT_LT(static_cast<double>(layout.ShapedBytes()), 2.25 * static_cast<double>(among(bytes).size()))
                << name;
            EXPECT_EQ(layout.Size(), shorter.Size()) << name;
            EXPECT_EQ(layout.LineStarts().size(), shorter.LineStarts().size()) << name;
            EXPECT_TRUE(Drawn(layout) == Drawn(shorter)) << name;
            for (std::size_t offset = 0; offset <= 2 * line.size() + 2'000; ++offset)
                ASSERT_EQ(layout.CaretAt(offset), shorter.CaretAt(offset)) << name << " " << offset;
        }
    }
}

TEST_F(Render, LinesOfManyShortRunsOfTabsThatDoNotWrapCostTheShaperWhatTheirLengthDoes) {
    // Two lines of words between runs of one to four tabs, which do not wrap, in a label's, a title's and the
    // remote-values field's style: the shaper sums the line before each tab to find its stop, unless the line is laid
    // out in a width that keeps count, so the steps grow with the text's length, and the lines look as where they
    // are short: the carets of a label's beginning, set from the left, stand where they do in that beginning alone,
    // from its first.
    const TextStyle title{.size = 48, .minSize = 24, .wrap = false};
    const TextStyle label{.size = 19, .wrap = false};
    const auto aligned = [](TextStyle style, TextAlign align) {
        style.align = align;
        return style;
    };
    const TextStyle field = FieldOnOneLine();
    const Boxed cases[] = {
        {"label, left", label, {300, 30}},
        {"label, right", aligned(label, TextAlign::Right), {300, 30}},
        {"title, left", title, {900, 100}},
        {"title, centred", aligned(title, TextAlign::Center), {900, 100}},
        {"title, right", aligned(title, TextAlign::Right), {900, 100}},
        {"field", field, {1000, 700}},
    };
    const auto line = [](std::size_t bytes) {
        std::string text;
        for (unsigned run = 0; text.size() < bytes; run = (run * 5 + 3) % 7)
            text += "find" + std::string(1 + run % 4, '\t');
        return text;
    };
    for (const Boxed& test : cases) {
        for (const std::size_t bytes : {25'000u, 100'000u}) {
            const std::string name = Format("{} {}", test.name, bytes);
            const std::string text = line(bytes / 2) + "\n" + line(bytes / 2);
            const TextLayout layout(text, test.style, test.box);
            EXPECT_LT(layout.TabSteps(), text.size()) << name;
            EXPECT_EQ(layout.LineStarts(), (std::vector<std::size_t>{0, text.find('\n') + 1})) << name;
            if (&test != &cases[0]) continue;
            const std::string beginning = line(3'000);
            const TextLayout short_(beginning + "\n" + beginning, test.style, test.box);
            EXPECT_EQ(layout.Size().y, short_.Size().y) << name;
            // Both are set from the left of their widest line, the long one's far left of the box, where a caret's
            // units are coarser.
            const Vec2 from = layout.CaretAt(0);
            const Vec2 shortFrom = short_.CaretAt(0);
            for (std::size_t offset = 1; offset <= beginning.size(); ++offset) {
                const Vec2 caret = layout.CaretAt(offset) - from;
                const Vec2 shortCaret = short_.CaretAt(offset) - shortFrom;
                ASSERT_NEAR(caret.x, shortCaret.x, 0.05f) << name << " " << offset;
                ASSERT_EQ(caret.y, shortCaret.y) << name << " " << offset;
            }
        }
    }
}

TEST_F(Render, LinesOfShortRunsOfTabsCutOffWithEllipsisAreShapedOnlyAsFarAsTheBoxShowsAndLookAsTheWholeText) {
    // Lines of words between runs of one to four tabs that do not wrap, cut off with "…" at the box's side, in a
    // label's, a title's and the remote-values field's style, set from either side or centred, of either direction or
    // of none (accents between the runs), one line or several: the shaper sums the line before each tab of a line that
    // it cuts off, so laid out whole they cost the square of their length. Past as many tabs as carry a line past the
    // side, nothing shows, so what they cost is bounded by the box, their tabs' steps the same for lines of 10 KB and
    // of 15 KB, and they look and answer as the whole text does.
    const TextStyle label{.size = 19, .wrap = false, .ellipsis = true};
    const TextStyle title{.size = 48, .minSize = 24, .wrap = false, .ellipsis = true};
    const auto aligned = [](TextStyle style, TextAlign align) {
        style.align = align;
        return style;
    };
    TextStyle field = FieldStyle(TextAlign::Left);
    field.wrap = false;
    const struct {
        Boxed boxed;
        const char* word;
        const char* lineBreak;
        int lines;
    } cases[] = {
        {{"label, left", aligned(label, TextAlign::Left), {300, 30}}, "find", "\n", 2},
        {{"label, centred", label, {300, 30}}, "find", "\n", 2},
        {{"label, right, four lines", aligned(label, TextAlign::Right), {300, 30}}, "lamp", "\r\n", 4},
        {{"label, right to left", aligned(label, TextAlign::Right), {300, 30}}, "\u05E9\u05D5\u05E7", "\n", 2},
        {{"title, centred", title, {900, 100}}, "find", "\u2029", 2},
        {{"field", field, {1000, 700}}, "\u53E4\u3044", "\n", 3},
        {{"label, left, accents", aligned(label, TextAlign::Left), {300, 30}}, "\u0301", "\n", 2},
        {{"label, centred, accents", label, {300, 30}}, "\u0301", "\u2029", 2},
    };
    const auto line = [](const char* word, std::size_t bytes) {
        std::string text;
        for (unsigned run = 0; text.size() < bytes; run = (run * 5 + 3) % 7)
            text += word + std::string(1 + run % 4, '\t');
        return text;
    };
    const auto text = [&](const auto& test, std::size_t bytes) {
        std::string text = line(test.word, bytes / test.lines);
        for (int more = 1; more < test.lines; ++more) text += test.lineBreak + line(test.word, bytes / test.lines);
        return text;
    };
    for (const auto& test : cases) {
        const Boxed& boxed = test.boxed;
        const std::string shorter = text(test, 10'000 * static_cast<std::size_t>(test.lines));
        const TextLayout layout(shorter, boxed.style, boxed.box);
        const TextLayout longer(text(test, 15'000 * static_cast<std::size_t>(test.lines)), boxed.style, boxed.box);
        EXPECT_TRUE(longer.Overflows()) << boxed.name;
        for (const TextLayout* each : {&layout, &longer}) {
            EXPECT_LT(each->ShapedBytes(), 16'000u) << boxed.name;
            EXPECT_LT(each->TabSteps(), 400'000u) << boxed.name;
        }
        EXPECT_EQ(longer.TabSteps(), layout.TabSteps()) << boxed.name;
        std::size_t wholeBytes = 0;
        ExpectAsTheWholeText(layout, shorter, boxed.style, boxed.box, boxed.name, wholeBytes);
    }
}

TEST_F(Render, ALineOfLongRunsOfTabsInABoxOfNoWidthIsMeasuredWithoutSummingItBeforeEachTab) {
    // A line that does not wrap in a box of no width given a height, of tabs alone or of words of both directions
    // between runs of 300 tabs: telling whether it is too wide to measure lays out beginnings of it, which the shaper
    // sets as wide as it measures, keeping count of the line's width, rather than summing the line before each tab.
    // Where the line runs left to right with words right to left between runs of 5,000 tabs, the shaper would line up
    // a beginning's runs anew for each tab: it is measured in pieces, none held longer than a run of the line.
    const TextStyle title{.size = 48, .minSize = 24, .wrap = false};
    const TextStyle label{.size = 19, .wrap = false};
    const auto aligned = [](TextStyle style, TextAlign align) {
        style.align = align;
        return style;
    };
    const std::string tabs(300, '\t');
    const std::string longRun(5'000, '\t');
    const struct {
        Boxed boxed;
        std::string unit;
        // The most bytes held in one layout, where it is bounded.
        std::size_t atOnce = 0;
    } cases[] = {
        {{"tabs, a label centred", aligned(label, TextAlign::Center), {0, 60}}, "\t"},
        {{"right to left and Latin, a label", label, {0, 40}}, "\u05e9\u05d5\u05e7 find " + tabs},
        {{"both directions, a title centred", aligned(title, TextAlign::Center), {0, 40}},
         "find the lamp \u05e9\u05d5\u05e7 " + tabs},
        {{"long runs, both directions, a label", label, {0, 40}},
         "find the lamp \u05e9\u05d5\u05e7 " + longRun,
         16'384},
        {{"long runs, both directions, a title centred", aligned(title, TextAlign::Center), {0, 40}},
         "find the lamp \u05e9\u05d5\u05e7 " + longRun,
         16'384},
    };
    for (const auto& test : cases) {
        const std::string text = Repeat(test.unit, 100'000 / static_cast<int>(test.unit.size()));
        const TextLayout layout(text, test.boxed.style, test.boxed.box);
        EXPECT_LT(layout.ShapedBytes(), 70'000u) << test.boxed.name;
        EXPECT_LT(layout.TabSteps(), text.size()) << test.boxed.name;
        if (test.atOnce > 0) {
            EXPECT_LT(layout.ShapedAtOnce(), test.atOnce) << test.boxed.name;
        }
    }
}

// A paragraph with a line too wide to measure keeps each of its lines where a line after a line separator reads the
// other way, or the first holds no strong letter: those lines are set in the paragraph's direction, as in the whole
// paragraph, at its height. Where the paragraph is not split so, its lines stand beside the piece of each long line
// that shows.
TEST_F(Render, LinesAfterALineSeparatorThatReadTheOtherWayBesideALineTooWideToMeasureAreKept) {
    const std::string words = Repeat("find the lamp ", 25'000);
    const std::string hebrew = "\u05E9\u05D5\u05E7 \u05DE\u05E0\u05D5\u05E8\u05D4";
    const std::string hebrewWords = Repeat(hebrew + " ", 25'000);
    TextStyle field = FieldStyle(TextAlign::Center);
    field.wrap = false;
    field.ellipsis = false;
    const TextStyle title{.size = 48, .minSize = 24, .align = TextAlign::Right, .wrap = false};
    const TextStyle label{.size = 19, .align = TextAlign::Right, .wrap = false};
    TextStyle fromTheLeft = field;
    fromTheLeft.align = TextAlign::Left;
    TextStyle fromTheRight = field;
    fromTheRight.align = TextAlign::Right;
    TextStyle centredTitle = title;
    centredTitle.align = TextAlign::Center;
    TextStyle centredLabel = label;
    centredLabel.align = TextAlign::Center;
    TextStyle cutOffFromTheLeft = fromTheLeft;
    cutOffFromTheLeft.ellipsis = true;
    const struct {
        Boxed boxed;
        std::string text;
    } cases[] = {
        {{"the field centred, a Hebrew line between Latin ones", field, {1000, 700}},
         words + "\u2028" + hebrew + "\u2028at noon"},
        {{"a title from the right, a Latin line after Hebrew", title, {900, 100}},
         hebrewWords + "\u2028find the lamp\u2028" + hebrew},
        {{"a label from the right, a first line of digits", label, {1000, 700}},
         "12\u2028" + words + "\u2028" + hebrew},
        {{"a label from the right, a first line of a number with a stop", label, {1000, 700}},
         "3.14\u2028" + words + "\u2028" + hebrew + "\u2028at noon"},
        {{"a title from the right, a first line of marks", title, {1000, 700}}, "!!\u2028" + words + "\u2028" + hebrew},
        {{"the field from the left, a first line of marks", fromTheLeft, {1000, 700}},
         "!!\u2028" + words + "\u2028" + hebrew},
        {{"the field from the left, the long line after a Hebrew one", fromTheLeft, {1000, 700}},
         "find the lamp\u2028" + hebrew + "\u2028" + words + "\u2028at noon"},
        // A line too wide to measure that reads otherwise than the paragraph keeps every line set as before.
        {{"the field centred, a long Hebrew line after a Hebrew one", field, {1000, 700}},
         words + "\u2028" + hebrew + " !\u2028" + hebrewWords},
        // Centred lines that the paragraph is not split at stand beside the middle of the long line, in one block.
        {{"the field centred, the long line ending in a number", field, {1000, 700}},
         words + "3.14\u2028" + hebrew + "\u2028at noon"},
        {{"a title centred, the long line ending in a mark", centredTitle, {1000, 700}},
         words + "x\u0301\u2028" + hebrew + "\u2028at noon"},
        {{"a label centred, the long line ending in an emoji", centredLabel, {1000, 700}},
         words + "lamp \U0001F600\u2028" + hebrew + "\u2028at noon"},
        {{"the field centred, the long line ending in a Hebrew word", field, {1000, 700}},
         words + "\u05E9\u05D5\u05E7 \u2028" + hebrew + "\u2028at noon"},
        {{"the field centred, an embedding in the Hebrew line", field, {1000, 700}},
         words + "\u2028\u202B" + hebrew + "\u202C\u2028at noon"},
        {{"a title centred, a first line of no strong letter", centredTitle, {1000, 700}},
         "3.14\u2028" + words + "\u2028" + hebrew + "\u2028at noon"},
        {{"a label centred, a long Hebrew line ending in a Latin word", centredLabel, {1000, 700}},
         hebrewWords + "lamp\u2028find the lamp\u2028" + hebrew},
        // So do those after a line separator that the paragraph is split at, as the rest of it.
        {{"the field centred, the long line after a short one, ending in a number", field, {1000, 700}},
         "find\u2028" + words + "3.14\u2028" + hebrew},
        {{"a title centred, the long line after two short ones, ending in an emoji", centredTitle, {1000, 700}},
         "at noon\u2028find\u2028" + words + "lamp \U0001F600\u2028" + hebrew},
        // A long Hebrew line that ends in a right-to-left mark before a line separator that ends the text.
        {{"the field centred, a long Hebrew line ending in a mark of its direction", field, {1000, 700}},
         hebrewWords + "\u200F\u2028"},
        {{"a label centred, the same after another paragraph", centredLabel, {1000, 700}},
         "at noon\n" + hebrewWords + "\u200F\u2028"},
        // The empty line after a line feed that ends the text, after such a line, is kept too.
        {{"the field from the left, the long line, then a line feed", fromTheLeft, {1000, 700}}, words + "\n"},
        {{"the field cut off with an ellipsis, a line separator, then a line feed", cutOffFromTheLeft, {1000, 700}},
         words + "\u2028at noon\n"},
        {{"a label from the right, a long Hebrew line after a short one, then a line feed", label, {1000, 700}},
         "find\n" + hebrewWords + "\n"},
        {{"a label centred, the long line ending in a number beside a Hebrew one, then a line feed",
          centredLabel,
          {1000, 700}},
         words + "3.14\u2028" + hebrew + "\n"},
        // Lines that the paragraph is not split at stand beside the pieces of each of its lines too wide to measure,
        // set from either side or centred, and beside one line too wide from a side where the piece that it shows
        // alone would leave the other lines out.
        {{"the field from the right, two long lines, the first ending in a number", fromTheRight, {1000, 700}},
         "find\u2028" + words + "3.14\u2028" + hebrew + "\u2028" + words + "\u2028at noon"},
        {{"the field from the left, two long lines beside an isolate", fromTheLeft, {1000, 700}},
         "find\u2028" + words + "\u2028\u2067" + hebrew + "\u2069\u2028" + words + "\u2028at noon"},
        {{"the field centred, two long lines ending in an emoji and a mark", field, {1000, 700}},
         words + "lamp \U0001F600\u2028" + hebrew + "\u2028" + words + "x\u0301\u2028at noon"},
        {{"a title centred, two long Hebrew lines", centredTitle, {1000, 700}},
         hebrew + " 3.14\u2028find\u2028" + hebrewWords + "\u2028lamp\u2028" + hebrewWords + "\u2028" + hebrew},
        {{"a label from the right, short lines before the long line", label, {1000, 700}},
         "find 3.14\u2028" + hebrew + "\u2028" + words + "\u2028at noon"},
        // A long line that opens with a word of the other direction reads on in the paragraph's, as its piece shows.
        {{"the field from the left, a Hebrew word opening the long line", fromTheLeft, {1000, 700}},
         "find\u2028" + hebrew + " " + words + "\u2028at noon"},
        {{"the field centred, a Hebrew word opening the long line", field, {1000, 700}},
         "find\u2028" + hebrew + " " + words + "\u2028at noon"},
        {{"a label from the right, a Hebrew word opening the long line", label, {1000, 700}},
         "find\u2028" + hebrew + " " + words + "\u2028at noon"},
        // So does one that opens with a long stretch of the other direction, or with an isolate or embedding closed
        // there; one wholly of the other direction shows the end that its own direction shows.
        {{"a title centred, a long Hebrew stretch opening the long line", centredTitle, {1000, 700}},
         "find\u2028" + Repeat(hebrew + " ", 30) + words + "\u2028at noon"},
        {{"the field from the right, a long Hebrew stretch opening the long line", fromTheRight, {1000, 700}},
         "find\u2028" + Repeat(hebrew + " ", 30) + words + "\u2028at noon"},
        {{"the field centred, an isolate opening the long line", field, {1000, 700}},
         "find\u2028\u2067" + hebrew + "\u2069 " + words + "\u2028at noon"},
        {{"a label from the right, an embedding opening the long line", label, {1000, 700}},
         "find\u2028\u202B" + hebrew + "\u202C " + words + "\u2028at noon"},
        {{"the field from the right, a long Hebrew line after a Latin one", fromTheRight, {1000, 700}},
         "find\u2028" + hebrewWords + "\u2028at noon"},
        // One that opens with an embedding of the paragraph's direction and reads the other way past it shows the end
        // that the whole text shows, as wide.
        {{"a title from the right, an embedding opening a long Hebrew line of numbers", title, {1000, 700}},
         "12 34 find the lamp\u2028\u202A\u05E9\u202C " + Repeat("\u05E9\u05D5\u05E7 12 ", 30'000) +
             " x\u0301\u2028\u200F\u2028find the lamp"},
        // A centred line of a long run of tabs alone stands beside the others, showing nothing.
        {{"the field centred, a line of tabs after a long line and a Hebrew one", field, {1000, 700}},
         words + "\u2028" + hebrew + "\u2028" + std::string(20'000, '\t')},
        {{"a label centred, a line of tabs before the long line", centredLabel, {1000, 700}},
         "find\u2028" + std::string(20'000, '\t') + "\u2028" + words},
        // So does one set from a side in a right-to-left paragraph, beside a long line that carries past it.
        {{"the field from the left, a line of tabs between a Hebrew word and a long Hebrew line",
          fromTheLeft,
          {1000, 700}},
         "\u05E9\u05D5\u05E7\u2028" + std::string(20'000, '\t') + "\u2028" + hebrewWords},
        // Its tabs take the font of the word before them, as in the whole text, where the shaper's run of them holds
        // that word: so the line is as tall as there.
        {{"the field from the left, 8,000 tabs between a Hebrew word and a long Hebrew line", fromTheLeft, {1000, 700}},
         "\u05E9\u05D5\u05E7\u2028" + std::string(8'000, '\t') + "\u2028" + hebrewWords},
        {{"the field from the right, 12,000 tabs between a Hebrew word and a long Hebrew line",
          fromTheRight,
          {1000, 700}},
         "\u05E9\u05D5\u05E7\u2028" + std::string(12'000, '\t') + "\u2028" + hebrewWords},
        // A mark of direction past the piece that a long line shows takes the font of the letter before it, as in the
        // whole line, at its height: the lines after it keep their places.
        {{"a label from the right, a long Hebrew line ending in a mark of its direction, then a long one",
          label,
          {1000, 700}},
         hebrewWords + "\u200F\u2028\U0001F600\u2028" + hebrewWords + "1,000\u2028at noon\u2028x\u0301 \u202B" +
             hebrew + "\u202C"},
    };
    for (const auto& test : cases) {
        const Boxed& boxed = test.boxed;
        const TextLayout layout(test.text, boxed.style, boxed.box);
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout whole(test.text, boxed.style, boxed.box);
        EXPECT_EQ(layout.LineStarts(), whole.LineStarts()) << boxed.name;
        EXPECT_EQ(layout.Size().y, whole.Size().y) << boxed.name;
        EXPECT_TRUE(layout.Overflows()) << boxed.name;
        // As wide as its box at least: the long line is wider, or cut off there with "…".
        EXPECT_GE(layout.Size().x, boxed.box.x) << boxed.name;
        for (const std::size_t start : whole.LineStarts())
            EXPECT_EQ(layout.CaretAt(start).y, whole.CaretAt(start).y) << boxed.name << " " << start;
    }
}

// A long line wholly of the other direction than its paragraph, after a line separator, is one run of it in the
// paragraph's: set from a side, the box shows the end of it that its own direction shows from there, with every short
// line of the paragraph, as the whole text does. The lines are short enough for the whole text to be measured at the
// size chosen, and long enough to be set in pieces.
TEST_F(Render, ALongLineWhollyOfTheOtherDirectionThanItsParagraphShowsTheEndThatTheWholeTextShows) {
    const std::string words = Repeat("find the lamp ", 6'000);
    const std::string word = Repeat("findthelamp", 7'600);
    const std::string shuk = "\u05E9\u05D5\u05E7";
    const std::string hebrew = shuk + " \u05DE\u05E0\u05D5\u05E8\u05D4";
    TextStyle fromTheRight = FieldStyle(TextAlign::Right);
    fromTheRight.wrap = false;
    fromTheRight.ellipsis = false;
    TextStyle fromTheLeft = fromTheRight;
    fromTheLeft.align = TextAlign::Left;
    const TextStyle title{.size = 48, .minSize = 24, .align = TextAlign::Right, .wrap = false};
    TextStyle titleFromTheLeft = title;
    titleFromTheLeft.align = TextAlign::Left;
    const TextStyle label{.size = 19, .align = TextAlign::Right, .wrap = false};
    TextStyle centred = fromTheRight;
    centred.align = TextAlign::Center;
    const struct {
        Boxed boxed;
        std::string text;
    } cases[] = {
        {{"the field from the right, a Hebrew word, then Latin words", fromTheRight, {1000, 700}},
         shuk + "\u2028" + words},
        {{"a title from the right, a Latin word between Hebrew lines", title, {1000, 700}},
         shuk + "\u2028" + word + "\u2028" + hebrew},
        {{"a label from the right, two Hebrew lines, then Latin words ending in a mark", label, {1000, 700}},
         shuk + "\u2028" + hebrew + "\u2028" + Repeat(words, 2) + "!\u2028at noon"},
        {{"the field from the left, Latin words between Hebrew lines", fromTheLeft, {1000, 700}},
         shuk + "\u2028" + words + "\u2028" + hebrew},
        {{"a title from the left, a Hebrew word, then Latin words", titleFromTheLeft, {1000, 700}},
         shuk + "\u2028" + words},
        // And a long Hebrew line in a paragraph left to right.
        {{"a title from the left, a Latin word, then Hebrew words", titleFromTheLeft, {1000, 700}},
         "find\u2028" + Repeat(hebrew + " ", 5'300)},
        // Words between tabs stand on the stops of the whole line, which its piece does not hold: such a line is set as
        // before.
        {{"a title from the left, a Latin word, then Hebrew words between tabs", titleFromTheLeft, {1000, 700}},
         "find\u2028" + Repeat(hebrew + "\t", 5'300)},
        // Marks of the paragraph's direction at the long line's ends stand apart from its run, and an embedding holds
        // it whole: the run shows the end that its own direction shows, and the mark takes the font of the letter
        // before it, as tall.
        {{"the field from the right, Latin words opening with a right-to-left mark", fromTheRight, {1000, 700}},
         shuk + "\u2028\u200F" + words},
        {{"a title from the right, Latin words in an embedding between Hebrew lines", title, {900, 100}},
         shuk + "\u2028\u202A" + words + "\u202C\u2028" + hebrew},
        {{"the field from the right, Latin words in an isolate after an Arabic letter mark", fromTheRight, {1000, 700}},
         shuk + "\u2028\u061C\u2066" + words + "\u2069"},
        {{"a label from the right, Latin words between a left-to-right and a right-to-left mark", label, {300, 30}},
         shuk + "\u2028\u200E" + Repeat(words, 2) + "\u200F"},
        {{"a title from the right, a Latin word, then Hebrew words between a right-to-left and a left-to-right mark",
          title,
          {900, 100}},
         "find\u2028\u200F" + Repeat(hebrew + " ", 5'300) + "\u200E"},
        // Centred, it shows its middle, as its bytes tell it: in a line of one letter, its middle in width.
        {{"the field centred, a Hebrew word, then a line of one Latin letter", centred, {1000, 700}},
         shuk + "\u2028" + std::string(84'001, 'x')},
    };
    for (const auto& test : cases) {
        const Boxed& boxed = test.boxed;
        const TextLayout layout(test.text, boxed.style, boxed.box);
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout whole(test.text, boxed.style, boxed.box);
        EXPECT_LT(layout.ShapedBytes(), whole.ShapedBytes()) << boxed.name;
        EXPECT_EQ(layout.LineStarts(), whole.LineStarts()) << boxed.name;
        EXPECT_EQ(layout.Size().y, whole.Size().y) << boxed.name;
        EXPECT_TRUE(layout.Overflows()) << boxed.name;
        for (const std::size_t start : whole.LineStarts())
            EXPECT_EQ(layout.CaretAt(start).y, whole.CaretAt(start).y) << boxed.name << " " << start;
        // The short lines and the long line's ends, or centred its middle: every caret in the box is the whole text's,
        // and no other stands there. The whole text's stand up to a million units from its start, as near as a float
        // holds them there.
        std::size_t shown = 0;
        std::size_t inTheBox = 0;
        std::vector<std::size_t> windows{0, test.text.size() - 6'000};
        if (boxed.style.align == TextAlign::Center) windows.push_back(test.text.size() / 2 - 3'000);
        for (const std::size_t from : windows)
            for (std::size_t offset = from; offset < std::min(test.text.size() + 1, from + 6'000); ++offset) {
                const Vec2 caret = layout.CaretAt(offset);
                const Vec2 expected = whole.CaretAt(offset);
                inTheBox += caret.x >= 0 && caret.x <= boxed.box.x;
                if (expected.x < 0 || expected.x > boxed.box.x) continue;
                ++shown;
                ASSERT_NEAR(caret.x, expected.x, 0.2f) << boxed.name << " " << offset;
                ASSERT_EQ(caret.y, expected.y) << boxed.name << " " << offset;
            }
        // A label 300 wide shows some 30 of them.
        EXPECT_GT(shown, boxed.box.x < 500 ? 20u : 50u) << boxed.name;
        EXPECT_EQ(inTheBox, shown) << boxed.name;
    }
}

TEST_F(Render, ALongLineCutToItsBeginningIsAsTallAsTheFontsPastItThatThePieceSetsOtherwise) {
    // A long line is set only as far as its beginning, with a word of each font past it that the piece lacks, whose
    // height the line takes. A font that only the line before a line separator takes, here an emoji's, is one that the
    // long line lacks; and after Hebrew letters, a number is set in the title's own font, not in theirs. Set from the
    // right or centred, it takes the height of the words before its piece.
    TextStyle field = FieldStyle(TextAlign::Left);
    field.wrap = false;
    field.ellipsis = false;
    const TextStyle title{.size = 48, .minSize = 24, .align = TextAlign::Left, .wrap = false};
    const TextStyle label{.size = 19, .align = TextAlign::Left, .wrap = false};
    TextStyle titleFromTheRight = title;
    titleFromTheRight.align = TextAlign::Right;
    TextStyle labelFromTheRight = label;
    labelFromTheRight.align = TextAlign::Right;
    TextStyle labelCentred = label;
    labelCentred.align = TextAlign::Center;
    TextStyle titleCentred = title;
    titleCentred.align = TextAlign::Center;
    const auto afterAnEmoji = [](int words, const char* after) {
        return "\U0001F600\u2028" + Repeat("find the lamp ", words) + "\U0001F600" + after;
    };
    const auto hebrewEndingInANumber = [](int words) {
        return Repeat("\u05E9\u05D5\u05E7 \u05DE\u05E0\u05D5\u05E8\u05D4 ", words) + "3.14";
    };
    const auto afterHan = [](int words) { return "\u4E2D\u6587\u5B57 " + Repeat("find the lamp ", words); };
    TextStyle fieldFromTheRight = field;
    fieldFromTheRight.align = TextAlign::Right;
    TextStyle fieldCentred = field;
    fieldCentred.align = TextAlign::Center;
    struct Case {
        const char* name;
        TextStyle style;
        std::string text;
    };
    const Case cases[] = {
        {"field", field, afterAnEmoji(7'200, "")},
        {"field ending in a line feed", field, afterAnEmoji(7'200, "\n")},
        {"title", title, afterAnEmoji(5'800, "")},
        {"label", label, afterAnEmoji(14'300, "")},
        {"Hebrew title", titleFromTheRight, hebrewEndingInANumber(4'450)},
        {"Hebrew label", labelFromTheRight, hebrewEndingInANumber(11'100)},
        // Centred, the line shows its middle, and the letter after it, a Hebrew one too, stands for the height of the
        // words about it.
        {"Hebrew title centred", titleCentred, hebrewEndingInANumber(4'450)},
        {"Hebrew title centred ending in a mark", titleCentred, hebrewEndingInANumber(4'450) + "x\u0301"},
        // A line that begins in Han stands its Latin letters higher, on the Han font's baseline: set from the right,
        // its piece holds the words before it, and centred, its letters stand as the line measured sets them.
        {"Han field from the right", fieldFromTheRight, afterHan(7'200)},
        {"Han field centred", fieldCentred, afterHan(7'200)},
        {"Han title from the right", titleFromTheRight, afterHan(5'800)},
        {"Han label centred", labelCentred, afterHan(14'300)},
        // A line that begins in Latin before its Han word stands on the Latin baseline, and its Han word reaches
        // further below it: centred, the line measured begins with that first word too.
        {"Latin, then Han, field centred", fieldCentred, "find " + afterHan(7'200)},
        {"Latin, then Han, title centred", titleCentred, "find " + afterHan(5'800)},
        // So with a number before that word: the number takes the script of the letters after it.
        {"a number, Latin, then Han, field centred", fieldCentred, "12 find " + afterHan(7'200)},
        // A mark that opens a line after a line separator takes the script of the Latin word before the separator, so
        // that the line stands on the Latin baseline, as one that begins with that word does.
        {"a mark, then Han, after a line separator, field", field, "find\u2028\u0301" + afterHan(7'200)},
        {"a mark, then Han, after a line separator, field centred", fieldCentred, "find\u2028\u0301" + afterHan(7'200)},
        {"a mark, then Han, after a line separator, field from the right", fieldFromTheRight,
         "find\u2028\u0301" + afterHan(7'200)},
        // So is a mark of a script of its own, whose font the line's height comes from.
        {"a Hebrew point after a line separator, field from the right", fieldFromTheRight,
         "find\u2028\u05B8" + Repeat("find the lamp ", 7'200)},
        // Short lines that open with a mark after the long line are not read with it: together too long to be held
        // beside its piece, they would be cut off with it, and lost.
        {"a long line, then short lines opening with marks, field", field,
         Repeat("find the lamp ", 7'200) + Repeat("\u2028\u0301x", 2'000)},
        {"a long line, then short lines opening with marks, field centred", fieldCentred,
         Repeat("find the lamp ", 7'200) + Repeat("\u2028\u0301x", 2'000)}};
    for (const Case& test : cases) {
        const std::string& text = test.text;
        const TextLayout layout(text, test.style, {1000, 700});
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout whole(text, test.style, {1000, 700});
        // Set in pieces, it costs the shaper less than the whole text does.
        EXPECT_LT(layout.ShapedBytes(), whole.ShapedBytes()) << test.name;
        EXPECT_EQ(layout.Overflows(), whole.Overflows()) << test.name;
        EXPECT_EQ(layout.Size().y, whole.Size().y) << test.name;
        EXPECT_EQ(layout.LineStarts(), whole.LineStarts()) << test.name;
        for (const std::size_t start : whole.LineStarts())
            EXPECT_EQ(layout.CaretAt(start).y, whole.CaretAt(start).y) << test.name << " " << start;
        std::size_t off = 0;
        for (std::size_t offset = 0; offset <= text.size(); offset += 997)
            off += layout.CaretAt(offset).y != whole.CaretAt(offset).y ? 1 : 0;
        EXPECT_EQ(off, 0u) << test.name;
        EXPECT_EQ(layout.CaretAt(text.size()).y, whole.CaretAt(text.size()).y) << test.name;
    }
}

// A box too low for two lines shows a short line and the top of the long line after it, which the whole text lays out:
// that line is set only as far as the shaper measures it, as where the box shows all of it, whatever its length; so is
// a line alone in a box lower than it, which shows only its top. A line separator ends the short line as a line feed
// does, in a box that shows both lines or only the top of the long one: the long line costs what it costs after a line
// feed, and the text is as tall as by a line feed, or cut off with "…" through the separator, one line, which costs
// what the box shows of it where the long line is over the box at every size, in a box of any height. A line in a box
// lower than it with tabs here and there, or a run of them far into it, costs what it costs in a box that holds it.
TEST_F(Render, AShortLineAndTheTopOfALineTooWideToMeasureInALowBoxCostWhatTheShaperMeasures) {
    TextStyle label{.family = "Noto Sans", .weight = FontWeight::Regular, .size = 19, .wrap = false, .ellipsis = true};
    label.richText = false;
    TextStyle labelNotCut = label;
    labelNotCut.ellipsis = false;
    labelNotCut.align = TextAlign::Center;
    TextStyle labelFromTheRight = labelNotCut;
    labelFromTheRight.align = TextAlign::Right;
    TextStyle field = FieldStyle(TextAlign::Right);
    field.wrap = false;
    TextStyle fieldFromTheLeft = field;
    fieldFromTheLeft.align = TextAlign::Left;
    const TextStyle title{.size = 48, .minSize = 24, .wrap = false};
    const TextStyle titleCentred{.size = 48, .minSize = 24, .align = TextAlign::Center, .wrap = false};
    TextStyle titleCentredCut = titleCentred;
    titleCentredCut.ellipsis = true;
    TextStyle fieldNotCut = field;
    fieldNotCut.ellipsis = false;
    TextStyle fieldCentredNotCut = fieldNotCut;
    fieldCentredNotCut.align = TextAlign::Center;
    constexpr std::size_t kMeasuredBytes = 400'000;
    // What a box shows of one line cut off with "…".
    constexpr std::size_t kShownBytes = 4'096;
    struct Case {
        TextStyle style;
        std::string letters;
        // None where the short line and the long one are one line.
        std::string separator = "\n";
        Vec2 box{300, 30};
        std::size_t shaped = kMeasuredBytes;
        // A tab after about so many bytes of letters, where not 0.
        std::size_t tabEvery = 0;
    };
    const std::string hebrewWords = "\u05E9\u05D5\u05E7 \u05DE\u05E0\u05D5\u05E8\u05D4 ";
    const Case cases[] = {
        {label, "abcdefghij"},
        {labelNotCut, "\u05D0\u05D1\u05D2\u05D3"},
        {field, "\u4E2D\u6587\u5B57"},
        {title, "abcdefghij"},
        {fieldFromTheLeft, "abcdefghij", "\u2028", {1000, 700}},
        {titleCentred, "\u4E2D\u6587\u5B57", "\u2028", {900, 100}},
        {labelFromTheRight, "\u05D0\u05D1\u05D2\u05D3", "\u2028"},
        {label, "abcdefghij", "\u2028", {300, 300}},
        // Cut off with "…" in a box of no height, or one that holds both lines.
        {fieldFromTheLeft, "abcdefghij", "\u2028", {1000, 0}, kShownBytes},
        {field, "\U0001F600", "\u2028", {1000, 0}, kShownBytes},
        {titleCentredCut, "\u4E2D\u6587\u5B57", "\u2028", {900, 0}, kShownBytes},
        {label, "\u4E2D\u6587\u5B57", "\u2028", {300, 300}, kShownBytes},
        {label, "\u05D0\u05D1\u05D2\u05D3", "\u2028", {300, 0}, kShownBytes},
        // One line in a box lower than it.
        {labelFromTheRight, "\u05D0\u05D1\u05D2\u05D3", "", {300, 10}},
        {labelNotCut, "abcdefghij", "", {300, 10}},
        {fieldNotCut, "abcdefghij", "", {1000, 5}},
        {fieldCentredNotCut, "abcdefghij", "", {1000, 5}},
        // The same with tabs here and there, from every side, as in a box that holds the line.
        {labelNotCut, "find the old lamp ", "", {300, 10}, kMeasuredBytes, 1'500},
        {labelFromTheRight, hebrewWords, "", {300, 10}, kMeasuredBytes, 2'000},
        {fieldNotCut, "find the old lamp ", "", {1000, 5}, kMeasuredBytes, 1'000},
        {fieldCentredNotCut, hebrewWords, "", {1000, 5}, kMeasuredBytes, 2'000},
        {title, "find the old lamp ", "", {1000, 5}, kMeasuredBytes, 1'500},
    };
    for (const Case& test : cases) {
        const std::string first = "find the lamp" + test.separator;
        const char* after = test.separator.empty()       ? " after a short word"
                            : test.separator == "\u2028" ? " after a line separator"
                                                         : "";
        const std::string name = Format("{}{}{} in {} x {}", test.letters, test.tabEvery > 0 ? " and tabs" : "", after,
                                        test.box.x, test.box.y);
        std::string letters;
        std::size_t nextTab = test.tabEvery;
        const auto lengthen = [&](std::string& line, std::size_t bytes) {
            while (line.size() < bytes) {
                line += test.letters;
                if (test.tabEvery > 0 && line.size() >= nextTab) {
                    line += '\t';
                    nextTab += test.tabEvery;
                }
            }
        };
        lengthen(letters, 1'000'000);
        std::string more = letters;
        lengthen(more, 3'000'000);
        const TextLayout layout(first + letters, test.style, test.box);
        const TextLayout longer(first + more, test.style, test.box);
        EXPECT_LT(layout.ShapedBytes(), test.shaped) << name;
        EXPECT_LT(longer.ShapedBytes(), test.shaped) << name;
        // A line of tabs set only as far as the shaper measures it is a little wider or narrower at 3 MB than at
        // 1 MB, as in a box that holds it, and a centred or right one's carets move with its width.
        const bool apart = test.tabEvery > 0;
        EXPECT_EQ(longer.Size().y, layout.Size().y) << name;
        if (!apart) EXPECT_EQ(longer.Size().x, layout.Size().x) << name;
        EXPECT_EQ(longer.LineStarts(), layout.LineStarts()) << name;
        for (std::size_t offset = 0; offset < first.size() + 2'000; ++offset) {
            ASSERT_EQ(longer.CaretAt(offset).y, layout.CaretAt(offset).y) << name << " " << offset;
            if (!apart || test.style.align == TextAlign::Left)
                ASSERT_EQ(longer.CaretAt(offset).x, layout.CaretAt(offset).x) << name << " " << offset;
        }
        if (!test.style.ellipsis && test.separator == "\u2028") {
            const TextLayout byALineFeed("find the lamp\n" + letters, test.style, test.box);
            EXPECT_EQ(layout.Size().y, byALineFeed.Size().y) << name;
        }
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout whole(first + letters, test.style, test.box);
        EXPECT_TRUE(layout.Overflows()) << name;
        EXPECT_EQ(layout.Overflows(), whole.Overflows()) << name;
        EXPECT_EQ(layout.Size().y, whole.Size().y) << name;
        EXPECT_EQ(layout.LineStarts(), whole.LineStarts()) << name;
        // Centred or from the right, the short line stands by the long one, whose whole width is past the shaper's.
        // Cut off with "…", the line runs on through a line separator, where the whole text's carets take the coarser
        // units of its long line.
        const std::size_t own = test.separator == "\n" ? first.size() : first.size() - test.separator.size();
        for (std::size_t offset = 0; test.style.align == TextAlign::Left && offset < own; ++offset)
            ASSERT_EQ(layout.CaretAt(offset), whole.CaretAt(offset)) << name << " " << offset;
    }
    // Two long lines after a short one, cut off with "…" in a box of no height, are one line with it, and the box shows
    // its beginning, as in the whole text.
    struct Separated {
        TextStyle style;
        std::string first, letters;
        Vec2 box;
    };
    // Words that repeat only a long way apart are read for their levels to the end, not shaped.
    const Separated separated[] = {{field, "3.14", "\U0001F600", {1000, 0}},
                                   {label, "find the lamp", "\u05D0\u05D1\u05D2\u05D3", {300, 0}},
                                   {field, "find the lamp", " " + Repeat("מנורה עוד שוק ", 5) + "בית ספר", {1000, 0}},
                                   {label, "find the lamp", " " + Repeat("مصباح سوق بيت ", 5) + "كتاب", {300, 0}},
                                   {field, "שוק", " " + Repeat("find the old lamp ", 4) + "in the market", {1000, 0}}};
    for (const Separated& test : separated) {
        std::string letters;
        while (letters.size() < 120'000) letters += test.letters;
        const std::string text = test.first + "\u2028" + letters + "\u2028" + letters;
        const TextLayout layout(text, test.style, test.box);
        EXPECT_LT(layout.ShapedBytes(), kShownBytes) << test.first;
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout whole(text, test.style, test.box);
        EXPECT_TRUE(layout.Overflows()) << test.first;
        EXPECT_EQ(layout.Overflows(), whole.Overflows()) << test.first;
        EXPECT_EQ(layout.Size(), whole.Size()) << test.first;
        EXPECT_EQ(layout.LineStarts(), whole.LineStarts()) << test.first;
        for (std::size_t offset = 0; offset < 3'000; ++offset)
            ASSERT_EQ(layout.CaretAt(offset), whole.CaretAt(offset)) << test.first << " " << offset;
    }
    // A box lower than a line shows no line whole: a run carries the only line past its side, and the line costs the
    // few letters before the run, from any side, cut off or not.
    std::string words;
    while (words.size() < 1'000'000) words += " find the old lamp";
    for (const TextAlign align : {TextAlign::Left, TextAlign::Center})
        for (const bool ellipsis : {false, true}) {
            const TextStyle low{.size = 30, .align = align, .wrap = false, .ellipsis = ellipsis};
            const TextLayout layout("find " + std::string(2'500, '\t') + words, low, {300, 30});
            EXPECT_LT(layout.ShapedBytes(), 1'000) << static_cast<int>(align) << " " << ellipsis;
        }
    // Nor where the run begins past the bytes at which a line may be too wide to measure, but the line before it is
    // not: the sizes tried lay the line out only as far as the run, at the cost of the letters before it.
    std::string before;
    while (before.size() < 40'000) before += " find the old lamp";
    const std::string far = before + std::string(20'000, '\t') + words;
    for (const TextAlign align : {TextAlign::Left, TextAlign::Center})
        for (const bool ellipsis : {false, true}) {
            TextStyle low = labelNotCut;
            low.align = align;
            low.ellipsis = ellipsis;
            const TextLayout layout(far, low, {300, 10});
            EXPECT_LT(layout.ShapedBytes(), 3 * before.size()) << static_cast<int>(align) << " " << ellipsis;
            EXPECT_TRUE(layout.Overflows()) << static_cast<int>(align) << " " << ellipsis;
        }
    // A run far into a line too wide to measure ends nothing that the box shows: the line costs and looks as in a box
    // that holds it, from any side.
    const std::string half = words.substr(0, 500'000);
    const std::string ran = half + std::string(20'000, '\t') + half;
    for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        labelNotCut.align = align;
        const TextLayout layout(ran, labelNotCut, {300, 10});
        const TextLayout holding(ran, labelNotCut, {300, 30});
        EXPECT_LT(layout.ShapedBytes(), kMeasuredBytes) << static_cast<int>(align);
        EXPECT_TRUE(layout.Overflows()) << static_cast<int>(align);
        EXPECT_EQ(layout.Size(), holding.Size()) << static_cast<int>(align);
        EXPECT_EQ(layout.LineStarts(), holding.LineStarts()) << static_cast<int>(align);
        for (std::size_t offset = 0; offset < ran.size(); offset += offset < 3'000 ? 1 : 997)
            ASSERT_EQ(layout.CaretAt(offset), holding.CaretAt(offset)) << static_cast<int>(align) << " " << offset;
    }
}

// Lines after line separators that the shaper measures each are not too wide to measure for all of them together: the
// text is laid out once, as the whole text, whatever the lines' letters.
TEST_F(Render, LinesAfterALineSeparatorThatTheShaperMeasuresEachAreLaidOutOnce) {
    TextStyle label{.family = "Noto Sans", .weight = FontWeight::Regular, .size = 19, .wrap = false};
    label.richText = false;
    label.align = TextAlign::Center;
    const std::pair<std::string, std::string> cases[] = {
        {"\U0001F600", "\u05D0\u05D1\u05D2\u05D3"},
        {"\u05D0\u05D1\u05D2\u05D3", "\u05D0\u05D1\u05D2\u05D3"},
    };
    for (const auto& [first, second] : cases) {
        std::string text = "find the lamp\u2028";
        for (const std::size_t end = text.size() + 150'000; text.size() < end;) text += first;
        text += "\u2028";
        for (const std::size_t end = text.size() + 150'000; text.size() < end;) text += second;
        const TextLayout layout(text, label, {300, 300});
        EXPECT_LT(layout.ShapedBytes(), text.size() + 4 * 4096) << first << second;
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout whole(text, label, {300, 300});
        EXPECT_EQ(layout.Size(), whole.Size()) << first << second;
        EXPECT_EQ(layout.LineStarts(), whole.LineStarts()) << first << second;
        for (const std::size_t start : whole.LineStarts())
            EXPECT_EQ(layout.CaretAt(start), whole.CaretAt(start)) << first << second << " " << start;
    }
}

// A line from the right with a short run of tabs before a megabyte of words is told too wide to measure by beginnings
// of it: the run's joiners make the first suggest a far longer one, which the letters of the next tell better. The
// line costs little more than the one suggested at first, whatever the run.
TEST_F(Render, ALineFromTheRightWithAShortRunBeforeAMegabyteOfWordsCostsLittleMoreThanTheBeginningItsRunSuggests) {
    TextStyle field = FieldStyle(TextAlign::Right);
    field.wrap = false;
    field.ellipsis = false;
    std::string words;
    while (words.size() < 1'000'000) words += " find the old lamp";
    for (const std::size_t tabs : {2'000, 2'200, 2'400, 2'600}) {
        const TextLayout layout("find " + std::string(tabs, '\t') + words, field, {300, 30});
        EXPECT_LT(layout.ShapedBytes(), 240'000) << tabs;
        EXPECT_TRUE(layout.Overflows()) << tabs;
    }
}

TEST_F(Render, ALinePastWhatTheShapersIntegersHoldInABoxOfNoWidthIsSetAsFarAsItIsMeasured) {
    // A line that does not wrap in a box of no width, of words between runs of tabs, wider at the size that fits the
    // box's height than the shaper's integers hold: laid out whole, its positions past them overflow, and its tabs cost
    // it the square of the line. It is set only as far as the shaper measures it, each caret on the line as set, at the
    // size that fits, as is one that a beginning tried shows past them, and one between line separators, whose other
    // lines stay, each caret on its own line, cut off with "…" or not, as is a line of words alone beside line
    // separators or vertical tabs, at the cost of what is set. A line past those integers only at a larger size tried
    // is set as the whole text, as are lines within them that only together pass them.
    const std::string words = Repeat("find the lamp at noon ", 100);
    const std::string hebrew = Repeat("\u05E9\u05D5\u05E7 \u05DE\u05E0\u05D5\u05E8\u05D4 ", 100);
    const std::string han = Repeat("\u4E2D\u6587\u5B57 \u6587\u5B57 ", 100);
    std::string label;
    for (int run = 0; run < 110; ++run) label += "find the lamp " + std::string(200 + run * 37 % 600, '\t');
    // The words with another word amid them, of a font or direction of its own.
    const auto amid = [](const std::string& words, const std::string& word) {
        return words.substr(0, words.size() / 2) + word + words.substr(words.size() / 2);
    };
    // The field's style on one line, from a side.
    const auto field = [](TextAlign align) {
        TextStyle style = FieldStyle(align);
        style.wrap = false;
        return style;
    };
    // A Han word of a letter of each of forty blocks of the alphabet.
    const std::string manyBlocks =
        "\u4E00\u4E8C\u4F60\u5011\u5177\u5206\u52A0\u5317\u53F0\u5404\u5728\u5B57\u5C0F\u5E74"
        "\u6210\u65B0\u660E\u6700\u6837\u6C34\u706B\u7269\u751F\u7684\u770B\u793E\u7A7A"
        "\u7ECF\u884C\u897F\u8BF4\u8FD8\u9053\u90FD\u91CC\u957F\u95EE\u9762\u9AD8 ";
    // A megabyte of Han words of ten thousand different letters, all of one font.
    std::string manyLetters;
    for (std::uint32_t letter = 0; manyLetters.size() < 1'000'000; ++letter) {
        const std::uint32_t han = 0x4E00 + letter * 7919 % 10'000;
        manyLetters += {static_cast<char>(0xE0 | han >> 12), static_cast<char>(0x80 | (han >> 6 & 0x3F)),
                        static_cast<char>(0x80 | (han & 0x3F))};
        if (letter % 3 == 2) manyLetters += ' ';
    }
    const struct {
        Boxed boxed;
        std::string text;
        float height;
        bool whole = false;
        // The most bytes handed to the shaper, where it is bounded.
        std::size_t shaped = 0;
    } cases[] = {
        {{"a label from the right, 0 x 60", {.size = 19, .align = TextAlign::Right, .ellipsis = true}, {0, 60}},
         label,
         23.75f},
        {{"the field's style centred, 0 x 30", FieldStyle(TextAlign::Center), {0, 30}},
         words + std::string(25'000, '\t') + words + std::string(27'000, '\t') + words,
         28.75f},
        {{"the same, past them only at the largest size", FieldStyle(TextAlign::Center), {0, 30}},
         words + std::string(15'000, '\t') + words + std::string(15'000, '\t') + words,
         28.75f,
         true},
        // A beginning of the line, tried for whether it is too wide to measure, reaches past them.
        {{"the same, one run far into a long line", FieldStyle(TextAlign::Center), {0, 30}},
         Repeat(words, 2) + std::string(50'000, '\t') + Repeat(words, 100),
         28.75f},
        // Each line between line separators keeps its own line.
        {{"a title between two short lines, 0 x 700", {.size = 48, .minSize = 24}, {0, 700}},
         "find\u2028" + words + std::string(25'000, '\t') + words + std::string(27'000, '\t') + words +
             "\u2028find the lamp",
         180.0f},
        // So does a line after a line separator that reads the other way, set in the paragraph's direction.
        {{"the same title, a Hebrew line after", {.size = 48, .minSize = 24}, {0, 700}},
         "find\u2028" + words + std::string(25'000, '\t') + words + std::string(27'000, '\t') + words +
             "\u2028\u05E9\u05D5\u05E7 \u05DE\u05E0\u05D5\u05E8\u05D4",
         180.0f},
        // Set from the right, the line shows its end: where that is a few letters after its last run, no wider than a
        // screen, it is set from the run's tabs, which carry it past any. A line past the shaper's integers by less
        // than a letter's width still is, where the shaper breaks it after a tab.
        {{"the same title from the right, ending in words",
          {.size = 48, .minSize = 24, .align = TextAlign::Right},
          {0, 700}},
         "find\u2028" + words + std::string(25'000, '\t') + words + std::string(27'000, '\t') + words +
             "\u2028find the lamp",
         180.0f},
        {{"the same ending in a number", {.size = 48, .minSize = 24, .align = TextAlign::Right}, {0, 700}},
         "find\u2028" + words + std::string(25'000, '\t') + words + std::string(27'000, '\t') + "1\u2028find the lamp",
         180.0f},
        {{"the same from the left, ending in a few words", {.size = 48, .minSize = 24}, {0, 700}},
         "find\u2028" + words + std::string(25'000, '\t') + words + std::string(27'000, '\t') +
             "find the lamp at noon\u2028find the lamp",
         180.0f},
        // Right to left from the left, the line shows its end too, and is set from the run's tabs where the words it
        // leaves out take no font that its own lack: the tabs that begin it take the height that they take alone among
        // the line's pieces of height, a little over the Hebrew letters' own.
        {{"a Hebrew title from the left, ending in words",
          {.size = 48, .minSize = 24, .align = TextAlign::Left},
          {0, 700}},
         "\u05E9\u05D5\u05E7\u2028" + hebrew + std::string(25'000, '\t') + hebrew + std::string(27'000, '\t') + hebrew +
             "\u2028\u05E9\u05D5\u05E7",
         181.382812f},
        // So it is where the words it leaves out hold a word of another font or direction, an Arabic word, an emoji or
        // a number, which measured alone reach no further above or below the baseline than the piece's line.
        {{"the same Hebrew title, an Arabic word before the runs",
          {.size = 48, .minSize = 24, .align = TextAlign::Left},
          {0, 700}},
         "\u05E9\u05D5\u05E7\u2028" + amid(hebrew, "\u0633\u0648\u0642 ") + std::string(25'000, '\t') + hebrew +
             std::string(27'000, '\t') + hebrew + "\u2028\u05E9\u05D5\u05E7",
         181.382812f},
        {{"the same, an emoji before the runs", {.size = 48, .minSize = 24, .align = TextAlign::Left}, {0, 700}},
         "\u05E9\u05D5\u05E7\u2028" + amid(hebrew, "\U0001F600 ") + std::string(25'000, '\t') + hebrew +
             std::string(27'000, '\t') + hebrew + "\u2028\u05E9\u05D5\u05E7",
         181.382812f},
        {{"the same, a number between the runs", {.size = 48, .minSize = 24, .align = TextAlign::Left}, {0, 700}},
         "\u05E9\u05D5\u05E7\u2028" + hebrew + std::string(25'000, '\t') + amid(hebrew, "12 ") +
             std::string(27'000, '\t') + hebrew + "\u2028\u05E9\u05D5\u05E7",
         181.382812f},
        // Or where they hold what the script of a letter does not tell the font of, vowel points, Persian letters, a
        // number just before a run or a word in bold: the shaper tells the fonts of the words left out.
        {{"the same, a word with vowel points before the runs",
          {.size = 48, .minSize = 24, .align = TextAlign::Left},
          {0, 700}},
         "\u05E9\u05D5\u05E7\u2028" + amid(hebrew, "\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD ") +
             std::string(25'000, '\t') + hebrew + std::string(27'000, '\t') + hebrew + "\u2028\u05E9\u05D5\u05E7",
         181.382812f},
        {{"the same, a Persian word before the runs", {.size = 48, .minSize = 24, .align = TextAlign::Left}, {0, 700}},
         "\u05E9\u05D5\u05E7\u2028" + amid(hebrew, "\u067E\u0627\u0631\u0633\u06CC ") + std::string(25'000, '\t') +
             hebrew + std::string(27'000, '\t') + hebrew + "\u2028\u05E9\u05D5\u05E7",
         181.382812f},
        {{"the same, a number just before the first run",
          {.size = 48, .minSize = 24, .align = TextAlign::Left},
          {0, 700}},
         "\u05E9\u05D5\u05E7\u2028" + hebrew + "12" + std::string(25'000, '\t') + hebrew + std::string(27'000, '\t') +
             hebrew + "\u2028\u05E9\u05D5\u05E7",
         181.382812f},
        {{"the same, a word in bold before the runs", {.size = 48, .minSize = 24, .align = TextAlign::Left}, {0, 700}},
         "\u05E9\u05D5\u05E7\u2028" + amid(hebrew, "<b>\u05E9\u05D5\u05E7</b> ") + std::string(25'000, '\t') + hebrew +
             std::string(27'000, '\t') + hebrew + "\u2028\u05E9\u05D5\u05E7",
         181.382812f},
        // Left to right from the right, a Hebrew word before the runs and in the end that shows.
        {{"a title from the right, a Hebrew word before the runs and after",
          {.size = 48, .minSize = 24, .align = TextAlign::Right},
          {0, 700}},
         "find\u2028" + amid(words, "\u05E9\u05D5\u05E7 ") + std::string(25'000, '\t') + words +
             std::string(27'000, '\t') + amid(words, "\u05E9\u05D5\u05E7 ") + "\u2028find",
         181.382812f},
        // Or only before the runs, taller than the end that shows, whose height the tab that begins it carries.
        {{"the same title, a Hebrew word only before the runs",
          {.size = 48, .minSize = 24, .align = TextAlign::Right},
          {0, 700}},
         "find\u2028" + amid(words, "\u05E9\u05D5\u05E7 ") + std::string(25'000, '\t') + words +
             std::string(27'000, '\t') + words + "\u2028find",
         181.382812f},
        // So is one whose last run is short beside the long one left out: its piece begins inside the long one, and
        // holds the short one too. (A word right to left costs the shaper seconds here, whatever is set.)
        {{"the same title, an emoji only before a long run and a short one",
          {.size = 48, .minSize = 24, .align = TextAlign::Right},
          {0, 700}},
         "find\u2028" + amid(words, "\U0001F600 ") + std::string(52'000, '\t') + words + std::string(1'000, '\t') +
             words + "\u2028find",
         181.382812f},
        {{"the same, a Han word only before a long run and a short one",
          {.size = 48, .minSize = 24, .align = TextAlign::Right},
          {0, 700}},
         "find\u2028" + amid(words, "\u4E2D\u6587 ") + std::string(52'000, '\t') + words + std::string(1'000, '\t') +
             words + "\u2028find",
         182.927734f},
        {{"the same title, a Hebrew word with vowel points only before the runs",
          {.size = 48, .minSize = 24, .align = TextAlign::Right},
          {0, 700}},
         "find\u2028" + amid(words, "\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD ") + std::string(25'000, '\t') + words +
             std::string(27'000, '\t') + words + "\u2028find",
         181.382812f},
        {{"the same, an Arabic word between the runs",
          {.size = 48, .minSize = 24, .align = TextAlign::Right},
          {0, 700}},
         "find\u2028" + words + std::string(25'000, '\t') + amid(words, "\u0633\u0648\u0642 ") +
             std::string(27'000, '\t') + words + "\u2028find",
         181.382812f},
        // So does a word of another script only before the runs or between them, of letters of several blocks, with
        // marks, or an emoji, left to right: each of their fonts makes the line taller.
        {{"the same, a Han word only before the runs",
          {.size = 48, .minSize = 24, .align = TextAlign::Right},
          {0, 700}},
         "find\u2028" + amid(words, "\u4E2D\u6587 ") + std::string(25'000, '\t') + words + std::string(27'000, '\t') +
             words + "\u2028find",
         182.927734f},
        {{"the same, a Devanagari word only before the runs",
          {.size = 48, .minSize = 24, .align = TextAlign::Right},
          {0, 700}},
         "find\u2028" + amid(words, "\u0915\u093F\u0924\u093E\u092C ") + std::string(25'000, '\t') + words +
             std::string(27'000, '\t') + words + "\u2028find",
         186.288086f},
        {{"the same, an emoji between the runs", {.size = 48, .minSize = 24, .align = TextAlign::Right}, {0, 700}},
         "find\u2028" + words + std::string(25'000, '\t') + amid(words, "\U0001F600 ") + std::string(27'000, '\t') +
             words + "\u2028find",
         181.382812f},
        {{"the same, a Myanmar word between the runs",
          {.size = 48, .minSize = 24, .align = TextAlign::Right},
          {0, 700}},
         "find\u2028" + words + std::string(25'000, '\t') + amid(words, "\u1019\u103C\u1014\u103A ") +
             std::string(27'000, '\t') + words + "\u2028find",
         186.864258f},
        // A Han word of letters of more blocks than words are held for, each of the blocks held with the word.
        {{"the same, a Han word of letters of forty blocks before the runs",
          {.size = 48, .minSize = 24, .align = TextAlign::Right},
          {0, 700}},
         "find\u2028" + amid(words, manyBlocks) + std::string(25'000, '\t') + words + std::string(27'000, '\t') +
             words + "\u2028find",
         182.927734f},
        // Without a width, a form feed or a next-line mark ends no line.
        {{"the same with a form feed and a next-line mark", FieldStyle(TextAlign::Center), {0, 30}},
         "find\f" + words + std::string(25'000, '\t') + words + std::string(27'000, '\t') + words + "\u0085find",
         28.75f},
        // So does a title cut off with "…", which a box of no width never cuts off.
        {{"the same title cut off with an ellipsis", {.size = 48, .minSize = 24, .ellipsis = true}, {0, 700}},
         "find\u2028" + words + std::string(25'000, '\t') + words + std::string(27'000, '\t') + words +
             "\u2028find the lamp",
         180.0f},
        // A line of a megabyte of words between line separators or vertical tabs, without tabs, is set as far as it
        // is measured too, not laid out whole.
        {{"a title, a megabyte of words between line separators", {.size = 48, .minSize = 24}, {0, 700}},
         "find\u2028" + Repeat(words, 460) + "\u2028at noon",
         180.0f,
         false,
         200'000},
        {{"the same cut off with an ellipsis", {.size = 48, .minSize = 24, .ellipsis = true}, {0, 700}},
         "find\u2028" + Repeat(words, 460) + "\u2028at noon",
         180.0f,
         false,
         200'000},
        // A box of no width cuts off nothing: with "…" too, the line is as tall as a word of another font far past
        // what is set.
        {{"the same with a word in Devanagari far into the line",
          {.size = 48, .minSize = 24, .ellipsis = true},
          {0, 700}},
         "find\u2028" + Repeat(words, 230) + "\u0915\u093F\u0924\u093E\u092C " + Repeat(words, 230) + "\u2028at noon",
         186.288086f,
         false,
         200'000},
        {{"the same in a label", {.size = 19}, {0, 700}},
         "find\u2028" + Repeat(words, 460) + "\u2028at noon",
         71.25f,
         false,
         250'000},
        // So does the empty line after a line feed that ends the text.
        {{"the same title, a line feed after the long line", {.size = 48, .minSize = 24}, {0, 700}},
         "find\n" + Repeat(words, 460) + "\n",
         180.0f,
         false,
         200'000},
        {{"the same title between vertical tabs, which end no line", {.size = 48, .minSize = 24}, {0, 700}},
         "find\v" + Repeat(words, 460) + "\vat noon",
         60.0f,
         false,
         200'000},
        // A box too low for a line at every size sets a megabyte of words at the least size, where the piece of it that
        // the shaper measures at once is narrower than a screen, Hebrew letters taking two bytes: it is set further, as
        // far as reaches past any screen, not laid out whole, with tabs here and there or none; so is one that a size
        // above the least fits.
        {{"the field's style from the left, a megabyte of words in 0 x 5", field(TextAlign::Left), {0, 5}},
         Repeat(words, 460),
         17.5f,
         false,
         400'000},
        {{"a Hebrew title from the right, a megabyte with tabs in 0 x 5",
          {.size = 48, .minSize = 24, .align = TextAlign::Right, .wrap = false},
          {0, 5}},
         Repeat(hebrew + "\t", 500),
         30.0f,
         false,
         400'000},
        {{"the field's style centred, a megabyte of Hebrew with tabs in 0 x 40", field(TextAlign::Center), {0, 40}},
         Repeat(hebrew + "\t", 500),
         38.75f,
         false,
         400'000},
        // So is a line of Hebrew without tabs in a box that shows a line, at the size of which the piece is narrower
        // than a screen, and a line in one font whose letters stand in many blocks, as Han, or Latin past the accents.
        {{"the field's style centred, a megabyte of Hebrew in 0 x 40", field(TextAlign::Center), {0, 40}},
         Repeat(hebrew, 560),
         38.75f,
         false,
         400'000},
        {{"a title from the left, a megabyte of Han in 0 x 5",
          {.size = 48, .minSize = 24, .align = TextAlign::Left, .wrap = false},
          {0, 5}},
         Repeat(han, 600),
         30.0f,
         false,
         400'000},
        {{"the same title, Han of ten thousand different letters",
          {.size = 48, .minSize = 24, .align = TextAlign::Left, .wrap = false},
          {0, 5}},
         manyLetters,
         30.0f,
         false,
         400'000},
        {{"the field's style from the left, the same Han in 0 x 5", field(TextAlign::Left), {0, 5}},
         manyLetters,
         17.5f,
         false,
         400'000},
        {{"the field's style from the right, a megabyte of Han with tabs in 0 x 5", field(TextAlign::Right), {0, 5}},
         Repeat(han + "\t", 600),
         17.5f,
         false,
         400'000},
        {{"the field's style from the left, a megabyte of Latin past the accents in 0 x 5",
          field(TextAlign::Left),
          {0, 5}},
         Repeat("\u0250\u0251\u0252 find ", 75'000),
         17.5f,
         false,
         400'000},
        // So is a line of letters of several fonts, where the piece set holds a run of each font and script that the
        // whole line takes: emoji, Hebrew or Arabic words with numbers and stops, and words of three scripts, from a
        // side that shows what the whole line shows. Each line is a little past those integers at the least size, where
        // the whole line would be laid out at each size tried.
        {{"the field's style from the left, a line of emoji in 0 x 5", field(TextAlign::Left), {0, 5}},
         Repeat("\U0001F600 ", 175'000),
         18.0859375f,
         false,
         500'000},
        {{"a Hebrew title from the right, words with numbers and stops in 0 x 5",
          {.size = 48, .minSize = 24, .align = TextAlign::Right, .wrap = false},
          {0, 5}},
         Repeat("\u05E9\u05D5\u05E7 12 \u05DE\u05E0\u05D5\u05E8\u05D4. ", 18'500),
         30.6914062f,
         false,
         400'000},
        {{"an Arabic title from the left, words with numbers and stops in 0 x 40",
          {.size = 48, .minSize = 24, .align = TextAlign::Left, .wrap = false},
          {0, 40}},
         Repeat("\u0633\u0648\u0642 12 \u0645\u0635\u0628\u0627\u062D. ", 15'000),
         39.6425781f,
         false,
         400'000},
        {{"a title from the left, words of Latin, Hebrew and Han in 0 x 5",
          {.size = 48, .minSize = 24, .align = TextAlign::Left, .wrap = false},
          {0, 5}},
         Repeat("find \u05E9\u05D5\u05E7 \u4E2D\u6587 ", 19'000),
         32.1552734f,
         false,
         400'000},
        // Lines within them, together past them, either side of a line separator, each measured as the whole text.
        {{"the field's style centred, 0 x 0", FieldStyle(TextAlign::Center), {0, 0}},
         words + std::string(25'000, '\t') + words + "\u2028" + words + std::string(25'000, '\t') + words,
         90.0f,
         true},
    };
    for (const auto& test : cases) {
        const Boxed& boxed = test.boxed;
        const std::string& text = test.text;
        const TextLayout layout(text, boxed.style, boxed.box);
        EXPECT_LT(layout.TabSteps(), text.size()) << boxed.name;
        if (test.shaped > 0) {
            EXPECT_LT(layout.ShapedBytes(), test.shaped) << boxed.name;
        }
        EXPECT_EQ(layout.Size().y, test.height) << boxed.name;
        // Each caret is looked up among all, so every few bytes are taken, and every byte of the line's end.
        const auto offsets = [&](auto check) {
            const std::size_t every = std::max<std::size_t>(61, text.size() / 1'000);
            for (std::size_t offset = 0; offset <= text.size(); offset += offset + 256 < text.size() ? every : 1)
                check(offset);
        };
        if (test.whole) {
            const TextLayout::AtOnceForTests atOnce;
            const TextLayout whole(text, boxed.style, boxed.box);
            EXPECT_EQ(layout.Size(), whole.Size()) << boxed.name;
            EXPECT_EQ(layout.LineStarts(), whole.LineStarts()) << boxed.name;
            EXPECT_EQ(GlyphsDrawn(layout), GlyphsDrawn(whole)) << boxed.name;
            offsets([&](std::size_t offset) {
                EXPECT_EQ(layout.CaretAt(offset), whole.CaretAt(offset)) << boxed.name << " " << offset;
            });
            continue;
        }
        // Each caret past the first letters of its line stands on that line, where the whole text's do, and the caret
        // before a line separator at its line's end, as the caret after it.
        const std::vector<std::size_t>& starts = layout.LineStarts();
        // Each line begins with it: the whole text takes the line before's end for the offsets of a ligature there.
        constexpr std::string_view kFirstWord = "find";
        offsets([&](std::size_t offset) {
            const auto line = static_cast<std::size_t>(std::ranges::upper_bound(starts, offset) - starts.begin()) - 1;
            const std::size_t next = line + 1 < starts.size() ? starts[line + 1] : text.size();
            if (offset <= starts[line] + kFirstWord.size()) return;
            EXPECT_EQ(layout.CaretAt(offset).y, layout.CaretAt((starts[line] + next) / 2).y)
                << boxed.name << " " << offset;
        });
        const std::string_view separator = "\u2028";
        for (std::size_t line = 1; line < starts.size(); ++line) {
            if (text.compare(starts[line] - separator.size(), separator.size(), separator) == 0)
                EXPECT_EQ(layout.CaretAt(starts[line] - separator.size()), layout.CaretAt(starts[line]))
                    << boxed.name << " " << line;
        }
        // Set from the right, the line ends at the box's side; centred, its middle stands there; from the left, it
        // begins there.
        const float width = layout.Size().x;
        const float left = boxed.style.align == TextAlign::Right    ? -width
                           : boxed.style.align == TextAlign::Center ? -width / 2
                                                                    : 0.0f;
        std::size_t off = 0;
        offsets([&](std::size_t offset) {
            const float x = layout.CaretAt(offset).x;
            off += x < left - 0.5f || x > left + width + 0.5f ? 1 : 0;
        });
        EXPECT_EQ(off, 0u) << boxed.name;
    }
}

// A title from the left in a box of no width whose long line shows only its end, after words left out before its runs,
// of other fonts: a later word of a script already among them may take a font of its own, taller, as a Hebrew word
// with a cantillation mark or an Arabic ligature set as one letter. The title is as tall as the whole text.
TEST_F(Render, ATitleOfALongLineInABoxOfNoWidthIsAsTallAsTheWordsItLeavesOutBeforeItsRuns) {
    const std::string hebrew = Repeat("\u05E9\u05D5\u05E7 \u05DE\u05E0\u05D5\u05E8\u05D4 ", 100);
    const std::string half = hebrew.substr(0, hebrew.size() / 2);
    const TextStyle title{.size = 48, .minSize = 24, .align = TextAlign::Left};
    const std::pair<std::string, float> cases[] = {
        {"\u05E9\u0591 ", 182.006836f},
        {"\u0633\u0648\u0642 \uFDFA ", 182.735352f},
    };
    for (const auto& [word, height] : cases) {
        const std::string text = "\u05E9\u05D5\u05E7\u2028" + half + word + half + std::string(25'000, '\t') + hebrew +
                                 std::string(27'000, '\t') + hebrew + "\u2028\u05E9\u05D5\u05E7";
        const TextLayout layout(text, title, {0, 700});
        EXPECT_EQ(layout.Size().y, height) << word;
    }
}

// The same title with a long run of tabs before its last in a span of a larger size: the tabs alone there take the
// font that sets tabs alone at that size, taller than any word the line holds, and the title is as tall as the whole
// text.
TEST_F(Render, ATitleOfALongLineInABoxOfNoWidthIsAsTallAsTheTabsItLeavesOutInALargerSpan) {
    const std::string hebrew = Repeat("\u05E9\u05D5\u05E7 \u05DE\u05E0\u05D5\u05E8\u05D4 ", 100);
    const std::string half = hebrew.substr(0, hebrew.size() / 2);
    const TextStyle title{.size = 48, .minSize = 24, .align = TextAlign::Left};
    const std::string text = "\u05E9\u05D5\u05E7\u2028" + half + "<size=60>" + std::string(6'000, '\t') + "</size> " +
                             half + std::string(25'000, '\t') + hebrew + std::string(27'000, '\t') + hebrew +
                             "\u2028\u05E9\u05D5\u05E7";
    const TextLayout layout(text, title, {0, 700});
    EXPECT_EQ(layout.Size().y, 195.0f);
}

// A title of a megabyte of words in a box of no width lower than a line, set at the least size, where the piece of its
// line that shows would be narrower than a screen: a word a quarter in, which no such piece holds from either side or
// about the middle, takes a font of its own, taller, as a Hebrew word with a cantillation mark, an Arabic ligature set
// as one letter, digits among Hebrew words, a Thai word among Han, or digits among phonetic letters. The title is as
// tall as the whole text.
TEST_F(Render, ATitleOfALineTooWideToMeasureInALowBoxOfNoWidthIsAsTallAsTheWordsPastThePieceThatShows) {
    const std::string hebrew = "\u05E9\u05D5\u05E7 \u05DE\u05E0\u05D5\u05E8\u05D4 ";
    const std::string arabic = "\u0633\u0648\u0642 \u0645\u0631\u062D\u0628\u0627 ";
    const std::pair<std::string, std::string> cases[] = {
        {hebrew, "\u05E9\u0591 "},
        {arabic, "\u0633\u0648\u0642 \uFDFA "},
        {hebrew, "3.14 "},
        // Han, in one font throughout but for a Thai word of a font of its own.
        {"\u4E2D\u6587\u5B57 \u6587\u5B57 ", "\u0E01\u0E02 "},
        // Phonetic letters, all of a font after the title's first, and digits of that first font.
        {"\u0250\u0251\u0252 \u0254\u0256\u0257 ", "3.14 "},
    };
    for (const auto& [words, word] : cases) {
        const auto times = [&](int bytes) { return bytes / static_cast<int>(words.size()); };
        const std::string text = Repeat(words, times(250'000)) + word + Repeat(words, times(750'000));
        const float height = [&] {
            const TextLayout::AtOnceForTests atOnce;
            return TextLayout(text, {.size = 48, .minSize = 24, .wrap = false}, {0, 5}).Size().y;
        }();
        for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
            const TextLayout layout(text, {.size = 48, .minSize = 24, .align = align, .wrap = false}, {0, 5});
            EXPECT_EQ(layout.Size().y, height) << word << " " << static_cast<int>(align);
        }
    }
}

TEST_F(Render, ParagraphsWithoutADirectionAfterALineOfTabsCutOffWithEllipsisTakeTheLinesDirection) {
    // A line of short runs of tabs cut off with "…" past the box's side, of words or of accents, after a paragraph left
    // to right, then a paragraph of digits with no strong letter, then one right to left: the digits are set left to
    // right, as the line before them is and as the whole text sets them, and the line still costs what the box shows.
    const struct {
        const char* name;
        const char* word;
        const char* digits;
        TextAlign align;
    } cases[] = {
        {"words, from the left", "f", "12", TextAlign::Left},
        {"accents, from the left", "\u0301", "12", TextAlign::Left},
        {"accents, from the right, Arabic digits", "\u0301", "\u0661\u0662", TextAlign::Right},
    };
    for (const auto& test : cases) {
        const TextStyle label{.size = 19, .align = test.align, .wrap = false, .ellipsis = true};
        std::string line;
        for (unsigned run = 0; line.size() < 8'000; run = (run * 5 + 3) % 7)
            line += test.word + std::string(1 + run % 4, '\t');
        const std::string text = "find\n" + line + "\n" + test.digits + "\n\u05E9\u05D5\u05E7";
        const TextLayout layout(text, label, {300, 30});
        EXPECT_LT(layout.ShapedBytes(), 2'000u) << test.name;
        std::size_t wholeBytes = 0;
        ExpectAsTheWholeText(layout, text, label, {300, 30}, test.name, wholeBytes);
    }
}

TEST_F(Render, AShortTextOfLongRunsOfTabsThatWrapsWithoutEllipsisShowsTheLinesThatTheWholeTextShows) {
    // Words between runs of 300 tabs, each run ending its line past the box's side, in a box that wraps without "…":
    // the middles of the runs are left out of the shaper's copy, yet the beginnings tried for the lines below the box
    // are of the text, so the text hides the lines that the whole text hides, and shows those that it shows.
    const std::string tabs(300, '\t');
    const struct {
        Boxed boxed;
        int runs;
    } cases[] = {
        {{"the field's style, 300 x 30", FieldStyle(TextAlign::Left), {300, 30}}, 4},
        {{"a title, 600 x 60", {.size = 48, .minSize = 24}, {600, 60}}, 6},
    };
    for (const auto& test : cases) {
        TextStyle style = test.boxed.style;
        style.ellipsis = false;
        const std::string text = "find" + Repeat(tabs + " the lamp", test.runs);
        const TextLayout layout(text, style, test.boxed.box);
        std::size_t wholeBytes = 0;
        ExpectAsTheWholeText(layout, text, style, test.boxed.box, test.boxed.name, wholeBytes);
    }
}

TEST_F(Render, ACentredLineOfARunOfTabsLaidOutApartFromTheLineAfterItStandsWhereTheWholeTextSetsIt) {
    // Hebrew words and accents between runs of tabs, each run ending its line past the box's side, centred in a box
    // that wraps without "…", long enough that the line after a run begins a block of its own: the run's line is
    // centred on its whole width, which the run's last tabs widen past the side, but for the tab that it wraps after.
    // Each word is a letter per `w` for a Hebrew word and its space, or `m` for an accent, before a run of so many
    // tabs.
    const std::string runs =
        "320 mw542 wm559 w353 mww229 wm556 mw501 wm523 www394 w128 m288 m195 wm188 mmw130 wmw499 "
        "ww338 mm294 mm207 ww313 w18 w561 mww352 wmwm395 mw368 m7 ww302 wmmw308 mm143 wmm257 m181 "
        "www576 mw115 mww13 w524 wwm394 ww16 w428 w340 m325 mmm589 mw395";
    std::string text;
    for (std::size_t at = 0; at < runs.size();) {
        for (; runs[at] == 'w' || runs[at] == 'm'; ++at) text += runs[at] == 'w' ? "\u05de\u05e6\u05d0 " : "\u0301";
        std::size_t digits = 0;
        text += std::string(std::stoul(runs.substr(at), &digits), '\t');
        at += digits + 1;
    }
    TextStyle style = FieldStyle(TextAlign::Center);
    style.ellipsis = false;
    const Vec2 box{1000, 700};
    const TextLayout layout(text, style, box);
    const TextLayout::AtOnceForTests atOnce;
    const TextLayout whole(text, style, box);
    EXPECT_EQ(layout.Size(), whole.Size());
    ASSERT_EQ(layout.LineStarts(), whole.LineStarts());
    EXPECT_LT(layout.ShapedBytes(), whole.ShapedBytes() / 2);
    std::size_t inTheBox = 0;
    for (std::size_t offset = 0; offset <= text.size(); ++offset) {
        const Vec2 caret = whole.CaretAt(offset);
        if (caret.x < 0 || caret.x > box.x) continue;
        ++inTheBox;
        ASSERT_EQ(layout.CaretAt(offset), caret) << offset;
    }
    EXPECT_GT(inTheBox, 1'000u);
    for (float x = 0; x <= box.x; x += 25)
        for (float y = -5; y > -box.y; y -= 10)
            ASSERT_EQ(layout.OffsetNear({x, y}), whole.OffsetNear({x, y})) << x << " " << y;
}

TEST_F(Render, ACentredTextOfLinesOfLongRunsOfTabsThatWrapsLaysOutAFewBlocksOfTheirTabs) {
    // Half a megabyte of lines of words before runs of 5,000 tabs, centred in a box that wraps without "…": the tabs
    // that the lines the box shows hold for their width stay within a few blocks, not each run to its end in each of
    // those lines at each size tried.
    std::string lines;
    while (lines.size() < 500'000) lines += "find the lamp " + std::string(5'000, '\t');
    TextStyle style = FieldStyle(TextAlign::Center);
    style.ellipsis = false;
    EXPECT_LT(TextLayout(lines, style, {1000, 700}).ShapedBytes(), 100'000u);
}

TEST_F(Render, AWrappingTextOfLongRunsOfTabsSetFromTheRightOrCentredIsShapedForWhatItsLinesShow) {
    // Lines of words before long runs of tabs, wrapping without "…" in the remote-values field's box: each line that
    // the box shows holds a run past its side, of which it shows the last tabs set from the right, or centred the
    // middle of the line that the run's first tabs and last tab make. The lines are shaped for what of their runs
    // shows, not each run whole, as much at 2 MB as at 200 KB, and the box shows what it shows of the whole text laid
    // out at once, centred past the first few blocks' worth of runs too.
    struct Case {
        const char* name;
        TextAlign align;
        std::size_t tabs;
        std::size_t bytes;
        std::size_t shapedAtMost;
        bool againstTheWhole;
    };
    const Case cases[] = {{"from the right", TextAlign::Right, 1'500, 60'000, 40'000, true},
                          {"from the right, 200 KB", TextAlign::Right, 5'000, 200'000, 48'000, false},
                          {"from the right, 2 MB", TextAlign::Right, 5'000, 2'000'000, 48'000, false},
                          {"centred", TextAlign::Center, 500, 100'000, 16'000, true}};
    const Vec2 box{1000, 700};
    for (const Case& test : cases) {
        std::string text;
        while (text.size() < test.bytes) text += "find the lamp " + std::string(test.tabs, '\t');
        TextStyle style = FieldStyle(test.align);
        style.ellipsis = false;
        const TextLayout layout(text, style, box);
        EXPECT_LT(layout.ShapedBytes(), test.shapedAtMost) << test.name;
        if (!test.againstTheWhole) continue;
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout whole(text, style, box);
        EXPECT_EQ(layout.Size(), whole.Size()) << test.name;
        EXPECT_EQ(layout.Overflows(), whole.Overflows()) << test.name;
        ASSERT_EQ(layout.LineStarts(), whole.LineStarts()) << test.name;
        std::size_t inTheBox = 0;
        for (std::size_t offset = 0; offset <= std::min(text.size(), whole.LineStarts().back() + 2 * test.tabs);
             ++offset) {
            const Vec2 caret = whole.CaretAt(offset);
            if (caret.x < 0 || caret.x > box.x) continue;
            ++inTheBox;
            ASSERT_EQ(layout.CaretAt(offset), caret) << test.name << " " << offset;
        }
        EXPECT_GT(inTheBox, 1'000u) << test.name;
        for (float x = 0; x <= box.x; x += 25)
            for (float y = -5; y > -box.y; y -= 10)
                ASSERT_EQ(layout.OffsetNear({x, y}), whole.OffsetNear({x, y})) << test.name << " " << x << " " << y;
    }
}

TEST_F(Render, AWrappingWordTooLongToMeasureAfterALongRunOfTabsBreaksAsInTheWholeText) {
    // A word of 60,000 letters after a run of tabs past the side of a narrow box set from the right: the shaper breaks
    // it into some 1,600 lines where its letters' widths run over each, summed from the beginning of its run, so the
    // run's middle stays in the shaper's copy as in the whole text and every line starts where it starts there.
    const std::string text =
        "the lamp " + std::string(263, '\t') + std::string(60'000, 'a') + " AV " + std::string(234, '\t') + "find";
    TextStyle style = FieldStyle(TextAlign::Right);
    style.ellipsis = false;
    const Vec2 box{300, 0};
    const TextLayout layout(text, style, box);
    const TextLayout::AtOnceForTests atOnce;
    const TextLayout whole(text, style, box);
    EXPECT_EQ(layout.Size(), whole.Size());
    EXPECT_EQ(layout.LineStarts(), whole.LineStarts());
}

TEST_F(Render, ShortLinesOfTabsAreLaidOutOnceAfterEachKindOfLineBreak) {
    // Lines of words between runs of one to four tabs, each too short for its tabs to cost the shaper much, broken by
    // a line break from which the shaper finds each tab's stop anew, so the text is laid out once, and its tabs' steps
    // are those of its lines.
    const TextStyle label{.size = 19, .wrap = false};
    const auto line = [](std::size_t bytes) {
        std::string text;
        for (unsigned run = 0; text.size() < bytes; run = (run * 5 + 3) % 7)
            text += "find" + std::string(1 + run % 4, '\t');
        return text;
    };
    const std::pair<const char*, const char*> lineBreaks[] = {
        {"CR", "\r"}, {"line separator", "\u2028"}, {"paragraph separator", "\u2029"}};
    for (const auto& [name, lineBreak] : lineBreaks) {
        std::string text = line(1'000);
        for (int more = 0; more < 9; ++more) text += lineBreak + line(1'000);
        const TextLayout layout(text, label, Vec2(0, 0));
        EXPECT_LE(layout.ShapedBytes(), text.size()) << name;
        EXPECT_LT(layout.TabSteps(), 1'000 * text.size()) << name;
    }
}

TEST_F(Render, ALineOfManyLongRunsOfTabsThatDoesNotWrapIsShapedOnlyAsFarAsItsBoxShows) {
    // Words between runs of 300 tabs on one line that does not wrap, in a title's, a label's and the remote-values
    // field's style, set from either side or centred, with "…" and without: its tabs alone carry the line past what
    // the shaper measures, each advancing it to a stop, so it is set only as far as the shaper measures it, the same
    // at 100 KB and at 1 MB, and the box shows what it shows of the whole line laid out at once: its beginning, or
    // set from the right without "…", its end. So does such a line set from the side it ends on, whose runs' middles
    // the shaper is not handed, so that the tabs it is handed would not carry it so far, in either direction and with
    // words of both; one whose words before its last hold no strong letter; and one with words of both directions
    // between runs of 5,000 tabs that shows its beginning, which a line of Latin words alone costs at 1 MB too.
    const TextStyle title{.size = 48, .minSize = 24, .wrap = false};
    const TextStyle label{.size = 19, .wrap = false};
    const auto aligned = [](TextStyle style, TextAlign align, bool ellipsis = false) {
        style.align = align;
        style.ellipsis = ellipsis;
        return style;
    };
    const TextStyle field = FieldOnOneLine();
    struct Case {
        const char* name;
        TextStyle style;
        Vec2 box;
        std::string words = "find ";
        bool rightToLeft = false;
        std::size_t tabs = 300;
        std::size_t mostAtAMillion = 28'000;
    };
    const std::string both = "find the lamp \u05e9\u05d5\u05e7 ";
    const std::string hebrew = "\u05de\u05e6\u05d0 \u05d0\u05ea ";
    const std::string hebrewAndLatin = "\u05e9\u05dc\u05d5\u05dd the lamp \u05e9\u05dc\u05d5\u05dd";
    const TextStyle fieldCutOff = aligned(field, TextAlign::Left, true);
    const Case cases[] = {
        {"title, right", aligned(title, TextAlign::Right), {900, 100}},
        {"field, right", aligned(field, TextAlign::Right), {1000, 700}},
        {"label, right", aligned(label, TextAlign::Right), {300, 30}},
        {"title, right, both directions", aligned(title, TextAlign::Right), {900, 100}, both},
        {"field, right, both directions", aligned(field, TextAlign::Right), {1000, 700}, both},
        {"field, left, right to left", field, {1000, 700}, hebrew, true},
        {"field, right, numbers", aligned(field, TextAlign::Right), {1000, 700}, "12 "},
        {"label, right, numbers", aligned(label, TextAlign::Right), {300, 30}, "12 "},
        {"title, right, numbers", aligned(title, TextAlign::Right), {900, 100}, "12 "},
        {"title, left, both directions", aligned(title, TextAlign::Left), {900, 100}, both, false, 5'000, 1'100'000},
        {"field, left, both directions", field, {1000, 700}, both, false, 5'000},
        {"field, left, \u2026, both directions", fieldCutOff, {1000, 700}, both, false, 5'000},
        {"label, left, both directions", aligned(label, TextAlign::Left), {300, 30}, both, false, 5'000},
        {"field, \u2026, right to left and Latin", fieldCutOff, {1000, 700}, hebrewAndLatin, true, 5'000},
        {"title, left", aligned(title, TextAlign::Left), {900, 100}},
        {"title, centred, \u2026", aligned(title, TextAlign::Center, true), {900, 100}},
        {"title, right, \u2026", aligned(title, TextAlign::Right, true), {900, 100}},
        {"field, left", field, {1000, 700}},
        {"field, centred, \u2026", aligned(field, TextAlign::Center, true), {1000, 700}},
        {"label, left", aligned(label, TextAlign::Left), {300, 30}},
        {"label, centred, \u2026", aligned(label, TextAlign::Center, true), {300, 30}},
    };
    const auto text = [](const Case& test, std::size_t bytes) {
        std::string line;
        while (line.size() < bytes) line += test.words + std::string(test.tabs, '\t');
        return line + "lamp";
    };
    // The corners drawn inside the box.
    const auto shown = [](const TextLayout& layout, Vec2 box) {
        std::vector<std::pair<Vec2, Vec2>> corners = Drawn(layout);
        std::erase_if(corners, [&](const auto& corner) { return corner.first.x < 0 || corner.first.x > box.x; });
        return corners;
    };
    for (const Case& test : cases) {
        const std::string tenth = text(test, 100'000);
        const std::optional<TextLayout> whole = [&] {
            const TextLayout::AtOnceForTests atOnce;
            return std::optional<TextLayout>(std::in_place, tenth, test.style, test.box);
        }();
        // The box shows the line's end where it is set from the side it ends on without "…", and else its beginning.
        const bool endShows =
            test.style.align == (test.rightToLeft ? TextAlign::Left : TextAlign::Right) && !test.style.ellipsis;
        for (const std::size_t bytes : {100'000u, 1'000'000u}) {
            const std::string name = Format("{} {}", test.name, bytes);
            const std::string line = text(test, bytes);
            const TextLayout layout(line, test.style, test.box);
            EXPECT_TRUE(layout.Overflows()) << name;
            // At most twice what the shaper measures at once, a label's piece of 13,797 bytes the longest.
            EXPECT_LT(layout.ShapedBytes(), bytes > tenth.size() ? test.mostAtAMillion : 28'000u) << name;
            EXPECT_EQ(layout.Size().y, whole->Size().y) << name;
            ASSERT_EQ(layout.LineStarts(), whole->LineStarts()) << name;
            if (test.style.ellipsis) EXPECT_EQ(layout.Size().x, whole->Size().x) << name;
            // What the shaper measures of the line set from the right ends where the whole line does, but for the
            // shaper's rounding of the stops before it.
            const std::vector<std::pair<Vec2, Vec2>> drawn = shown(layout, test.box);
            const std::vector<std::pair<Vec2, Vec2>> wholeDrawn = shown(*whole, test.box);
            EXPECT_FALSE(drawn.empty()) << name;
            ASSERT_EQ(drawn.size(), wholeDrawn.size()) << name;
            for (std::size_t corner = 0; corner < drawn.size(); ++corner) {
                ASSERT_NEAR(drawn[corner].first.x, wholeDrawn[corner].first.x, 0.1f) << name << " " << corner;
                ASSERT_EQ(drawn[corner].first.y, wholeDrawn[corner].first.y) << name << " " << corner;
                ASSERT_EQ(drawn[corner].second, wholeDrawn[corner].second) << name << " " << corner;
            }
            const std::size_t further = line.size() - tenth.size();
            for (std::size_t offset = 0; offset <= 2'000; ++offset) {
                const std::size_t at = endShows ? tenth.size() - offset : offset;
                const Vec2 caret = whole->CaretAt(at);
                if (caret.x < 0 || caret.x > test.box.x) continue;
                const Vec2 same = layout.CaretAt(endShows ? at + further : at);
                ASSERT_NEAR(same.x, caret.x, 0.1f) << name << " " << at;
                ASSERT_EQ(same.y, caret.y) << name << " " << at;
            }
        }
    }
}

TEST_F(Render, ACentredLineOfWordsBetweenLongRunsOfTabsShowsTheMiddleOfTheWholeLineAndCostsItsWords) {
    // A centred line that does not wrap, of words of one or both directions between long runs of tabs, over its box at
    // every size and within what the shaper measures: it stands where the whole line laid out at once stands, as wide,
    // at the same size, the box showing the same middle of it, while the shaper is handed its words and the tabs about
    // its middle, not each tab of its runs at each size tried; or where that middle lies among the first tabs of its
    // run, or of a later run where the middle lies past that, only as far as those, and as tall. So does such a line
    // that reads right to left, and one between shorter lines, which are centred on it, also where a span ends inside
    // each of its runs.
    const TextStyle title{.size = 48, .minSize = 24, .wrap = false};
    const TextStyle label{.size = 19, .wrap = false};
    TextStyle field = FieldOnOneLine();
    field.align = TextAlign::Center;
    const std::string both = "find the lamp \u05e9\u05d5\u05e7 ";
    const std::string arabicAndThai = "\u0645\u0631\u062d\u0628\u0627 \u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35 ";
    const std::string hebrew = "\u05e9\u05d5\u05e7 ";
    const std::string lamp = "\u05de\u05e0\u05d5\u05e8\u05d4";
    const std::string greek = "\u03ba\u03b1\u03bb\u03b7 ";
    // A span that ends a hundred tabs into the run after it; and spans that end one, two and three bytes further.
    const std::string underlined = "<u>\u05d0 " + std::string(100, '\t') + "</u>";
    std::string underlinedFurther;
    for (std::size_t further = 1; further <= 3; ++further)
        underlinedFurther += "<u>\u05d0 " + std::string(100 + further, '\t') + "</u>" + std::string(200, '\t');
    struct Case {
        const char* name;
        TextStyle style;
        Vec2 box;
        std::string words;
        std::size_t tabs;
        std::size_t bytes;
        std::size_t most;
        // What parts the long line from a short one before it and one after it, where it is not alone.
        std::string apart;
        // What follows its runs, before its last word.
        std::string past;
        std::string last = "lamp";
    };
    const Case cases[] = {
        {"title, both directions, runs of 300", title, {900, 100}, both, 300, 100'000, 40'000},
        {"title, both directions, runs of 5,000", title, {900, 100}, both, 5'000, 100'000, 4'000},
        {"field, both directions, runs of 300", field, {1000, 700}, both, 300, 100'000, 40'000},
        {"label, Latin, runs of 5,000", label, {300, 30}, "find ", 5'000, 100'000, 4'000},
        {"title, Hebrew and Arabic digits, runs of 300", title, {900, 100}, "\u05d0 \u0661\u0662 ", 300, 20'000, 8'000},
        {"title, Arabic and Thai between two lines", title, {900, 100}, arabicAndThai, 1'000, 12'000, 12'000, "\n"},
        {"title, Arabic and Thai, separators", title, {900, 100}, arabicAndThai, 1'000, 12'000, 12'000, "\u2028"},
        {"title, Latin between two lines", title, {900, 100}, "find the lamp ", 300, 30'000, 12'000, "\n"},
        {"title, a span into each run, between two lines", title, {900, 100}, underlined, 200, 12'000, 12'000, "\n"},
        {"title, right to left, spans into its runs", title, {900, 100}, underlinedFurther, 200, 12'000, 12'000},
        // Set only as far as the first tabs of its one run, whose end and the word after it stand past the box.
        {"field, words before one run", field, {1000, 700}, Repeat("find the lamp ", 15), 5'000, 1, 1'000},
        {"title, words before one run", title, {900, 100}, Repeat("find the lamp ", 9), 5'000, 1, 1'000},
        // Whose middle lies past the first tabs of its first run: set as far as the first tabs of the run after it.
        {"field, the middle past the first run", field, {1000, 700}, "find ", 4'253, 4'300, 6'000},
        {"title, the middle past the first run", title, {900, 100}, "find find ", 5'191, 5'300, 7'000},
        // A taller word past the run after it, which the line cut there would lack: set as far as the run after that.
        {"title, a taller word past the run after the middle",
         title,
         {900, 100},
         "find ",
         4'253,
         4'300,
         12'000,
         "",
         "\u0915\u093F " + std::string(300, '\t')},
        // Right to left, set from the right end of the whole line, at its place.
        {"field, right to left, words before one run", field, {1000, 700}, hebrew, 5'000, 1, 1'000, "", "", lamp},
        {"field, right to left, the middle past the first run",
         field,
         {1000, 700},
         hebrew,
         4'253,
         4'300,
         6'000,
         "",
         "",
         lamp},
        {"title, right to left, the middle past the first run",
         title,
         {900, 100},
         hebrew + hebrew,
         5'191,
         5'300,
         7'000,
         "",
         "",
         lamp},
        // A word past ASCII past the run after the middle, in the line's one script, sets there as alone.
        {"field, a word past ASCII past the run after the middle",
         field,
         {1000, 700},
         "find ",
         4'253,
         4'300,
         6'000,
         "",
         "",
         "caf\u00e9"},
        // Han, Hangul, digits alone or a word of the other direction before the run after the middle, the words past
        // it of a script and direction that the line holds before: set as far as that run's first tabs.
        {"field, Han before the run after the middle",
         field,
         {1000, 700},
         "find ",
         4'253,
         1,
         6'000,
         "",
         "\u4e2d\u6587" + std::string(4'253, '\t'),
         "caf\u00e9"},
        {"title, Hangul before the run after the middle",
         title,
         {900, 100},
         "find ",
         4'253,
         1,
         6'000,
         "",
         "\ud55c\uad6d " + std::string(4'253, '\t')},
        {"field, Greek, digits alone before the run after the middle",
         field,
         {1000, 700},
         greek,
         4'253,
         1,
         6'000,
         "",
         "12 " + std::string(4'253, '\t'),
         greek},
        {"field, right to left, Latin before the run after the middle",
         field,
         {1000, 700},
         hebrew,
         4'253,
         1,
         6'000,
         "",
         "find" + std::string(4'253, '\t'),
         lamp},
        {"label, right to left, digits before the run after the middle",
         label,
         {300, 30},
         hebrew,
         4'253,
         1,
         6'000,
         "",
         "3.14" + std::string(4'253, '\t'),
         lamp},
        // Right to left, digits past the run after the middle, before a later one: set as far as that later run.
        {"field, right to left, digits past the run after the middle",
         field,
         {1000, 700},
         hebrew,
         4'253,
         1,
         12'000,
         "",
         "3.14" + std::string(4'253, '\t') + hebrew + "12" + std::string(4'253, '\t'),
         lamp},
        // Spaces alone past a tab, or digits after Greek, which the line sets in the font of the letters before them
        // and a piece alone in none: laid out as the whole line.
        {"label, right to left, spaces alone past the last tab",
         label,
         {300, 30},
         "  ",
         6'847,
         1,
         10'000,
         "",
         hebrew + " " + std::string(1'953, '\t'),
         "  "},
        {"label, Greek, digits alone past the last tab",
         label,
         {1000, 700},
         greek,
         3'784,
         1,
         10'000,
         "",
         greek + greek + std::string(4'869, '\t') + "12 " + greek + std::string(1'259, '\t'),
         "12 "},
    };
    for (const Case& test : cases) {
        const std::string before = test.apart.empty() ? "" : "\u0643\u062a\u0627\u0628" + test.apart;
        std::string line = before;
        while (line.size() < before.size() + test.bytes) line += test.words + std::string(test.tabs, '\t');
        line += test.past + test.last;
        if (!test.apart.empty()) line += test.apart + "\u0e41\u0e21\u0e27";
        const TextLayout layout(line, test.style, test.box);
        const std::optional<TextLayout> whole = [&] {
            const TextLayout::AtOnceForTests atOnce;
            return std::optional<TextLayout>(std::in_place, line, test.style, test.box);
        }();
        EXPECT_TRUE(layout.Overflows()) << test.name;
        EXPECT_LT(layout.ShapedBytes(), test.most) << test.name;
        EXPECT_EQ(layout.Size(), whole->Size()) << test.name;
        EXPECT_EQ(layout.LineStarts(), whole->LineStarts()) << test.name;
        std::size_t inTheBox = 0;
        for (std::size_t offset = 0; offset <= line.size(); ++offset) {
            const Vec2 caret = whole->CaretAt(offset);
            if (caret.x < 0 || caret.x > test.box.x) continue;
            ++inTheBox;
            ASSERT_NEAR(layout.CaretAt(offset).x, caret.x, 0.1f) << test.name << " " << offset;
            ASSERT_EQ(layout.CaretAt(offset).y, caret.y) << test.name << " " << offset;
        }
        EXPECT_GT(inTheBox, 0u) << test.name;
        for (const float y : {whole->CaretAt(0).y, whole->CaretAt(before.size()).y}) {
            for (float x = 0; x <= test.box.x; x += test.box.x / 16) {
                const Vec2 tap{x, y};
                EXPECT_EQ(layout.OffsetNear(tap), whole->OffsetNear(tap)) << test.name << " " << x << ", " << y;
            }
        }
        // The corners drawn inside the box.
        const auto shown = [&](const TextLayout& of) {
            std::vector<std::pair<Vec2, Vec2>> corners = Drawn(of);
            std::erase_if(corners,
                          [&](const auto& corner) { return corner.first.x < 0 || corner.first.x > test.box.x; });
            return corners;
        };
        const std::vector<std::pair<Vec2, Vec2>> drawn = shown(layout);
        const std::vector<std::pair<Vec2, Vec2>> wholeDrawn = shown(*whole);
        ASSERT_EQ(drawn.size(), wholeDrawn.size()) << test.name;
        for (std::size_t corner = 0; corner < drawn.size(); ++corner) {
            ASSERT_NEAR(drawn[corner].first.x, wholeDrawn[corner].first.x, 0.1f) << test.name << " " << corner;
            ASSERT_EQ(drawn[corner].first.y, wholeDrawn[corner].first.y) << test.name << " " << corner;
            ASSERT_EQ(drawn[corner].second, wholeDrawn[corner].second) << test.name << " " << corner;
        }
    }
}

TEST_F(Render, ALineOfNumbersBetweenLongRunsOfTabsInABoxOfNoWidthIsAsWideAsTheWholeLine) {
    // A box of no width shows the whole line: no piece that begins at a tab may stand for it, whatever the words at
    // its ends.
    const TextStyle title{.size = 48, .minSize = 24, .wrap = false};
    struct Case {
        const char* name;
        TextAlign align;
        std::string ends;
    };
    const Case cases[] = {
        {"Hebrew, from the left", TextAlign::Left, "\u05e9\u05d5\u05e7"},
        {"Latin, from the right", TextAlign::Right, "find"},
    };
    for (const Case& test : cases) {
        std::string line = test.ends + " ";
        for (int unit = 0; unit < 150; ++unit) line += "12 " + std::string(300, '\t');
        line += test.ends;
        TextStyle style = title;
        style.align = test.align;
        const TextLayout layout(line, style, {0, 0});
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout whole(line, style, {0, 0});
        EXPECT_EQ(layout.Size().x, whole.Size().x) << test.name;
        EXPECT_EQ(layout.Size().y, whole.Size().y) << test.name;
        EXPECT_EQ(layout.LineStarts(), whole.LineStarts()) << test.name;
    }
}

TEST_F(Render, AnEmojiThatNoFontHoldsShowsInTheTextsOwnFamilyWhateverWasLaidOutBefore) {
    // No font holds these: each shows as the box of its own family's font, as wide as the box of a letter of five
    // digits of the private use area, however the texts before it were set. A text of another family that set it at
    // the same size first must not decide it, however many families and weights set emoji, nor for a span of another
    // weight.
    const auto styleOf = [](const char* family, FontWeight weight) {
        return TextStyle{.family = family, .weight = weight, .wrap = false};
    };
    const TextStyle noto = styleOf("Noto Sans", FontWeight::Regular);
    const TextStyle quicksand = styleOf("Quicksand, Noto Sans", FontWeight::Regular);
    const std::vector<TextStyle> many = {styleOf("Noto Sans", FontWeight::Medium),
                                         styleOf("Noto Sans Symbols2, Noto Sans", FontWeight::Bold),
                                         styleOf("Noto Sans, Quicksand", FontWeight::Bold),
                                         styleOf("Quicksand, Noto Sans", FontWeight::Bold),
                                         styleOf("Noto Sans", FontWeight::Bold),
                                         styleOf("Quicksand, Noto Sans", FontWeight::Medium),
                                         styleOf("Noto Sans Symbols2", FontWeight::Regular),
                                         noto,
                                         quicksand};
    struct Case {
        const char* name;
        std::vector<TextStyle> styles;
        float size;
        std::string before;
        std::string shown;
        int tabs = 0;
        Vec2 box{600, 100};
        float minSize = 0;
        bool boldSpan = false;
    };
    const Case cases[] = {
        {"a skin tone after a thumb, after the same in Noto Sans",
         {noto, quicksand},
         31.5f,
         "\U0001F44D",
         "\U0001F3FD"},
        {"a skin tone after a thumb, after the same in Quicksand",
         {quicksand, noto},
         32.5f,
         "\U0001F44D",
         "\U0001F3FD"},
        {"a waving hand", {noto, quicksand}, 31.5f, "", "\U0001F44B"},
        {"a flag", {quicksand, noto}, 31.5f, "", "\U0001F1EB\U0001F1F7"},
        {"thumbs with a tone between long runs of tabs, centred in a box of no size",
         {noto, quicksand},
         33,
         "\U0001F44D",
         "\U0001F3FD",
         300,
         {0, 0},
         30},
        {"a rocket in nine families and weights", many, 29.5f, "", "\U0001F680"},
        {"a waving hand in bold, then in a bold span, then in bold",
         {many[4], quicksand, many[3]},
         28.5f,
         "",
         "\U0001F44B",
         0,
         {600, 100},
         0,
         true},
    };
    for (const Case& test : cases) {
        std::string text = "find ";
        while (text.size() < (test.tabs > 0 ? 10000u : 1u))
            text += test.before + test.shown + std::string(test.tabs, '\t');
        text += test.before + test.shown + " lamp";
        for (std::size_t nth = 0; nth < test.styles.size(); ++nth) {
            TextStyle style = test.styles[nth];
            style.size = test.size;
            style.minSize = test.minSize;
            const bool span = test.boldSpan && nth == 1;
            const TextLayout layout(span ? "find <b>" + test.shown + "</b> lamp" : text, style, test.box);
            if (span) style.weight = FontWeight::Bold;
            std::string boxes;
            for (const char byte : test.shown)
                if ((byte & 0xC0) != 0x80) boxes += "\U000F0000";
            const float own = TextLayout(boxes, style, {0, 0}).Size().x;
            int otherwise = 0;
            for (std::size_t at = text.find(test.shown); at != std::string::npos; at = text.find(test.shown, at + 1)) {
                const float shown = layout.CaretAt(at + test.shown.size()).x - layout.CaretAt(at).x;
                if (std::fabs(std::fabs(shown) - own) > 0.1f) ++otherwise;
            }
            EXPECT_EQ(otherwise, 0) << test.name << ", " << style.family << " " << static_cast<int>(style.weight);
        }
    }
}

TEST_F(Render, ATextLaysOutAfterOneInAFontWithoutLatinLettersAsItDoesAloneInAFreshProcess) {
    // A space set first in a font that lacks Latin letters, at the size and weight of a text set after it in Noto Sans,
    // made the shaper measure Noto Sans there with letters of no width, and the text's words broke otherwise than
    // alone, past the side of the box. Each order is this test run again with the case's number and the order in the
    // environment.
    struct Case {
        const char* name;
        const char* first;
        TextStyle firstStyle;
        const char* second;
        TextStyle secondStyle;
        Vec2 box;
    };
    const Case cases[] = {
        {"a space in the symbols font, then a word that breaks inside",
         " ",
         {.family = "Noto Sans Symbols2", .weight = FontWeight::Regular, .size = 25},
         "theqloremAVA",
         {.family = "Noto Sans", .weight = FontWeight::Regular, .size = 25, .align = TextAlign::Left},
         {84, 0}},
        {"a space in the symbols font, in bold",
         " ",
         {.family = "Noto Sans Symbols2", .weight = FontWeight::Bold, .size = 51},
         "everywhere ipsum",
         {.family = "Noto Sans, Quicksand", .weight = FontWeight::Bold, .size = 51, .align = TextAlign::Left},
         {286, 0}},
        {"a space in Noto Sans Hebrew",
         " ",
         {.family = "Noto Sans Hebrew", .weight = FontWeight::Regular, .size = 51},
         "qu of hidden\nT\u00F3 AVAVAVA of",
         {.family = "Noto Sans", .weight = FontWeight::Regular, .size = 51, .align = TextAlign::Left},
         {106, 0}},
    };
    const auto seen = [](const TextLayout& layout, std::size_t length) {
        std::string seen = Format("{} {} {}", layout.Size().x, layout.Size().y, layout.Overflows());
        for (const std::size_t start : layout.LineStarts()) seen += " " + ToText(start);
        for (std::size_t at = 0; at <= length; ++at)
            seen += Format(" {},{}", layout.CaretAt(at).x, layout.CaretAt(at).y);
        return seen;
    };
    // Both orders run in processes of their own, so that no text laid out by an earlier test in this one has measured
    // the fonts at that size already.
    constexpr const char* kOrder = "VONDREL_LAY_OUT_ORDER";
    if (const char* order = std::getenv(kOrder)) {
        std::istringstream words(order);
        std::size_t nth = 0;
        std::string how;
        words >> nth >> how;
        const Case& test = cases[nth];
        if (how == "after") TextLayout(test.first, test.firstStyle, {0, 0});
        std::cout << "seen: " << seen(TextLayout(test.second, test.secondStyle, test.box), std::strlen(test.second))
                  << "\n";
        return;
    }
    const Testing::TemporaryFolder folder;
    const ::testing::TestInfo& self = *::testing::UnitTest::GetInstance()->current_test_info();
    const auto run = [&](std::size_t nth, std::string_view how) {
        Testing::Process child({std::filesystem::read_symlink("/proc/self/exe"),
                                Format("--gtest_filter={}.{}", self.test_suite_name(), self.name())},
                               folder.Path() / Format("{}_{}.txt", nth, how), {Format("{}={} {}", kOrder, nth, how)});
        if (child.Wait() != 0) return std::string("failed");
        const std::string output = child.Output();
        const std::size_t at = output.find("seen: ");
        return at == std::string::npos ? std::string("nothing") : output.substr(at + 6, output.find('\n', at) - at - 6);
    };
    for (std::size_t nth = 0; nth < std::size(cases); ++nth) {
        const Case& test = cases[nth];
        const std::string alone = run(nth, "alone");
        const std::string after = run(nth, "after");
        ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(after.front()))) << test.name << ": " << after;
        EXPECT_EQ(after, alone) << test.name;
        EXPECT_LE(std::stof(after), test.box.x + 0.5f) << test.name;
    }
}

TEST_F(Render, ParagraphsOfWordsBetweenLongRunsOfTabsOverAtEverySizeAreSetOnlyAtTheLeastSize) {
    // Two or three paragraphs of numbers, or of Hebrew and Latin words, between runs of 300 tabs, in a title's and the
    // remote-values field's style without "…": each line's runs are handed to the shaper as far as its ends reach
    // past any screen, which no size makes too wide to measure, and the text is over its box at every size, so it is
    // set at the least size and at no other, where each size tried set its lines whole. Each line is laid out as wide
    // as the shaper measures, which breaks none of them, and where each of its lines stands at its start on the left
    // whatever the width, it is left so; else it is laid out again as wide as its widest line. At either width a
    // break between letters, which the text over its box then allows, breaks none either, so it is not laid out a
    // third time for it, at the least size nor in a label of one size. It looks as the whole text laid out at once.
    const TextStyle title{.size = 48, .minSize = 24, .align = TextAlign::Right, .wrap = false};
    TextStyle field = FieldOnOneLine();
    field.align = TextAlign::Right;
    const std::string hebrewAndLatin = "\u05e9\u05d5\u05e7 find ";
    struct Case {
        const char* name;
        TextStyle style;
        Vec2 box;
        int paragraphs;
        std::string words = "12 ";
        std::size_t bytes = 130'000;
        // Bytes shaped, at most, for each byte of the text.
        double most = 4;
        std::size_t tabs = 300;
    };
    TextStyle label{.size = 19, .align = TextAlign::Left, .wrap = false};
    const TextStyle largeLabel{.size = 48, .align = TextAlign::Left, .wrap = false};
    const std::string withNumbers = hebrewAndLatin + "12 ";
    const Case cases[] = {
        {"field", field, {1000, 700}, 2},
        {"title", title, {900, 100}, 2},
        {"field, three paragraphs", field, {1000, 700}, 3},
        {"field, from the left, Hebrew and Latin", FieldOnOneLine(), {1000, 700}, 2, hebrewAndLatin},
        // Right to left from the right, each line stands where it does at any width too: laid out once.
        {"title, Hebrew and Latin", title, {900, 100}, 3, hebrewAndLatin, 130'000, 0.1},
        // A tab after letters may end a stop further at a larger size only where the letters come near that stop:
        // here each line's 1,600 such tabs, were each a stop further, would carry it past what the shaper measures.
        {"field, from the left, Hebrew and Latin, 500 KB", FieldOnOneLine(), {1000, 700}, 2, hebrewAndLatin, 500'000},
        // Laid out a third time, these cost three times their bytes and more.
        {"field, Hebrew, Latin and numbers", field, {1000, 700}, 2, withNumbers, 130'000, 0.15},
        // A label's paragraphs of 130 KB are laid out only as far as its box shows.
        {"label, Hebrew, Latin and numbers", label, {300, 30}, 2, withNumbers, 200'000, 2.5},
        // Longer, with the runs' middles left out each line's words and stops keep it within what the shaper
        // measures, so that it is not laid out with them, twice, as wide as the shaper measures and as its widest line.
        {"label, Hebrew, Latin and numbers, 500 KB", label, {300, 30}, 2, withNumbers, 500'000, 0.25},
        {"label, numbers, 500 KB", label, {300, 30}, 2, "12 ", 500'000, 0.05},
        // A tab after a tab stands on a stop and reaches the next, and one after letters the first stop a space past
        // them: so counted, these lines stay within what the shaper measures too. Lines of right-to-left words may
        // set their tabs a stop further, and are counted as before.
        {"label of size 48, numbers, 700 KB", largeLabel, {300, 30}, 2, "12 ", 700'000, 0.05},
        // Lines of no strong letter from the left, which the box shows only the first tabs of, laid out once.
        {"field from the left, numbers", FieldOnOneLine(), {1000, 700}, 3, "12 ", 130'000, 0.08},
        // Right to left, each run follows a letter, and the middle of each run left out of what the shaper is handed
        // takes the carets and taps that the whole text gives it, far past the box's side.
        {"label, right to left, numbers", label, {900, 100}, 3, "3.14 \u0644", 40'000, 4, 314},
    };
    for (const Case& test : cases) {
        std::string text;
        for (int paragraph = 0; paragraph < test.paragraphs; ++paragraph) {
            std::string line;
            while (line.size() < test.bytes) line += test.words + std::string(test.tabs, '\t');
            text += (paragraph > 0 ? "\n" : "") + line;
        }
        const TextLayout layout(text, test.style, test.box);
        const std::optional<TextLayout> whole = [&] {
            const TextLayout::AtOnceForTests atOnce;
            return std::optional<TextLayout>(std::in_place, text, test.style, test.box);
        }();
        EXPECT_TRUE(layout.Overflows()) << test.name;
        // Each size tried set the text whole, about 27 times its bytes for the field.
        EXPECT_LT(static_cast<double>(layout.ShapedBytes()), test.most * static_cast<double>(text.size())) << test.name;
        EXPECT_EQ(layout.Size(), whole->Size()) << test.name;
        EXPECT_EQ(layout.LineStarts(), whole->LineStarts()) << test.name;
        for (std::size_t offset = 0; offset <= text.size(); offset += 101)
            ASSERT_EQ(layout.CaretAt(offset), whole->CaretAt(offset)) << test.name << " " << offset;
        for (const Vec2 tap : {Vec2(10, -10), Vec2(500, -20), Vec2(-5, -60)})
            EXPECT_EQ(layout.OffsetNear(tap), whole->OffsetNear(tap)) << test.name;
        for (std::size_t offset = 0; offset <= text.size(); offset += 997)
            EXPECT_EQ(layout.OffsetNear(whole->CaretAt(offset)), whole->OffsetNear(whole->CaretAt(offset)))
                << test.name << " " << offset;
        EXPECT_EQ(Drawn(layout), Drawn(*whole)) << test.name;
    }
}

TEST_F(Render, LinesCutPastTheFirstTabsOfTheirRunsAreAsWideAsTheWholeLines) {
    // Paragraphs of words between runs of tabs, set without "…" from the side where they begin, that the box shows
    // only the first tabs of their runs: each line is laid out only that far, and the text reports the width of its
    // widest whole line, found from its stops and the pieces between them, each set once for all the lines.
    struct Case {
        const char* name;
        TextStyle style;
        Vec2 box;
        int paragraphs;
        std::string words;
        std::size_t bytes;
        std::size_t tabs;
        std::string between = "\n";
    };
    const TextStyle label{.size = 19, .align = TextAlign::Left, .wrap = false};
    const TextStyle title{.size = 48, .minSize = 24, .align = TextAlign::Left, .wrap = false};
    TextStyle titleFromTheRight = title;
    titleFromTheRight.align = TextAlign::Right;
    const Case cases[] = {
        {"label, Latin and Hebrew", label, {900, 100}, 2, "find \u05e9\u05d5\u05e7", 5'000, 314},
        {"title, three paragraphs", title, {300, 30}, 3, "find the lamp ", 100'000, 300},
        {"field, after a short line, CRLF", FieldOnOneLine(), {1000, 700}, 3, "find ", 20'000, 500, "\r\n"},
        {"title from the right, right to left",
         titleFromTheRight,
         {300, 30},
         3,
         "\u05e9\u05d5\u05e7 \u05de\u05e0\u05d5\u05e8\u05d4 ",
         100'000,
         300},
    };
    for (const Case& test : cases) {
        std::string text = test.between == "\n" ? "" : "at noon" + test.between;
        for (int paragraph = 0; paragraph < test.paragraphs; ++paragraph) {
            std::string line;
            while (line.size() < test.bytes) line += test.words + std::string(test.tabs, '\t');
            text += (paragraph > 0 ? test.between : "") + line;
        }
        const TextLayout layout(text, test.style, test.box);
        const std::optional<TextLayout> whole = [&] {
            const TextLayout::AtOnceForTests atOnce;
            return std::optional<TextLayout>(std::in_place, text, test.style, test.box);
        }();
        EXPECT_LT(layout.ShapedBytes(), 20'000u) << test.name;
        EXPECT_EQ(layout.Size(), whole->Size()) << test.name;
        EXPECT_EQ(layout.Overflows(), whole->Overflows()) << test.name;
        EXPECT_EQ(layout.LineStarts(), whole->LineStarts()) << test.name;
        ExpectDrawnInTheBoxAsIn(layout, *whole, test.box.x, test.name);
        for (std::size_t offset = 0; offset <= text.size(); offset += 7) {
            const Vec2 caret = whole->CaretAt(offset);
            if (caret.x < 0 || caret.x > test.box.x) continue;
            ASSERT_NEAR(layout.CaretAt(offset).x, caret.x, kRoundingOfALongLine) << test.name << " " << offset;
            ASSERT_EQ(layout.CaretAt(offset).y, caret.y) << test.name << " " << offset;
        }
    }
}

TEST_F(Render, ALineTooWideToMeasureSetFromItsEndOrCentredShowsItsEndOrItsMiddle) {
    // A title's line far too wide for the shaper to measure, set from the side where it ends (from the right left to
    // right, from the left right to left): the box shows the line's end, as it shows that of a line of a few KB, which
    // the shaper measures whole; centred, it shows the line's middle. Either costs what the beginning costs.
    struct Case {
        const char* name;
        std::string unit;
        TextAlign align;
        std::string after;
    };
    const std::string hebrew = "\u05de\u05e6\u05d0 \u05d0\u05ea \u05d4\u05de\u05e0\u05d5\u05e8\u05d4 ";
    const Case cases[] = {
        {"left to right", "find the old lamp in the market ", TextAlign::Right, ""},
        {"right to left", hebrew, TextAlign::Left, ""},
        {"right to left words in a line", "find " + hebrew + "lamp ", TextAlign::Right, "\nfind the lamp"},
        {"centred", "find the old lamp in the market ", TextAlign::Center, ""},
    };
    const Vec2 box(900, 100);
    for (const Case& test : cases) {
        const TextStyle style{.size = 48, .minSize = 24, .align = test.align, .wrap = false};
        const auto text = [&](int bytes) {
            return Repeat(test.unit, bytes / static_cast<int>(test.unit.size())) + test.after;
        };
        const std::string line = text(1'000'000);
        const TextLayout layout(line, style, box);
        const TextLayout beginning(line, {.size = 48, .minSize = 24, .align = TextAlign::Left, .wrap = false}, box);
        EXPECT_TRUE(layout.Overflows()) << test.name;
        EXPECT_LE(layout.ShapedBytes(), beginning.ShapedBytes() + 1'000) << test.name;
        const std::size_t lineEnd = line.size() - test.after.size();
        if (test.align == TextAlign::Center) {
            const Vec2 middle = layout.CaretAt(lineEnd / 2);
            EXPECT_GT(middle.x, box.x / 4) << test.name;
            EXPECT_LT(middle.x, box.x * 3 / 4) << test.name;
            EXPECT_LT(layout.CaretAt(0).x, -box.x) << test.name;
            EXPECT_GT(layout.CaretAt(lineEnd).x, 2 * box.x) << test.name;
            continue;
        }
        const TextLayout::AtOnceForTests atOnce;
        const std::string shorter = text(4'000);
        const TextLayout whole(shorter, style, box);
        ASSERT_TRUE(whole.Overflows()) << test.name;
        EXPECT_EQ(layout.LineStarts().size(), whole.LineStarts().size()) << test.name;
        // The line is the whole paragraph's, from its first byte.
        EXPECT_EQ(layout.LineStarts().front(), 0u) << test.name;
        EXPECT_NEAR(layout.Size().y, whole.Size().y, 0.01f) << test.name;
        // The carets of the line's last 500 bytes, wherever the box shows them, within the shaper's rounding over a
        // line of a few KB; a tap on each answers as far from the line's end as in the shorter line.
        const std::size_t shorterEnd = shorter.size() - test.after.size();
        std::size_t shown = 0;
        for (std::size_t back = 0; back <= 500; ++back) {
            const Vec2 caret = whole.CaretAt(shorterEnd - back);
            if (caret.x < 0 || caret.x > box.x) continue;
            ++shown;
            ASSERT_NEAR(layout.CaretAt(lineEnd - back).x, caret.x, 0.5f) << test.name << " " << back;
            ASSERT_EQ(layout.CaretAt(lineEnd - back).y, caret.y) << test.name << " " << back;
            ASSERT_EQ(shorterEnd - whole.OffsetNear(caret), lineEnd - layout.OffsetNear(caret))
                << test.name << " " << back;
        }
        EXPECT_GT(shown, 50u) << test.name;
    }
}

TEST_F(Render, LinesThatDoNotWrapNearWhatTheShaperMeasuresCostWhatLongerOnesCost) {
    // A line that does not wrap, only a little wider at the largest size than the shaper measures, so that no
    // beginning of it tells: em dashes, emoji, flags and spaces in a title's style at 100 KB, words in the admin
    // field's style without "…" at 70 KB. Each costs what the same line of 1 MB costs, where the sizes tried would set
    // it whole at the least size and twice at the largest, and shows what a line that the shaper measures whole shows:
    // its beginning.
    struct Case {
        const char* name;
        std::string unit;
        TextStyle style;
        Vec2 box;
        int bytes;
    };
    const TextStyle title{.size = 48, .minSize = 24, .align = TextAlign::Left, .wrap = false};
    TextStyle field = FieldStyle(TextAlign::Left);
    field.wrap = false;
    field.ellipsis = false;
    const Case cases[] = {
        {"em dashes", "\u2014", title, {900, 100}, 100'000},
        {"emoji", "\U0001F600\U0001F3E0", title, {900, 100}, 100'000},
        {"flags", "\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA", title, {900, 100}, 100'000},
        {"spaces", "    ", title, {900, 100}, 100'000},
        {"words in the field", "find the old lamp in the market ", field, {1000, 700}, 70'000},
    };
    const auto line = [](const std::string& unit, int bytes) {
        return Repeat(unit, bytes / static_cast<int>(unit.size()));
    };
    for (const auto& [name, unit, style, box, bytes] : cases) {
        const TextLayout layout(line(unit, bytes), style, box);
        const TextLayout longer(line(unit, 1'000'000), style, box);
        EXPECT_TRUE(layout.Overflows()) << name;
        EXPECT_TRUE(longer.Overflows()) << name;
        EXPECT_LT(layout.ShapedBytes(), 150'000u) << name;
        EXPECT_LT(longer.ShapedBytes(), 150'000u) << name;
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout shorter(line(unit, 40'000), style, box);
        ASSERT_TRUE(shorter.Overflows()) << name;
        EXPECT_TRUE(Drawn(layout) == Drawn(shorter)) << name;
        EXPECT_EQ(layout.LineStarts(), shorter.LineStarts()) << name;
        EXPECT_EQ(layout.Size().y, shorter.Size().y) << name;
        for (std::size_t offset = 0; offset <= 4'000; ++offset)
            if (const Vec2 caret = shorter.CaretAt(offset); caret.x >= 0 && caret.x <= box.x)
                ASSERT_EQ(layout.CaretAt(offset), caret) << name << " " << offset;
        for (float x = 0; x < box.x; x += 7)
            ASSERT_EQ(layout.OffsetNear({x, -10}), shorter.OffsetNear({x, -10})) << name;
    }
    // A line that the shaper measures whole at every size, over its box at each, is left set at the least size, and
    // is not set at the largest too where, grown with the size, it is certainly still measured there: Arabic with its
    // vowel marks in a title's style, words in the field's style. It lays out as the whole text at once.
    const Case measured[] = {
        {"arabic", "\u0627\u064e\u0644\u0633\u064f\u0651\u0648\u0642\u0650 ", title, {900, 100}, 100'000},
        {"words in the field", "find the old lamp in the market ", field, {1000, 700}, 56'000},
    };
    for (const auto& [name, unit, style, box, bytes] : measured) {
        const std::string text = line(unit, bytes);
        const TextLayout layout(text, style, box);
        EXPECT_LE(layout.ShapedBytes(), 2 * text.size() + 4'096) << name;
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout whole(text, style, box);
        EXPECT_EQ(layout.Size(), whole.Size()) << name;
        EXPECT_TRUE(layout.Overflows() && whole.Overflows()) << name;
        EXPECT_EQ(layout.LineStarts(), whole.LineStarts()) << name;
        EXPECT_TRUE(Drawn(layout) == Drawn(whole)) << name;
        for (std::size_t offset = 0; offset <= text.size(); offset += 97)
            ASSERT_EQ(layout.CaretAt(offset), whole.CaretAt(offset)) << name << " " << offset;
    }
    TextStyle richTitle = title;
    richTitle.richText = true;
    std::string smallSpans;
    for (int size = 4; size < 44; ++size)
        smallSpans += "<size=" + std::to_string(size) + ">a" + std::to_string(size) + "</size> ";
    // Set only as far as its beginning, a line too wide to measure is as tall as the fonts of all its letters: a word
    // of Devanagari or Thai at its end, far past the box, raises it as in the whole line, which costs the shaper that
    // word, not the line. A word of the other direction after a beginning of numbers leaves the line in its own.
    const std::pair<std::string, Case> ending[] = {
        {"\u0915\u093F\u0924\u093E\u092C",
         {"Devanagari after words", "find the old lamp ", title, {900, 100}, 100'000}},
        {"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35",
         {"Thai after words in the field", "find the old lamp ", field, {1000, 700}, 100'000}},
        {"\u0250\u0251\u0252 \uFF21\uFF22",
         {"phonetic and full width letters", "find the old lamp ", title, {900, 100}, 100'000}},
        {"find \u0645\u0631\u062D\u0628\u0627", {"Arabic after numbers", "12 34 ", title, {900, 100}, 100'000}},
        // Of more fonts than it holds words for, as spans of many smaller sizes, it holds each at its largest size.
        {smallSpans + "\u0915\u093F\u0924\u093E\u092C",
         {"Devanagari after many small spans", "find the old lamp ", richTitle, {900, 100}, 100'000}},
        // A stop after Devanagari takes a font of a height of its own, held apart from the Devanagari of its size.
        {smallSpans + "\u0915\u093F <size=60>( </size><size=60>\u0915\u093F\u0924\u093E\u092C</size>",
         {"Devanagari after a stop of its largest size", "find the old lamp ", richTitle, {900, 100}, 100'000}},
    };
    for (const auto& [last, test] : ending) {
        const std::string text = line(test.unit, test.bytes) + last;
        const TextLayout layout(text, test.style, test.box);
        const TextLayout longer(line(test.unit, 1'000'000) + last, test.style, test.box);
        EXPECT_LT(longer.ShapedBytes(), 150'000u) << test.name;
        EXPECT_EQ(longer.Size().y, layout.Size().y) << test.name;
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout whole(text, test.style, test.box);
        EXPECT_EQ(layout.Size().y, whole.Size().y) << test.name;
        EXPECT_TRUE(Drawn(layout) == Drawn(whole)) << test.name;
        for (std::size_t offset = 0; offset <= 4'000; ++offset)
            if (const Vec2 caret = whole.CaretAt(offset); caret.x >= 0 && caret.x <= test.box.x)
                ASSERT_EQ(layout.CaretAt(offset), caret) << test.name << " " << offset;
    }
}

TEST_F(Render, TheNaturalSizeOfALineWiderThanAnyScreenCostsWhatAScreenCouldShow) {
    // Laid out in no box, as a label made as wide as its text measures it: a line of megabytes costs the shaper a
    // beginning of it, and is reported wider than any screen, with the whole text's lines and height, tabs or none, and
    // in a box of no width but a limited height at the first size whose lines fit it, or where none does at the least
    // size, over the box. A long line that the shaper measures whole, or whose beginning is narrow, is measured as
    // before.
    struct Case {
        const char* name;
        std::string before, after;
        TextStyle style;
        std::string unit = "find the old lamp in the market ";
        float height = 0;
        bool over = false;
    };
    const Case cases[] = {
        {"title", "", "", {.size = 48, .minSize = 24, .wrap = false}},
        {"with a second line and \"…\"",
         "",
         "\nfind the lamp",
         {.size = 36, .minSize = 14, .wrap = false, .ellipsis = true}},
        {"wrapping, after a line", "find the lamp\n", "", {.size = 36, .minSize = 14}},
        // A mark that opens the line after a line separator leaves it a line of its own.
        {"opening with a mark after a line separator",
         "find\u2028\u0301",
         "",
         {.size = 48, .minSize = 24, .wrap = false}},
        {"tabs, centred, after lines",
         "find the lamp\n\u05e9\u05dc\u05d5\u05dd\n",
         "",
         {.size = 48, .minSize = 48, .wrap = false, .ellipsis = true},
         Repeat("find the old lamp in the market ", 7) + "find the old lamp in the market\t"},
        {"tabs, shrunk to a box's height",
         "find the lamp\n\u05e9\u05dc\u05d5\u05dd\n",
         "",
         {.size = 48, .minSize = 24, .wrap = false},
         Repeat("find the old lamp in the market ", 7) + "find the old lamp in the market\t",
         100},
        // No size fits the box's height: the least size, over the box, with every line.
        {"letters and tabs, centred, over a box's height",
         "find the lamp\n\u05e9\u05dc\u05d5\u05dd\n",
         "\nat noon",
         {.size = 48, .minSize = 48, .wrap = false, .ellipsis = true},
         "6j0gO7o4sv7m+zGeCu02psQhA/ca/peyDsqOToATPnLLAseqnCPcc\t",
         100,
         true},
    };
    for (const Case& test : cases) {
        const auto text = [&](int bytes) {
            return test.before + Repeat(test.unit, bytes / static_cast<int>(test.unit.size())) + test.after;
        };
        const Vec2 box(0, test.height);
        const TextLayout layout(text(1'000'000), test.style, box);
        const TextLayout twice(text(2'000'000), test.style, box);
        EXPECT_LT(layout.ShapedBytes(), 150'000u) << test.name;
        EXPECT_EQ(twice.ShapedBytes(), layout.ShapedBytes()) << test.name;
        EXPECT_EQ(layout.Overflows(), test.over) << test.name;
        EXPECT_GT(layout.Size().x, 65'536) << test.name;
        EXPECT_EQ(twice.Size(), layout.Size()) << test.name;
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout shorter(text(40'000), test.style, box);
        EXPECT_EQ(layout.Size().y, shorter.Size().y) << test.name;
        EXPECT_EQ(layout.LineStarts().size(), shorter.LineStarts().size()) << test.name;
        EXPECT_EQ(layout.CaretAt(text(1'000'000).size()).y, shorter.CaretAt(text(40'000).size()).y) << test.name;
    }
    // Right to left, shrunk to a box's height that no size fits, where a piece of the line at the least size is
    // narrower than a screen: the sizes tried end there, over the box, each line still one line.
    {
        const std::string line =
            Repeat("\u05de\u05e6\u05d0 \u05d0\u05ea \u05d4\u05de\u05e0\u05d5\u05e8\u05d4 ", 62'500);
        const auto text = [&](std::size_t bytes) {
            return "\u05d0\u05d5\u05e8\n" + line.substr(0, bytes) + "\nat noon";
        };
        const TextStyle style{.size = 48, .minSize = 24, .align = TextAlign::Right, .wrap = false};
        const TextLayout layout(text(line.size()), style, Vec2(0, 40));
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout shorter(text(40'000), style, Vec2(0, 40));
        EXPECT_TRUE(layout.Overflows());
        EXPECT_EQ(layout.LineStarts().size(), 3u);
        EXPECT_EQ(layout.Size().y, shorter.Size().y);
        EXPECT_EQ(layout.CaretAt(text(line.size()).size()).y, shorter.CaretAt(text(40'000).size()).y);
    }
    // Centred, in many scripts, fitting a box's height at its own size, with a line wider than the shaper's integers
    // hold: each line is still one line, as in the whole text.
    {
        const std::string unit =
            "\u0645\u0631\u062d\u0628\u0627\u05e9\u05dc\u05d5\u05dd(\u05d1\u05d9\u05ea)\u4f60\u597d\u4e16\u754c"
            "\u3053\u3093\u306b\u3061\u306f\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35\u0928\u092e\u0938\u094d\u0924\u0947"
            "na\u0308ive\U0001F600\U0001F1EB\U0001F1F7\U0001F468\u200D\U0001F469\u200D\U0001F467";
        const auto text = [&](int units) {
            return "find the lamp\n\u05e9\u05dc\u05d5\u05dd\n" + Repeat(unit, units) + "\nat noon";
        };
        TextStyle style = FieldStyle(TextAlign::Center);
        style.wrap = false;
        const TextLayout layout(text(3'000), style, Vec2(0, 300));
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout shorter(text(500), style, Vec2(0, 300));
        EXPECT_FALSE(layout.Overflows());
        EXPECT_EQ(layout.LineStarts().size(), 4u);
        EXPECT_EQ(layout.Size().y, shorter.Size().y);
        EXPECT_EQ(layout.CaretAt(text(3'000).size()).y, shorter.CaretAt(text(500).size()).y);
    }
    // A line of 20 KB, past any screen but measured whole: the box of its natural width holds it at its own size, where
    // a narrower one would shrink it and say that it is over.
    const std::string unit = "find the old lamp in the market ";
    const std::string measured = Repeat(unit, 20'000 / static_cast<int>(unit.size()));
    const TextStyle shrinking{.size = 54, .minSize = 27, .wrap = false};
    const TextLayout sized(measured, shrinking, Vec2(0));
    {
        const TextLayout::AtOnceForTests atOnce;
        EXPECT_EQ(sized.Size(), TextLayout(measured, shrinking, Vec2(0)).Size());
    }
    const TextLayout fitted(measured, shrinking, {std::ceil(sized.Size().x), 80});
    EXPECT_FALSE(fitted.Overflows());
    EXPECT_EQ(fitted.Size().y, sized.Size().y);
    // Marks that show nothing after a word: the line's beginning is not past a screen, so the whole line is measured.
    const std::string narrow = "find" + Repeat("\u200B", 10'000);
    const TextStyle title{.size = 48, .minSize = 24, .wrap = false};
    const TextLayout layout(narrow, title, Vec2(0));
    const TextLayout::AtOnceForTests atOnce;
    const TextLayout whole(narrow, title, Vec2(0));
    EXPECT_EQ(layout.Size(), whole.Size());
    EXPECT_EQ(layout.CaretAt(narrow.size()), whole.CaretAt(narrow.size()));
}

TEST_F(Render, ALongLineThatShowsWholeCostsOneLayoutOfItAndLooksAsTheWholeText) {
    // Every glyph of a label of no width and no height shows, at its largest size, and a line over its box at every
    // size is set at the least size: each costs one layout of the text, and a line that a beginning shows too wide to
    // measure is set in pieces at once. The beginning tried at a megabyte, where a beginning of Thai in a label tells,
    // costs up to half a layout more. A line that no beginning within half of it shows too wide, but whose beginnings
    // suggest it, here words or zero-width spaces between letters at 100 KB, is set in pieces at once too, which show
    // it too wide.
    struct Case {
        const char* name;
        std::string unit;
        TextStyle style;
        Vec2 box;
        // Where the beginning tried tells only at a megabyte.
        bool megabyte = false;
    };
    const std::string thai = "\u0e01\u0e32\u0e23\u0e40\u0e14\u0e34\u0e19\u0e17\u0e32\u0e07";
    const std::string devanagari = "\u0928\u092e\u0938\u094d\u0924\u0947 ";
    const TextStyle title{.size = 48, .minSize = 24, .wrap = false};
    TextStyle field = FieldStyle(TextAlign::Left);
    field.wrap = false;
    TextStyle fromTheRight = title;
    fromTheRight.align = TextAlign::Right;
    const Case cases[] = {
        {"Thai, a title of no width", thai, title, {0, 0}},
        {"Thai, a label of one size",
         thai,
         {.size = 19, .minSize = 19, .wrap = false, .richText = false},
         {0, 0},
         true},
        {"Devanagari, the field's style", devanagari, field, {0, 0}},
        {"zero-width spaces, from the right", "ab\u200b", fromTheRight, {0, 0}},
        {"words, a title of no width", "find the old lamp in the market ", title, {0, 0}},
        {"Thai, over a title's box", thai, title, {900, 100}},
        {"Devanagari, over a title's box", devanagari, title, {900, 100}},
    };
    for (const Case& test : cases) {
        const auto text = [&](int bytes) { return Repeat(test.unit, bytes / static_cast<int>(test.unit.size())); };
        const std::string shown = text(100'000);
        const TextLayout layout(shown, test.style, test.box);
        EXPECT_LE(layout.ShapedBytes(), 108'000u) << test.name;
        if (test.megabyte)
            EXPECT_LE(TextLayout(text(1'000'000), test.style, test.box).ShapedBytes(), 1'600'000u) << test.name;
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout whole(shown, test.style, test.box);
        EXPECT_EQ(layout.Size(), whole.Size()) << test.name;
        EXPECT_EQ(layout.Overflows(), whole.Overflows()) << test.name;
        EXPECT_EQ(layout.LineStarts(), whole.LineStarts()) << test.name;
        EXPECT_TRUE(Drawn(layout) == Drawn(whole)) << test.name;
        for (std::size_t offset = 0; offset <= shown.size(); offset += 97)
            ASSERT_EQ(layout.CaretAt(offset), whole.CaretAt(offset)) << test.name << " " << offset;
        for (float x = -10; x < layout.Size().x + 10; x += layout.Size().x / 64)
            ASSERT_EQ(layout.OffsetNear({x, -10}), whole.OffsetNear({x, -10})) << test.name << " " << x;
    }
}

TEST_F(Render, ALabelOfNoWidthGivenAHeightWithALineTooWideToMeasureCostsALayoutForEachSizeItMayFitAt) {
    // Half a megabyte of Thai on one line, far too wide to measure at every size, in a title of no width whose height
    // shows the line from the largest size: set in pieces there at once, it costs one layout, and looks as the whole
    // text laid out at once. Letters with marks stacked above and below, whose lines are taller than their size tells,
    // in a box that the largest size's line does not fit: a layout there and one at the size that fits; in a box that
    // no size fits, one at the least size, where it is left over its box.
    struct Case {
        const char* name;
        std::string unit;
        TextStyle style;
        Vec2 box;
        std::size_t shaped;
    };
    const std::string thai = "\u0e01\u0e32\u0e23\u0e40\u0e14\u0e34\u0e19\u0e17\u0e32\u0e07";
    const std::string marked = "\u4f60\u0301\u0308\u597d\u0e34\u0e47 \U0001F600\u064B\u0651\u4e16\u0901\u20DD";
    const Case cases[] = {
        {"Thai, a title", thai, {.size = 48, .minSize = 24, .wrap = false}, {0, 100}, 800'000},
        {"marks, a title", marked, {.size = 96, .minSize = 24, .wrap = false}, {0, 120}, 1'250'000},
        {"marks, a title over its box at every size",
         marked,
         {.size = 96, .minSize = 48, .wrap = false},
         {0, 60},
         800'000},
    };
    for (const Case& test : cases) {
        const std::string text = Repeat(test.unit, 500'000 / static_cast<int>(test.unit.size()));
        const TextLayout layout(text, test.style, test.box);
        EXPECT_LE(layout.ShapedBytes(), test.shaped) << test.name;
        const TextLayout::AtOnceForTests atOnce;
        const TextLayout whole(text, test.style, test.box);
        EXPECT_EQ(layout.Size(), whole.Size()) << test.name;
        EXPECT_EQ(layout.Overflows(), whole.Overflows()) << test.name;
        EXPECT_EQ(layout.LineStarts(), whole.LineStarts()) << test.name;
        EXPECT_TRUE(Drawn(layout) == Drawn(whole)) << test.name;
        // Each caret and tap looks through all of the text's carets: those that a screen shows, and a few past them.
        for (std::size_t offset = 0; offset <= text.size(); offset += offset < 2'000 ? 61 : 49'999)
            ASSERT_EQ(layout.CaretAt(offset), whole.CaretAt(offset)) << test.name << " " << offset;
        for (float x = -10; x < 5'000; x += 307)
            ASSERT_EQ(layout.OffsetNear({x, -10}), whole.OffsetNear({x, -10})) << test.name << " " << x;
    }
}

TEST_F(Render, AnEmboldenedLabelOfLinesThatDoNotWrapKeepsTheLinesOfTheWholeText) {
    // A long emboldened line between short ones, as wide as the text: the blocks of lines that do not wrap align on
    // the widest line, which, given its own width, must not break in two.
    const TextStyle bold{.size = 54, .minSize = 27, .wrap = false, .embolden = 1};
    const std::string text =
        "x\n\u05e9\u05dc\u05d5\u05dd" + Repeat("\u200B\u200B\u200B\u200Ba", 40'000 / 13) + "\nfind the lamp";
    const TextLayout layout(text, bold, Vec2(0));
    // Set at the least size and at its own, and no block laid out a third time.
    EXPECT_LE(layout.ShapedBytes(), 2 * text.size() + 8'192);
    const TextLayout::AtOnceForTests atOnce;
    const TextLayout whole(text, bold, Vec2(0));
    EXPECT_EQ(layout.LineStarts(), whole.LineStarts());
    EXPECT_EQ(layout.Size(), whole.Size());
    EXPECT_EQ(layout.Overflows(), whole.Overflows());
    EXPECT_TRUE(Drawn(layout) == Drawn(whole));
    for (std::size_t offset = 0; offset <= text.size(); offset += offset < 2'000 ? 1 : 997)
        ASSERT_EQ(layout.CaretAt(offset), whole.CaretAt(offset)) << offset;
    EXPECT_EQ(layout.CaretAt(text.size()), whole.CaretAt(text.size()));
}

TEST_F(Render, ALineThatFitsItsBoxIsNotCutOffWhereABeginningOfItSetAloneIsWider) {
    // Arabic letters join: a beginning that ends before the joiner after the last of them sets that letter in its
    // wider final form, so that it is wider than the box that the whole line fits. The beginning first tried for a
    // long line is as many bytes as the box is wide in ems, eight each: here the letters, with marks that show nothing
    // among them. Only such marks follow the joiner, more than any beginning of the line settles the directions of.
    const std::string letters = Repeat("\u0628\u034F", 16) + Repeat("\u0628", 4);
    const std::string text = letters + "\u200D" + Repeat("\u034F", 4'300);
    const TextStyle style{.size = 14, .minSize = 14, .wrap = false, .richText = false};
    const Vec2 whole = TextLayout(text, style, Vec2(0)).Size();
    ASSERT_GT(TextLayout(letters, style, Vec2(0)).Size().x, whole.x + 5);
    TextStyle cut = style;
    cut.ellipsis = true;
    const TextLayout layout(text, cut, Vec2(whole.x, 100));
    EXPECT_FALSE(layout.Overflows());
    EXPECT_EQ(layout.Size(), whole);
}

TEST_F(Render, APreparedLabelNeedsNoNewGlyphsInItsFirstFrameAtItsOwnScale) {
    struct Case {
        const char* name;
        float scale;
        TextStyle style;
    };
    const Case cases[] = {
        {"plain", 1, {.size = 31}},
        {"doubled, emboldened", 2, {.size = 29, .embolden = 1}},
        {"outlined with a shadow", 0.5f, {.size = 33, .outlineWidth = 2, .shadowColor = Color::Black()}},
    };
    auto& atlas = Static<GlyphAtlas>();
    for (const Case& test : cases) {
        // The screen that it belongs to has never been shown.
        const Node canvas = NewCanvas(0);
        const Node screen = canvas.Child("Screen").Scale(test.scale);
        screen->SetActive(false);
        auto* label = screen.Child("Text").Size(180, 60).Text("Qwerty", test.style, Color::White()).Get<Label>();
        const std::size_t before = atlas.Count();
        label->Prepare();
        // Workers draw the glyphs; they join the atlas when handed back.
        EXPECT_EQ(atlas.Count(), before) << test.name;
        Workers::Settle();
        EXPECT_GT(atlas.Count(), before) << test.name;
        const std::size_t prepared = atlas.Count();
        screen->SetActive(true);
        const Bitmap shown = CaptureScreen();
        EXPECT_EQ(atlas.Count(), prepared) << test.name;
        EXPECT_GT(Ink(shown, -100, 100), 0) << test.name;
        canvas->DestroyImmediately();
    }
}

TEST_F(Render, ALabelPreparedForATextAtTheScalesItWillGrowThroughNeedsNoNewGlyphsToShowIt) {
    auto& atlas = Static<GlyphAtlas>();
    const Node canvas = NewCanvas(0);
    const Node grown = canvas.Child("Grown");
    const TextStyle style{.size = 37, .outlineWidth = 3, .shadowColor = Color::Black()};
    auto* label = grown.Child("Count").Size(180, 60).Text("", style, Color::White()).Get<Label>();
    grown->SetScale(0.5f);
    label->Prepare("x7", 0.6f / 0.5f);
    label->Prepare("x7", 1.3f / 0.5f);
    Workers::Settle();
    const std::size_t prepared = atlas.Count();
    label->text = "x7";
    for (const float scale : {0.6f, 1.3f}) {
        grown->SetScale(scale);
        EXPECT_GT(Ink(CaptureScreen(), -100, 100), 0) << scale;
        EXPECT_EQ(atlas.Count(), prepared) << scale;
    }
    // A scale that was not prepared draws its glyphs when first shown.
    grown->SetScale(0.9f);
    CaptureScreen();
    EXPECT_GT(atlas.Count(), prepared);
    canvas->DestroyImmediately();
}

TEST_F(Render, ALabelShowsATextPreparedAheadAsItWouldUnpreparedEvenWhenItsStyleOrRectangleChangedSince) {
    struct Case {
        const char* name;
        float size;
        float width;
    };
    const TextStyle style{.size = 37, .outlineWidth = 3};
    const auto show = [&](const Case& test, bool prepared) {
        const Node canvas = NewCanvas(0);
        auto* label = canvas.Child("Count").Size(180, 60).Text("x6", style, Color::White()).Get<Label>();
        if (prepared) {
            label->Prepare("x7", 1);
            label->Prepare("x7", 2);
            Workers::Settle();
        }
        label->style.size = test.size;
        label->Object()->SetSize({test.width, 60});
        label->text = "x7";
        const Bitmap shown = CaptureScreen();
        canvas->DestroyImmediately();
        return shown;
    };
    for (const Case& test : {Case{"unchanged", 37, 180}, Case{"resized text", 45, 180}, Case{"narrowed", 37, 40}}) {
        const Bitmap prepared = show(test, true);
        EXPECT_GT(Ink(prepared, -100, 100), 0) << test.name;
        EXPECT_EQ(prepared.pixels, show(test, false).pixels) << test.name;
    }
}

TEST_F(Render, ALabelLaidOutOnAWorkerShowsAsOneLaidOutAtOnceWithTheGlyphsDrawnAhead) {
    struct Case {
        const char* name;
        const char* text;
        TextStyle style;
    };
    const Case cases[] = {
        {"shrunk to fit", "Donaudampfschiff", {.size = 60, .minSize = 10}},
        {"rich, wrapped", "<b>Two</b> <color=#FF0000>lines</color> <size=20>of it</size>", {.size = 34}},
        {"outlined with a shadow", "Qwerty", {.size = 33, .outlineWidth = 2, .shadowColor = Color::Black()}},
    };
    auto& atlas = Static<GlyphAtlas>();
    const auto show = [&](const Case& test, bool onWorker) {
        const Node canvas = NewCanvas(0);
        auto* label = canvas.Child("Text").Size(180, 60).Text(test.text, test.style, Color::White()).Get<Label>();
        if (onWorker) {
            bool prepared = false;
            StartSequence(camera, [&]() -> Sequence {
                co_await label->PrepareOnWorker();
                prepared = true;
            });
            EXPECT_TRUE(RunUntil([&] { return prepared; })) << test.name;
            Workers::Settle();
        }
        const std::size_t held = atlas.Count();
        Bitmap shown = CaptureScreen();
        // The workers' fonts are not the main thread's, so a layout made anew would need glyphs of its own.
        if (onWorker) EXPECT_EQ(atlas.Count(), held) << test.name;
        canvas->DestroyImmediately();
        return shown;
    };
    for (const Case& test : cases) {
        const Future<std::shared_ptr<const TextLayout>> far =
            RunOnWorker([&test] { return std::make_shared<const TextLayout>(test.text, test.style, Vec2(180, 60)); });
        const TextLayout near(test.text, test.style, {180, 60});
        Workers::Settle();
        EXPECT_EQ(far.Get()->Size(), near.Size()) << test.name;
        for (std::size_t offset = 0; offset <= std::string_view(test.text).size(); ++offset)
            EXPECT_EQ(far.Get()->CaretAt(offset), near.CaretAt(offset)) << test.name << " " << offset;
        const Bitmap prepared = show(test, true);
        EXPECT_GT(Ink(prepared, -100, 100), 0) << test.name;
        EXPECT_EQ(prepared.pixels, show(test, false).pixels) << test.name;
    }
}

TEST_F(Render, ALabelGoneOrChangedWhileAWorkerLaysItOutKeepsToWhatItIsNow) {
    const Node canvas = NewCanvas(0);
    auto* gone = canvas.Child("Gone").Size(180, 60).Text("Gone", {.size = 41}, Color::White()).Get<Label>();
    auto* changed = canvas.Child("Changed").Size(180, 60).Text("Before", {.size = 43}, Color::White()).Get<Label>();
    int ended = 0;
    for (Label* label : {gone, changed}) {
        StartSequence(camera, [&ended, label]() -> Sequence {
            co_await label->PrepareOnWorker();
            ++ended;
        });
    }
    gone->Object()->DestroyImmediately();
    changed->text = "After";
    EXPECT_TRUE(RunUntil([&] { return ended == 2; }));
    Workers::Settle();
    const Bitmap shown = CaptureScreen();
    changed->Object()->DestroyImmediately();
    canvas.Child("Fresh").Size(180, 60).Text("After", {.size = 43}, Color::White());
    EXPECT_EQ(shown.pixels, CaptureScreen().pixels);
    canvas->DestroyImmediately();
}

TEST_F(Render, TextShownBeforeTheGlyphPageFilledShowsTheSameOnTheNextPage) {
    auto& atlas = Static<GlyphAtlas>();
    const Node canvas = NewCanvas(0);
    canvas.Child("Shown").Size(180, 60).Text("Qwerty", {.size = 37, .outlineWidth = 3}, Color::White());
    const Bitmap before = CaptureScreen();
    // Letters as big as the canvas draws any, enough to fill a page more than once.
    auto* filler = canvas.Child("Filler").Size(0, 0).Text("", {.size = 250}, Color::White()).Get<Label>();
    const std::size_t held = atlas.Count();
    filler->Prepare("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 2);
    Workers::Settle();
    ASSERT_LT(atlas.Count(), held + 26);
    EXPECT_EQ(CaptureScreen().pixels, before.pixels);
    canvas->DestroyImmediately();
}

TEST_F(Render, AnImageWithAShapeFillsOnlyItsTrianglesAsTheWholePictureWould) {
    const Node canvas = NewCanvas(0);
    const Node node = canvas.Child("Picture").Size(160, 160).Rotate(30);
    auto* image = node.Add<Image>();
    image->sprite =
        Sprite::Whole(Texture::Create({2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}}));
    const Bitmap whole = CaptureScreen();
    // The triangle under the diagonal from the bottom right to the top left.
    image->shape = {{Vec2(0, 0), Vec2(1, 0), Vec2(0, 1)}};
    const Bitmap shaped = CaptureScreen();
    const Affine toScreen = node->WorldPose().toWorld;
    for (const Vec2 inside : {Vec2(0.2f, 0.2f), Vec2(0.7f, 0.1f), Vec2(0.1f, 0.7f)}) {
        const Vec2 at = toScreen.Point(node->LocalRect().At(inside));
        EXPECT_EQ(At(shaped, RoundToInt(at.x), RoundToInt(at.y)), At(whole, RoundToInt(at.x), RoundToInt(at.y)))
            << inside.x << ", " << inside.y;
        EXPECT_NE(At(shaped, RoundToInt(at.x), RoundToInt(at.y)), kBlack);
    }
    for (const Vec2 outside : {Vec2(0.8f, 0.8f), Vec2(0.6f, 0.5f)}) {
        const Vec2 at = toScreen.Point(node->LocalRect().At(outside));
        EXPECT_EQ(At(shaped, RoundToInt(at.x), RoundToInt(at.y)), kBlack) << outside.x << ", " << outside.y;
    }
    canvas->DestroyImmediately();
}

TEST_F(Render, AShadedImageBlendsTheOpacityOfItsCornersAcrossEachTriangle) {
    const Node canvas = NewCanvas(0);
    const Node node = canvas.Child("Shaded").Size(160, 160);
    auto* image = node.Add<Image>();
    image->color = Color::White();
    image->shape = {{Vec2(0, 0), Vec2(1, 0), Vec2(0, 1)}};
    image->shading = {{1, 0, 0}};
    const Bitmap picture = CaptureScreen();
    const auto grey = [&](Vec2 fraction) {
        const Vec2 at = node->WorldPose().toWorld.Point(node->LocalRect().At(fraction));
        return static_cast<int>(At(picture, RoundToInt(at.x), RoundToInt(at.y)) & 0xFF);
    };
    // Opacity falls evenly from the first corner to the others, and nothing is filled beyond the triangle.
    for (const auto& [fraction, opacity] : {std::pair{Vec2(0.05f, 0.05f), 0.9f}, std::pair{Vec2(0.5f, 0.05f), 0.45f},
                                            std::pair{Vec2(0.05f, 0.75f), 0.2f}, std::pair{Vec2(0.8f, 0.8f), 0.0f}}) {
        EXPECT_NEAR(grey(fraction), 255 * opacity, 6) << fraction.x << ", " << fraction.y;
    }
    canvas->DestroyImmediately();
}

TEST_F(Render, AShadedPictureThatItsScissorCutsInPartTakesOneBatch) {
    DrawList list;
    list.area = {Vec2(0), Vec2(1000)};
    // The scissor cuts the triangles on the right of the fan's centre and leaves those on its left.
    list.scissor = {Vec2(0), Vec2(560, 1000)};
    const Rect rect{Vec2(300), Vec2(700)};
    for (int i = 0; i < 8; ++i) {
        const auto at = [](int corner) { return Vec2(0.5f) + UnitVector(45.0f * static_cast<float>(corner)) * 0.5f; };
        list.AddShadedTriangle(rect, {Vec2(0.5f), at(i), at(i + 1)}, {Color::White(), Color::Clear(), Color::Clear()});
    }
    EXPECT_EQ(list.Batches().size(), 1u);
}

}  // namespace
}  // namespace Engine
