#include "engine/render/sprite_sheet.h"

#include <algorithm>
#include <span>

#include "engine/render/texture.h"

namespace Engine {
namespace {

constexpr int kSheetWidth = 2048;
constexpr int kMaxSheetHeight = 4096;
constexpr int kLargestPackedSide = 640;
/// One pixel of the smallest mipmap, so that neighbours never bleed into each other.
constexpr int kGrid = 8;

struct Cell {
    const std::string* name;
    const Bitmap* picture;
    int x = 0;
    int y = 0;
};

int Padded(int length) { return (length + 2 * kGrid - 1) / kGrid * kGrid; }

/// Places cells row by row until the sheet is full, and gives those that it took.
std::span<Cell> Place(std::span<Cell> tallestFirst) {
    int x = kSheetWidth;
    int y = kGrid;
    int rowHeight = 0;
    for (Cell& cell : tallestFirst) {
        if (x + Padded(cell.picture->width) > kSheetWidth) {
            x = kGrid;
            y += std::exchange(rowHeight, Padded(cell.picture->height));
            if (y + rowHeight > kMaxSheetHeight) return {tallestFirst.data(), &cell};
        }
        cell.x = std::exchange(x, x + Padded(cell.picture->width));
        cell.y = y;
    }
    return tallestFirst;
}

std::shared_ptr<Texture> Paint(std::span<const Cell> cells) {
    Bitmap sheet{kSheetWidth, 0};
    for (const Cell& cell : cells) sheet.height = std::max(sheet.height, cell.y + Padded(cell.picture->height));
    sheet.pixels.resize(std::size_t{4} * sheet.width * sheet.height);
    for (const auto& [name, picture, x, y] : cells) {
        for (int row = 0; row < picture->height; ++row) {
            const auto offset = sheet.At(x, y + row) - sheet.pixels.data();
            std::copy_n(picture->At(0, row), 4 * picture->width, sheet.pixels.begin() + offset);
        }
    }
    return Texture::Create(std::move(sheet));
}

}  // namespace

std::map<std::string, Sprite> PackSprites(std::map<std::string, Bitmap> pictures) {
    std::map<std::string, Sprite> sprites;
    std::vector<Cell> cells;
    for (auto& [name, picture] : pictures) {
        if (IsPacked(picture.width, picture.height)) {
            cells.push_back({&name, &picture});
        } else {
            sprites[name] = Sprite::Whole(Texture::Create(std::move(picture)));
        }
    }
    std::ranges::sort(cells, std::greater(), [](const Cell& cell) { return cell.picture->height; });
    for (std::span<Cell> rest = cells; !rest.empty();) {
        const std::span<Cell> placed = Place(rest);
        const auto sheet = Paint(placed);
        for (const auto& [name, picture, x, y] : placed)
            sprites[*name] = {sheet, {{x, y}, {x + picture->width, y + picture->height}}};
        rest = rest.subspan(placed.size());
    }
    return sprites;
}

bool IsPacked(int width, int height) { return std::max(width, height) <= kLargestPackedSide; }

}  // namespace Engine
