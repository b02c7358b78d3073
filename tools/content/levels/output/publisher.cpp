/*
 * Writes the bundles of all listed levels, then the lists that name them. Each level passes
 * through BundleOf, which takes the bundle from the cache or else composes, checks and paints it.
 * The levels are handled in parallel and share nothing but the project, which they only read, and
 * the cache folder. The lists follow once every bundle is in place: InParallel throws if a level
 * failed, and then WriteLists is not reached.
 */
#include "levels/output/publisher.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "common/text_file.h"
#include "levels/output/level_bundle.h"
#include "levels/scene/rules.h"

namespace Content {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kShippedLevels = 5;
/// The list's variant 1 asks for this many fewer items, after the tutorial.
constexpr int kGentlerBy = 2;

// The first variable that is set wins, and an empty one counts as unset. With neither, the cache
// lies beside the assets folder.
fs::path CacheFolder(const fs::path& assets) {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache) return fs::path(cache) / "vondrel";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache/vondrel";
    return assets.parent_path() / "level_cache";
}

// The handler covers the whole function and also catches file system errors, which derive from
// std::runtime_error. A cache that cannot be written therefore costs a repainting next time, but
// does not fail the build.
void Remember(const fs::path& file, const std::string& bundle) try {
    // Another build may be writing the same bundle just now.
    const fs::path own = file.string() + "." + std::to_string(getpid());
    WriteFile(own, bundle);
    // Renaming within a folder replaces the target in one step, so a reader finds either no bundle
    // or a complete one.
    fs::rename(own, file);
} catch (const std::runtime_error& error) {
    fmt::print(stderr, "not cached: {}\n", error.what());
}

std::string BundleOf(const Project& project, const std::string& id, const fs::path& cache) {
    // The fingerprint is part of the path, so a changed level looks for a new file and leaves the
    // old one alone.
    const fs::path cached = cache / id / project.Fingerprint(id);
    // A cached bundle skips the rules, which holds because only levels that passed them are
    // remembered. If the cache cannot be examined, this counts as a miss and the level is painted.
    if (std::error_code unreadable; fs::exists(cached, unreadable)) return ReadFile(cached);

    Illustrations illustrations(project.Icons());
    const Scene scene = project.Compose(id, illustrations);
    // Kept outside the try block, since these messages name the source already and would otherwise
    // name it twice.
    RequireRules(scene, project.SourceFile(id));
    try {
        std::string bundle = MakeBundle(scene, illustrations);
        Remember(cached, bundle);
        return bundle;
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(project.SourceFile(id).string() + ": " + error.what());
    }
}

std::string ListJson(const std::vector<ListedLevel>& levels) {
    nlohmann::ordered_json list;
    for (const ListedLevel& level : levels) {
        list["levels"].push_back({{"levelID", level.id},
                                  {"hoCount", level.targets},
                                  {"complexity", level.complexity},
                                  {"reverseImage", false},
                                  {"indexes", nlohmann::ordered_json::array()}});
    }
    return list.dump();
}

void WriteLists(const std::vector<ListedLevel>& levels, const fs::path& assets) {
    std::vector<ListedLevel> gentler = levels;
    // Starts at 1 to leave the tutorial as it is. After that 10 targets become 8, and 2 become 1
    // instead of 0.
    for (std::size_t i = 1; i < gentler.size(); ++i) gentler[i].targets = std::max(1, gentler[i].targets - kGentlerBy);
    // Whoever works on a new level wants it right after the tutorial.
    std::vector<ListedLevel> newestFirst = levels;
    // Needs at least one level, which Publish makes sure of. Levels 1 2 3 4 become 1 4 3 2.
    std::reverse(newestFirst.begin() + 1, newestFirst.end());

    const fs::path lists = assets / "server/bucket/production/levellists";
    WriteFile(lists / "regularLevelList.json", ListJson(levels));
    WriteFile(lists / "regularLevelList_v1.json", ListJson(gentler));
    WriteFile(lists / "regularLevelList_test.json", ListJson(levels));
    WriteFile(lists / "regularLevelList_dev.json", ListJson(newestFirst));

    std::string shipped;
    for (std::size_t i = 0; i < std::min(kShippedLevels, levels.size()); ++i) shipped += levels[i].id + "\n";
    WriteFile(assets / "resources/BufferLevelIDs.txt", shipped);
    // Last, since the build takes this file as the sign that all went well.
    WriteFile(assets / "resources/BuiltInLevelList.json", ListJson(levels));
}

}  // namespace

void Publish(const Project& project, const fs::path& assets) {
    const std::vector<ListedLevel>& levels = project.Levels();
    if (levels.empty()) throw std::runtime_error("no level is listed");
    const fs::path cache = CacheFolder(assets);
    InParallel(levels.size(), [&](std::size_t i) {
        const std::string& id = levels[i].id;
        const std::string bundle = BundleOf(project, id, cache);
        WriteFile(assets / "server/bucket/production/levels/bundles/android" / id, bundle);
        WriteFile(assets / "server/bucket/admin/test/levels/bundles/android" / id, bundle);
        // Uses the same limit as the list of shipped ids in WriteLists; the two must agree, or an
        // id would be listed without its bundle.
        if (i < kShippedLevels) WriteFile(assets / "shipped/BufferLevels/ANDROID" / id, bundle);
    });
    WriteLists(levels, assets);
}

void RequireRules(const Scene& scene, const fs::path& source) {
    std::vector<std::string> faults = FindFaults(scene);
    for (std::string& fault : faults) fault = source.string() + ": " + fault;
    if (!faults.empty()) throw std::runtime_error(fmt::format("{}", fmt::join(faults, "\n")));
}

}  // namespace Content
