/*
 * Loads an icon file into a map on construction, from which Find hands out references that last as
 * long as the set.
 */
#include "common/icon_set.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "common/text_file.h"

namespace Content {

IconSet::IconSet(const std::filesystem::path& file) {
    const auto set = nlohmann::json::parse(ReadFile(file));
    const double width = set.at("width");
    const double height = set.at("height");
    for (const auto& [name, icon] : set.at("icons").items()) {
        // An icon without its own width or height takes the set's; one without a body makes `at`
        // throw.
        _drawings[name] = {icon.at("body"), icon.value("width", width), icon.value("height", height)};
    }
}

const Drawing& IconSet::Find(const std::string& name) const {
    const auto found = _drawings.find(name);
    if (found == _drawings.end()) throw std::runtime_error("no icon is called \"" + name + "\"");
    return found->second;
}

}  // namespace Content
