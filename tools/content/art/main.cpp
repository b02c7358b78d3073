// Draws the sprites that sprites.txt lists, and packs them into the interface's atlas.

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "art/atlas.h"
#include "art/sketchbook.h"
#include "common/text_file.h"

namespace Content {
namespace {

constexpr int kIconSize = 128;

// The words after the name are a source, an optional WIDTHxHEIGHT and an optional border, in that
// order, so a border needs a size before it.
AtlasSprite DrawSprite(const std::string& name, std::istream& words, const Sketchbook& sketchbook) {
    std::string source;
    words >> source;
    int width = kIconSize;
    int height = kIconSize;
    if (std::string size; words >> size) {
        char times = 0;
        if (!(std::istringstream(size) >> width >> times >> height) || times != 'x' || width <= 0 || height <= 0) {
            throw std::runtime_error("a size looks like 128x128");
        }
    }
    std::vector<int> border;
    for (int edge = 0; words >> edge;) border.push_back(edge);
    // Running out of words sets the end-of-file flag, and a word that is no integer stops the loop
    // without it, so `8 8 8 8 z` is refused although four numbers were read.
    if (!words.eof() || (!border.empty() && border.size() != 4)) throw std::runtime_error("a border is four numbers");
    return {name, RenderSvg(sketchbook.Document(source), width, height), border};
}

std::vector<AtlasSprite> DrawSprites(const std::filesystem::path& art, const std::filesystem::path& iconSets) {
    const Sketchbook sketchbook(art, iconSets);
    std::vector<AtlasSprite> sprites;
    ForEachLine(art / "sprites.txt", [&](const std::string& name, std::istringstream& words) {
        // ForEachLine puts the file and line in front of this error, and of those from DrawSprite.
        if (std::ranges::count(sprites, name, &AtlasSprite::name)) throw std::runtime_error(name + " is listed twice");
        sprites.push_back(DrawSprite(name, words, sketchbook));
    });
    return sprites;
}

}  // namespace
}  // namespace Content

int main(int count, char** arguments) try {
    if (count != 4) throw std::runtime_error("usage: make_art ART_FOLDER ICON_SETS_FOLDER OUTPUT_FOLDER");
    // All sprites are drawn before WriteAtlas is entered, so a bad line or drawing leaves the
    // output folder as it was.
    Content::WriteAtlas(Content::DrawSprites(arguments[1], arguments[2]), arguments[3]);
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
