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
    Bytes encoded;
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

int SheetHeight(std::span<const Cell> cells) {
    int height = 0;
    for (const Cell& cell : cells) height = std::max(height, cell.y + Padded(cell.height));
    return height;
}

/// Decodes the cells into the rows of the sheet from `top` on. Tells whether they were sound.
bool PaintInto(Bitmap& rows, int top, std::span<const Cell> cells) {
    const std::size_t rowBytes = std::size_t{4} * rows.width;
    for (const Cell& cell : cells) {
        std::uint8_t* corner = &rows.pixels[(cell.y - top) * rowBytes + std::size_t{4} * cell.x];
        if (!Bitmap::DecodeInto(cell.encoded, corner, rowBytes)) return false;
    }
    return true;
}

/// Nothing if a picture is damaged.
std::shared_ptr<Texture> PaintWhole(std::span<const Cell> cells) {
    Bitmap sheet{kSheetWidth, SheetHeight(cells)};
    sheet.pixels.resize(std::size_t{4} * sheet.width * sheet.height);
    if (!PaintInto(sheet, 0, cells)) return nullptr;
    return Texture::Create(std::move(sheet));
}

/// Paints a sheet a row of cells at a time, each row of cells a band, and gives back the encoded pictures as it goes.
class SheetPainter final : public BandSource {
public:
    explicit SheetPainter(std::vector<Cell> cells) : _cells(std::move(cells)) {}

    std::optional<BorrowedRows> Next() override {
        _whole = _next == _cells.end();
        if (_whole) return std::nullopt;
        const auto row = _next;
        _next = std::find_if(row, _cells.end(), [&](const Cell& cell) { return cell.y != row->y; });
        // The first cell of a row is its tallest. The band before has been taken.
        _band = {kSheetWidth, row->y + Padded(row->height) - _painted};
        _band.pixels.resize(std::size_t{4} * _band.width * _band.height);
        if (!PaintInto(_band, _painted, {row, _next})) return std::nullopt;
        for (Cell& cell : std::span(row, _next)) cell.encoded = {};
        _painted += _band.height;
        return BorrowedRows{_band.width, _band.height, _band.pixels.data(), &_band};
    }

    bool IsWhole() const override { return _whole; }

private:
    std::vector<Cell> _cells;
    std::vector<Cell>::iterator _next = _cells.begin();
    /// The rows given so far.
    int _painted = 0;
    /// The band last given, which lives until the next.
    Bitmap _band;
    bool _whole = false;
};

/// Takes the encoded pictures out of the cells, which keep their places.
std::shared_ptr<Texture> PaintInBands(std::span<Cell> cells) {
    const int height = SheetHeight(cells);
    return Texture::Paint(kSheetWidth, height,
                          std::make_unique<SheetPainter>(std::vector(std::make_move_iterator(cells.begin()),
                                                                     std::make_move_iterator(cells.end()))));
}

}  // namespace

std::optional<std::map<std::string, Sprite>> PackSprites(std::map<std::string, Bytes> encoded, bool inBands) {
    std::map<std::string, Sprite> sprites;
    std::vector<Cell> cells;
    for (auto& [name, bytes] : encoded) {
        const auto size = Bitmap::ReadSize(bytes);
        if (!size) return std::nullopt;
        const auto [width, height] = *size;
        if (IsPacked(width, height)) {
            cells.push_back({&name, std::move(bytes), width, height});
        } else if (auto picture = Bitmap::Decode(bytes)) {
            sprites[name] = Sprite::Whole(Texture::Create(std::move(*picture)));
        } else {
            return std::nullopt;
        }
    }
    std::ranges::sort(cells, std::greater(), &Cell::height);
    for (std::span<Cell> rest = cells; !rest.empty();) {
        const std::span<Cell> placed = Place(rest);
        const auto sheet = inBands ? PaintInBands(placed) : PaintWhole(placed);
        if (!sheet) return std::nullopt;
        for (const Cell& cell : placed)
            sprites[*cell.name] = {sheet, {{cell.x, cell.y}, {cell.x + cell.width, cell.y + cell.height}}};
        rest = rest.subspan(placed.size());
    }
    return sprites;
}

bool IsPacked(int width, int height) { return std::max(width, height) <= kLargestPackedSide; }

}  // namespace Engine
