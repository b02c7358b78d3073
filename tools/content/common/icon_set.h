#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

namespace Content {

/// A piece of SVG and the box that it is drawn in, which starts at the origin.
struct Drawing {
    std::string body;
    double width = 0;
    double height = 0;
};

/// An installed set of icons or illustrations, read from its `icons.json`.
class IconSet {
public:
    explicit IconSet(const std::filesystem::path& file);

    /// Throws std::runtime_error for an unknown name.
    const Drawing& Find(const std::string& name) const;

private:
    std::unordered_map<std::string, Drawing> _drawings;
};

}  // namespace Content
