/*
 * Finds sprites by name in a JSON index and joins each entry's region and borders with the texture
 * of its page. All lookups go through one Atlas, whose construction reads the index and every page
 * file, then hands the encoded bytes to Texture for decoding. Sprites on the same page share one
 * texture.
 */
#include "engine/render/sprite.h"

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/format.h"
#include "engine/core/static.h"
#include "engine/render/texture.h"
#include "engine/runtime/application.h"

namespace Engine {
namespace {

/// The interface's pictures. Workers decode all of their pages as soon as the atlas is first used; a page uploads in
/// slices from when one of its sprites is first asked for, and a drawing that comes sooner waits only for its own page.
struct Atlas {
    struct Page {
        std::shared_ptr<Texture> texture;
        bool asked = false;
    };

    // Must stay declared before the index, which is initialised from it.
    const std::string folder = Paths::Get().assets + "/sprites/";
    // A missing or malformed index gives a discarded value instead of throwing: no page is loaded,
    // and no name exists.
    const nlohmann::json index = nlohmann::json::parse(std::ifstream(folder + "index.json"), nullptr, false);
    std::map<std::string, Page> pages;

    Atlas() {
        if (index.is_discarded()) return;
        for (const auto& entry : index) {
            const std::string name = entry.value("page", "");
            // Many sprites name the same page. The first entry that does decides whether it is
            // decoded as coverage.
            if (pages.contains(name)) continue;
            std::ifstream file(folder + name, std::ios::binary);
            Bytes encoded(std::istreambuf_iterator<char>(file), {});
            pages[name].texture = entry.value("coverage", false) ? Texture::DecodeCoverage(std::move(encoded))
                                                                 : Texture::Decode(std::move(encoded));
        }
    }

    std::shared_ptr<Texture> PageTexture(const std::string& name) {
        const auto found = pages.find(name);
        if (found == pages.end() || !found->second.texture) {
            throw std::runtime_error("The sprite page " + name + " is damaged");
        }
        // Bound by reference, so that the flag changes in the map and not in a copy.
        auto& [texture, asked] = found->second;
        // Only the first request for a page starts its preload.
        if (!std::exchange(asked, true)) texture->Preload();
        return texture;
    }
};

}  // namespace

void Sprite::DecodeAhead() { Static<Atlas>(); }

bool Sprite::Exists(std::string_view name) { return Static<Atlas>().index.contains(name); }

Sprite Sprite::Named(std::string_view name) {
    // Checked first, so that an unknown name gives this exception and not the JSON library's own.
    if (!Exists(name)) throw std::out_of_range(Format("There is no sprite \"{}\"", name));
    auto& atlas = Static<Atlas>();
    const nlohmann::json& entry = atlas.index.at(name);
    const auto pair = [&](const char* x, const char* y) { return Vec2(float(entry.at(x)), float(entry.at(y))); };
    const auto border = entry.value("border", std::array<float, 4>{});
    Sprite sprite{.texture = atlas.PageTexture(entry.at("page")),
                  .region = {pair("x", "y"), pair("x", "y") + pair("width", "height")},
                  .border = {border[0], border[1], border[2], border[3]}};
    if (entry.contains("centre")) {
        // Packed as 0xAARRGGBB: 0x80FF0000 is red with an alpha of 128/255, about 0.5.
        const std::uint32_t argb = entry.at("centre");
        sprite.centre = Color::Hex(argb & 0xFFFFFF, float(argb >> 24) / 255);
        // A border of 12 with a rim of 4 leaves 8 plain pixels. Without a rim in the index the
        // whole border counts as rim, and the plain edges are 0.
        const auto rim = entry.value("rim", border);
        sprite.plainEdges = {border[0] - rim[0], border[1] - rim[1], border[2] - rim[2], border[3] - rim[3]};
    }
    return sprite;
}

Sprite Sprite::Whole(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    // Read before the texture is moved from.
    const Vec2 size(texture->Width(), texture->Height());
    return {.texture = std::move(texture), .region = {Vec2(0), size}, .pixelsPerUnit = pixelsPerUnit};
}

}  // namespace Engine
