#pragma once

#include <filesystem>
#include <functional>

#include "levels/language/source.h"
#include "levels/scene/illustrations.h"

namespace Content {

/// A line of content/levels/list.txt.
struct ListedLevel {
    std::string id;
    int targets = 0;
    /// 0 to 2: low, medium, high.
    int complexity = 0;
};

/// The level sources of a checkout, and what they draw on. Errors are std::runtime_error, naming the file.
class Project {
public:
    explicit Project(const std::filesystem::path& root);

    /// In the order of play.
    const std::vector<ListedLevel>& Levels() const { return _levels; }
    const IconSet& Icons() const { return _icons; }
    std::filesystem::path SourceFile(const std::string& id) const;

    /// With the items traced and in their final order, but not yet held to the rules.
    Scene Compose(const Source& level, Illustrations& illustrations) const;
    Scene Compose(const std::string& id, Illustrations& illustrations) const;
    /// Changes whenever the level's bundle might: with its source, the vocabulary, the illustrations and this tool.
    std::string Fingerprint(const std::string& id) const;

private:
    std::filesystem::path _root;
    IconSet _icons;
    Source _vocabulary;
    std::vector<ListedLevel> _levels;
    std::string _sharedFingerprint;
};

/// Calls `work` with every index below `count`, on all cores. Throws the messages of all that failed as one.
void InParallel(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace Content
