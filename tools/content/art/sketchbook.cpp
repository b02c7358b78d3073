/*
 * Turns a source name into one self-contained SVG document. The prefix of the name decides whether
 * the drawing is read from a file or looked up in one of two icon sets, which are loaded on
 * construction. Its body is then searched for references to other sources, and their drawings are
 * embedded ahead of it as symbols, together with what those refer to in turn.
 */
#include "art/sketchbook.h"

#include <regex>
#include <stdexcept>

#include <fmt/core.h>

#include "common/text_file.h"

namespace Content {
namespace {

Drawing ReadDrawing(const std::filesystem::path& file) {
    // The box has to start at 0 0, because a Drawing keeps a width and a height but no origin.
    static const std::regex kRoot(R"re(<svg[^>]* viewBox="0 0 ([\d.]+) ([\d.]+)"[^>]*>)re");
    const std::string text = ReadFile(file);
    std::smatch root;
    if (!std::regex_search(text, root, kRoot)) throw std::runtime_error(file.string() + " needs a viewBox from 0 0");
    const std::string rest = root.suffix();
    // Cutting at the last closing tag keeps nested svg elements whole.
    return {rest.substr(0, rest.rfind("</svg>")), std::stod(root[1]), std::stod(root[2])};
}

}  // namespace

Sketchbook::Sketchbook(std::filesystem::path drawings, const std::filesystem::path& iconSets)
    : _drawings(std::move(drawings)),
      _glyphs(iconSets / "ph/icons.json"),
      _illustrations(iconSets / "noto/icons.json") {}

std::string Sketchbook::Document(const std::string& source) const {
    const Drawing drawing = Find(source);
    std::set<std::string> defined;
    // Shapes painted with `currentColor` take the white that is set on the root.
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {} {}" color="#fff">{}{}</svg>)",
                       drawing.width, drawing.height, SymbolsUsedBy(drawing.body, defined), drawing.body);
}

Drawing Sketchbook::Find(const std::string& source) const {
    // Without a colon, `find` gives npos, which wraps round to 0 when 1 is added; the name is then
    // the whole source, and the tests below refuse it.
    const std::string name = source.substr(source.find(':') + 1);
    if (source.starts_with("art:")) return ReadDrawing(_drawings / (name + ".svg"));
    if (source.starts_with("ph:")) return _glyphs.Find(name);
    if (source.starts_with("noto:")) return _illustrations.Find(name);
    throw std::runtime_error("\"" + source + "\" does not start with art:, ph: or noto:");
}

std::string Sketchbook::SymbolsUsedBy(const std::string& body, std::set<std::string>& defined) const {
    static const std::regex kUse(R"re(href="#(\w+:[\w-]+)")re");
    std::string symbols;
    for (std::sregex_iterator use(body.begin(), body.end(), kUse), end; use != end; ++use) {
        const std::string source = use->str(1);
        // Marked before its own body is searched, so a drawing that is used twice is defined once,
        // and drawings that refer to each other do not recurse for ever.
        if (!defined.insert(source).second) continue;
        const Drawing drawing = Find(source);
        symbols += SymbolsUsedBy(drawing.body, defined);
        symbols += fmt::format(R"(<symbol id="{}" viewBox="0 0 {} {}">{}</symbol>)", source, drawing.width,
                               drawing.height, drawing.body);
    }
    return symbols;
}

}  // namespace Content
