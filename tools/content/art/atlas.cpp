#include "art/atlas.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "common/text_file.h"

namespace Content {
namespace {

constexpr int kPageSize = 2048;
// Each sprite's edge is repeated this far, so that stretched and shrunk sprites neither fade nor show a neighbour.
constexpr int kMargin = 8;

struct Spot {
    int x;
    int y;
};

/// Fills from the top; each sprite goes to the highest place that has room for it. Places fall on whole pixels of the
/// smallest mipmap, which are the margin long, so that every pixel of a smaller level averages pixels of one sprite
/// alone, and a sprite shrinks alike wherever it lies.
class Page {
public:
    std::optional<Spot> Add(const Picture& sprite) {
        const int width = sprite.width + 2 * kMargin;
        const int height = (sprite.height + 3 * kMargin - 1) / kMargin * kMargin;
        Spot best{0, kPageSize};
        for (int x = 0; x + width <= kPageSize; x += kMargin) {
            const int y = *std::max_element(_filled.begin() + x, _filled.begin() + x + width);
            if (y < best.y) best = {x, y};
        }
        if (best.y + height > kPageSize) return std::nullopt;
        std::fill_n(_filled.begin() + best.x, width, best.y + height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                _picture.At(best.x + x, best.y + y) = sprite.At(std::clamp(x - kMargin, 0, sprite.width - 1),
                                                                std::clamp(y - kMargin, 0, sprite.height - 1));
            }
        }
        return Spot{best.x + kMargin, best.y + kMargin};
    }

    /// Ends below the lowest sprite, since the empty rows would take memory on the device, on a whole pixel of the
    /// smallest mipmap.
    std::string Encode() const {
        const int height = (*std::ranges::max_element(_filled) + kMargin - 1) / kMargin * kMargin;
        Picture used(kPageSize, height);
        std::copy_n(_picture.pixels.begin(), used.pixels.size(), used.pixels.begin());
        return EncodeLosslessWebp(used);
    }

private:
    Picture _picture{kPageSize, kPageSize};
    /// How far down each column is taken.
    std::vector<int> _filled = std::vector<int>(kPageSize);
};

/// The one colour of a nine-slice sprite's middle, where it has one. It must reach as far beyond the middle as the
/// margin, since a drawing filters the middle slice with its neighbours, also in the smaller mipmaps.
std::optional<std::uint32_t> SolidCentre(const AtlasSprite& sprite) {
    const Picture& picture = sprite.picture;
    const int left = std::max(sprite.border[0] - kMargin, 0);
    const int top = std::max(sprite.border[1] - kMargin, 0);
    const int right = std::min(picture.width - sprite.border[2] + kMargin, picture.width);
    const int bottom = std::min(picture.height - sprite.border[3] + kMargin, picture.height);
    if (left >= right || top >= bottom) return std::nullopt;
    const std::uint32_t colour = picture.At(left, top);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (picture.At(x, y) != colour) return std::nullopt;
        }
    }
    return colour;
}

/// How far in from each edge, in pixels, the edge slices of a sprite with a plain middle hold anything but its colour:
/// left, top, right, bottom. Beyond that they are the middle's colour as far as a drawing filters them, also in the
/// smaller mipmaps, so that a drawing may fill them in plain with the middle.
std::vector<int> Rims(const AtlasSprite& sprite, std::uint32_t centre) {
    const Picture& picture = sprite.picture;
    const std::vector<int>& border = sprite.border;
    std::vector<int> rims;
    for (int side = 0; side < 4; ++side) {
        // The left and right edges run down the sprite, the top and bottom ones across it.
        const bool upright = side % 2 == 0;
        const int length = upright ? picture.height : picture.width;
        const int from = std::max(border[upright ? 1 : 0] - kMargin, 0);
        const int to = std::min(length - border[upright ? 3 : 2] + kMargin, length);
        const auto at = [&](int depth, int along) {
            if (upright) return picture.At(side == 0 ? depth : picture.width - 1 - depth, along);
            return picture.At(along, side == 1 ? depth : picture.height - 1 - depth);
        };
        int rim = 0;
        for (int depth = 0; depth < border[side]; ++depth) {
            for (int along = from; along < to; ++along) {
                if (at(depth, along) != centre) rim = depth + 1;
            }
        }
        rims.push_back(std::min(rim + kMargin, border[side]));
    }
    return rims;
}

/// Whether every pixel that shows is white, as a glyph or a shape that is tinted when drawn is. A page of those alone
/// keeps only their opacity, a quarter of the memory of a page in colour.
bool IsWhite(const AtlasSprite& sprite) {
    return std::ranges::all_of(sprite.picture.pixels,
                               [](std::uint32_t pixel) { return pixel >> 24 == 0 || (pixel & 0xFFFFFF) == 0xFFFFFF; });
}

/// Packs the sprites in their order into pages, which are numbered apart for those of coverage alone.
void WritePages(std::vector<AtlasSprite> sprites, bool coverage, const std::filesystem::path& folder,
                nlohmann::json& index) {
    // The largest first leave the fewest gaps.
    std::ranges::sort(sprites, {}, [](const AtlasSprite& sprite) {
        return std::pair(-sprite.picture.width * sprite.picture.height, sprite.name);
    });
    for (int number = 0; !sprites.empty(); ++number) {
        const std::string file = (coverage ? "coverage" : "page") + std::to_string(number) + ".webp";
        Page page;
        const auto placed = std::erase_if(sprites, [&](const AtlasSprite& sprite) {
            const std::optional<Spot> spot = page.Add(sprite.picture);
            if (!spot) return false;
            index[sprite.name] = {{"page", file},
                                  {"x", spot->x},
                                  {"y", spot->y},
                                  {"width", sprite.picture.width},
                                  {"height", sprite.picture.height}};
            if (coverage) index[sprite.name]["coverage"] = true;
            if (!sprite.border.empty()) {
                index[sprite.name]["border"] = sprite.border;
                if (const auto centre = SolidCentre(sprite)) {
                    index[sprite.name]["centre"] = *centre;
                    index[sprite.name]["rim"] = Rims(sprite, *centre);
                }
            }
            return true;
        });
        if (placed == 0) throw std::runtime_error(sprites.front().name + " is larger than a page");
        WriteFile(folder / file, page.Encode());
    }
}

}  // namespace

void WriteAtlas(std::vector<AtlasSprite> sprites, const std::filesystem::path& folder) {
    std::vector<AtlasSprite> white;
    std::erase_if(sprites, [&](AtlasSprite& sprite) {
        if (!IsWhite(sprite)) return false;
        white.push_back(std::move(sprite));
        return true;
    });
    // Pages of an earlier packing that this one no longer names would ship beside it.
    if (std::filesystem::is_directory(folder))
        for (const auto& file : std::filesystem::directory_iterator(folder))
            if (file.path().extension() == ".webp") std::filesystem::remove(file.path());
    nlohmann::json index;
    WritePages(std::move(white), true, folder, index);
    WritePages(std::move(sprites), false, folder, index);
    WriteFile(folder / "index.json", index.dump(1));
}

}  // namespace Content
