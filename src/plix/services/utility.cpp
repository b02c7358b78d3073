/*
 * Rounds and abbreviates numbers, draws random indices, scales scene objects, copies sprites and
 * textures, and reads and writes UTF-16 text. The functions are independent of each other apart
 * from a few shared helpers. FormatBigNumbers picks the unit that Abbreviate then applies, and
 * duplicating a texture goes through ReadPixels, which draws it with a temporary camera. FromUtf16
 * and ToUtf16 mirror each other, so a change to byte order or surrogates in one needs the same in
 * the other direction.
 */
#include "plix/services/utility.h"

#include <cmath>

#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/core/workers.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/drawables/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/pointer_events.h"
#include "plix/level/storage/level_files.h"

namespace Plix::Utility {
namespace {

constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kSurrogateRange = 0x400;
constexpr char32_t kFirstPairedCodePoint = 0x10000;
constexpr char32_t kReplacement = 0xFFFD;

int NearestMultiple(int number, int step) {
    return ToInt(std::nearbyint(static_cast<float>(number) / static_cast<float>(step)) * static_cast<double>(step));
}

/// `number / unit` with at most that many decimals; halves go away from zero.
std::string Abbreviate(int number, double unit, int decimals, char suffix) {
    // For 1550 with unit 1000 and one decimal, `shift` is 10, dividing by 100 gives 15.5, that
    // rounds to 16, and 16 / 10 yields 1.6.
    const double shift = std::pow(10, decimals);
    return ToText(std::round(number / (unit / shift)) / shift) + suffix;
}

std::string FromUtf16(const Bytes& bytes) {
    const auto unitAt = [&](std::size_t i) -> char32_t {
        // The low byte comes first. An index without two bytes left reads as U+FFFD, so an odd
        // last byte becomes that character, and looking ahead past the end cannot match a low
        // surrogate.
        return i + 1 < bytes.size() ? bytes[i] | bytes[i + 1] << 8 : kReplacement;
    };
    const auto isIn = [](char32_t unit, char32_t first) { return unit >= first && unit < first + kSurrogateRange; };

    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t codePoint = unitAt(i);
        if (isIn(codePoint, kHighSurrogates) && isIn(unitAt(i + 2), kLowSurrogates)) {
            // Steps onto the second half of the pair, which unitAt(i) then reads. In hexadecimal,
            // D83D DE00 gives 10000 + 3D * 400 + 200 = 1F600.
            i += 2;
            codePoint =
                kFirstPairedCodePoint + (codePoint - kHighSurrogates) * kSurrogateRange + unitAt(i) - kLowSurrogates;
        } else if (isIn(codePoint, kHighSurrogates) || isIn(codePoint, kLowSurrogates)) {
            codePoint = kReplacement;
        }
        AppendUtf8(text, codePoint);
    }
    return text;
}

}  // namespace

bool IsLevelBundleExist(const std::string& levelID) { return LevelFiles::HasBundle(levelID); }

std::string GetLevelIDFromPath(std::string_view path) { return Files::NameOf(path); }

float GetSingleDigitFloat(float value) { return static_cast<float>(std::nearbyint(value * 10.0) / 10); }

int GetNearestTen(int number) { return NearestMultiple(number, 10); }

int GetNearestFive(int number) { return NearestMultiple(number, 5); }

std::string FormatBigNumbers(int number) {
    // Taken as a double, because the absolute value of the lowest int does not fit in an int.
    const double size = std::abs(static_cast<double>(number));
    if (size >= 1e9) return Abbreviate(number, 1e9, 3, 'B');
    if (size >= 1e6) return Abbreviate(number, 1e6, 2, 'M');
    return size >= 1e3 ? Abbreviate(number, 1e3, 1, 'K') : ToText(number);
}

int GetUniqueRandomIndex(int current, int min, int max) {
    // The subtraction is done in 64 bits so that a wide range cannot overflow. With a single
    // candidate equal to `current`, the loop below would never end.
    if (std::int64_t{max} - min < 2) return current;
    int index = current;
    while (index == current) index = Random::Shared().Range(min, max);
    return index;
}

Vec2 GetGlobalScale(const SceneObject* object) { return object->WorldScale(); }

void SetGlobalScale(SceneObject* object, Vec2 scale) {
    object->localScale = object->Parent() ? scale / object->Parent()->WorldScale() : scale;
}

Sprite CreateSpriteWithPivot(Sprite sprite, Vec2 pivot) {
    sprite.pivot = pivot;
    return sprite;
}

std::shared_ptr<Texture> DuplicateTexture(const std::shared_ptr<Texture>& texture) {
    return Texture::Create(ReadPixels(Sprite::Whole(texture)), false);
}

Bitmap ReadPixels(const Sprite& sprite) {
    SceneObject* stage = SceneObject::Create("PixelReader");
    // The pivot moves to the middle, on a copy, so that the sprite lies centred on the object that
    // also carries the camera.
    stage->AddComponent<SpriteRenderer>()->sprite = CreateSpriteWithPivot(sprite, Vec2(0.5f));
    auto* camera = stage->AddComponent<Camera>();
    camera->onlySees = stage;
    camera->background = Color::Clear();
    camera->orthographicSize = sprite.Bounds().Height() / 2;

    Bitmap pixels = camera->Capture(RoundToInt(sprite.PixelSize().x), RoundToInt(sprite.PixelSize().y));
    stage->DestroyImmediately();
    // Drawing has multiplied the colours by their alpha.
    for (auto pixel = pixels.pixels.begin(); pixel != pixels.pixels.end(); pixel += 4) {
        // A stored 64 at alpha 128 becomes 64 * 255 / 128 = 127. Raising alpha to at least 1
        // avoids dividing by zero in clear pixels, and the cap keeps a colour larger than its
        // alpha within a byte.
        const int alpha = std::max<int>(pixel[3], 1);
        for (int i = 0; i < 3; ++i) pixel[i] = static_cast<std::uint8_t>(std::min(pixel[i] * 255 / alpha, 255));
    }
    return pixels;
}

bool IsPointerOverUI_AnyCanvas() {
    return !Input::Touches().empty() && EventSystem::IsOverInterface(Input::Touches().front().position);
}

std::string DivideEnumToString(std::string_view name) {
    std::string words;
    for (const char letter : name) {
        if (!words.empty() && letter >= 'A' && letter <= 'Z') words += ' ';
        words += letter;
    }
    return words + ' ';
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (char32_t codePoint : DecodeUtf8(text)) {
        if (codePoint >= kFirstPairedCodePoint) {
            // In hexadecimal, 1F600 less 10000 is F600; dividing by 400 gives 3D, hence D83D, and
            // the remainder 200 gives DE00.
            units += static_cast<char16_t>(kHighSurrogates + (codePoint - kFirstPairedCodePoint) / kSurrogateRange);
            codePoint = kLowSurrogates + codePoint % kSurrogateRange;
        }
        units += static_cast<char16_t>(codePoint);
    }
    return units;
}

Future<std::string> ReadTextAsync(std::string filePath) {
    return RunOnWorker([filePath] { return FromUtf16(Files::ReadBytes(filePath)); }, Lane::InOrder);
}

Future<> WriteTextAsync(std::string filePath, std::string_view text) {
    // Encoding finishes before the function returns, so `text` need not outlive the call.
    Bytes bytes;
    for (const char16_t unit : ToUtf16(text)) {
        bytes.push_back(static_cast<std::uint8_t>(unit));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return Files::WriteBytesAsync(std::move(filePath), std::move(bytes));
}

}  // namespace Plix::Utility
