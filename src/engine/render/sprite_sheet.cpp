#include "engine/render/sprite_sheet.h"

#include <algorithm>
#include <span>

#include "engine/render/texture.h"

namespace Engine {
namespace {

constexpr int kSheetWidth = 2048;
constexpr int kLargestPackedSide = 640;
/// One pixel of the smallest mipmap, so that neighbours never bleed into each other.
constexpr int kGrid = 8;

struct Cell {
    const std::string* name;
    const Bytes* encoded;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
};

constexpr int Padded(int length) { return (length + 2 * kGrid - 1) / kGrid * kGrid; }

/// A software renderer clears the storage of a texture as it makes it, for some eight milliseconds on a sheet of
/// 2048 x 1024, and a level's sheets are made in play as it arrives. So its pictures go onto sheets no taller than the
/// tallest of them needs, whose storage the preloads make in frames of their own.
constexpr int kMaxSheetHeight = kGrid + Padded(kLargestPackedSide);

/// Places cells row by row until the sheet is full, and gives those that it took.
std::span<Cell> Place(std::span<Cell> tallestFirst) {
    int x = kSheetWidth;
    int y = kGrid;
    int rowHeight = 0;
    for (Cell& cell : tallestFirst) {
        if (x + Padded(cell.width) > kSheetWidth) {
            x = kGrid;
            y += std::exchange(rowHeight, Padded(cell.height));
            if (y + rowHeight > kMaxSheetHeight) return {tallestFirst.data(), &cell};
        }
        cell.x = std::exchange(x, x + Padded(cell.width));
        cell.y = y;
    }
    return tallestFirst;
}

/// Nothing if a picture is damaged.
std::shared_ptr<Texture> Paint(std::span<const Cell> cells) {
    Bitmap sheet{kSheetWidth, 0};
    for (const Cell& cell : cells) sheet.height = std::max(sheet.height, cell.y + Padded(cell.height));
    sheet.pixels.resize(std::size_t{4} * sheet.width * sheet.height);
    const std::size_t rowBytes = std::size_t{4} * sheet.width;
    for (const Cell& cell : cells) {
        std::uint8_t* corner = &sheet.pixels[cell.y * rowBytes + std::size_t{4} * cell.x];
        if (!Bitmap::DecodeInto(*cell.encoded, corner, rowBytes)) return nullptr;
    }
    return Texture::Create(std::move(sheet));
}

}  // namespace

std::optional<std::map<std::string, Sprite>> PackSprites(const std::map<std::string, Bytes>& encoded) {
    std::map<std::string, Sprite> sprites;
    std::vector<Cell> cells;
    for (const auto& [name, bytes] : encoded) {
        const auto size = Bitmap::ReadSize(bytes);
        if (!size) return std::nullopt;
        const auto [width, height] = *size;
        if (IsPacked(width, height)) {
            cells.push_back({&name, &bytes, width, height});
        } else if (auto picture = Bitmap::Decode(bytes)) {
            sprites[name] = Sprite::Whole(Texture::Create(std::move(*picture)));
        } else {
            return std::nullopt;
        }
    }
    std::ranges::sort(cells, std::greater(), &Cell::height);
    for (std::span<Cell> rest = cells; !rest.empty();) {
        const std::span<Cell> placed = Place(rest);
        const auto sheet = Paint(placed);
        if (!sheet) return std::nullopt;
        for (const Cell& cell : placed)
            sprites[*cell.name] = {sheet, {{cell.x, cell.y}, {cell.x + cell.width, cell.y + cell.height}}};
        rest = rest.subspan(placed.size());
    }
    return sprites;
}

bool IsPacked(int width, int height) { return std::max(width, height) <= kLargestPackedSide; }

}  // namespace Engine
