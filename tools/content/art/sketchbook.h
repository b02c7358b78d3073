#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "common/icon_set.h"

namespace Content {

/// Everything that a sprite can be made from, by source name: `art:heart` is our own drawing `heart.svg`, `ph:x-bold`
/// a glyph and `noto:robot` an illustration. Our drawings place any of these with `<use href="#noto:robot" .../>`.
class Sketchbook {
public:
    Sketchbook(std::filesystem::path drawings, const std::filesystem::path& iconSets);

    /// A complete SVG document of the source and all that it uses.
    std::string Document(const std::string& source) const;

private:
    Drawing Find(const std::string& source) const;
    std::string SymbolsUsedBy(const std::string& body, std::set<std::string>& defined) const;

    std::filesystem::path _drawings;
    IconSet _glyphs;
    IconSet _illustrations;
};

}  // namespace Content
