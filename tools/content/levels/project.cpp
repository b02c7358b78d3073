/*
 * Loads what the levels of a checkout have in common, and composes single levels from it. The
 * constructor reads the vocabulary and the list, and digests the shared inputs once; Fingerprint
 * later adds just the level's own source. After construction the project is only read, so several
 * threads can compose levels from it, each with its own Illustrations. InParallel is the loop that
 * callers use for this.
 */
#include "levels/project.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <set>
#include <thread>

#include <fmt/format.h>
#include <openssl/sha.h>

#include "common/text_file.h"
#include "levels/language/composer.h"
#include "levels/scene/outline.h"
#include "levels/scene/rules.h"

namespace Content {
namespace {

constexpr std::size_t kIdLength = 5;
constexpr int kMostTargets = 30;
constexpr std::array<std::string_view, 3> kComplexities{"low", "medium", "high"};

std::string Digest(const std::string& bytes) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest;
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    // The format applies to each byte, and the padding keeps leading zeros: 10 and 255 give
    // "0aff". The result has 64 digits.
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

// A set, because a directory is walked in no particular order, while the vocabulary and the digest
// depend on the order of the files.
std::set<std::filesystem::path> FilesBelow(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.insert(entry.path());
    }
    return files;
}

ListedLevel ReadListedLevel(const std::string& id, std::istringstream& rest) {
    if (id.size() != kIdLength || !std::ranges::all_of(id, [](unsigned char c) { return std::isalnum(c); })) {
        throw std::runtime_error("an id is five letters or digits");
    }
    int targets = 0;
    std::string complexity;
    // Missing or malformed words need no check of their own: a failed read leaves 0 targets or an
    // empty complexity, and both are refused below.
    rest >> targets >> complexity;
    const auto named = std::ranges::find(kComplexities, complexity);
    if (targets < 1 || targets > kMostTargets || named == kComplexities.end()) {
        throw std::runtime_error("expected 1 to 30 targets, then low, medium or high");
    }
    // The position in the array is the number that gets published, so "medium" gives 1 and the
    // array must keep its order.
    return {id, targets, static_cast<int>(named - kComplexities.begin())};
}

}  // namespace

Project::Project(const std::filesystem::path& root)
    : _root(root), _icons(root / "node_modules/@iconify-json/noto/icons.json") {
    // Stands in for the large icon file: package.json carries the package's version, which changes
    // when the icons are updated.
    std::string shared = ReadFile(root / "node_modules/@iconify-json/noto/package.json");
    for (const auto& file : FilesBelow(root / "content/levels/vocabulary")) {
        const std::string text = ReadFile(file);
        std::ranges::move(ParseSource(text, file.string()), std::back_inserter(_vocabulary));
        shared += text;
    }
    for (const char* folder : {"tools/content/common", "tools/content/levels"}) {
        for (const auto& file : FilesBelow(root / folder)) shared += ReadFile(file);
    }
    _sharedFingerprint = Digest(shared);

    ForEachLine(root / "content/levels/list.txt", [this](const std::string& id, std::istringstream& rest) {
        // The id names the files of a bundle, so a second entry would have two threads writing the
        // same files.
        if (std::ranges::count(_levels, id, &ListedLevel::id) > 0) throw std::runtime_error(id + " is listed twice");
        _levels.push_back(ReadListedLevel(id, rest));
    });
}

std::filesystem::path Project::SourceFile(const std::string& id) const {
    return _root / "content/levels" / (id + ".level");
}

Scene Project::Compose(const Source& level, Illustrations& illustrations) const {
    Scene scene = Composer::Compose(_vocabulary, level, illustrations);
    for (Item& item : scene.items) TraceOutline(item, illustrations);
    SpreadItems(scene);
    return scene;
}

Scene Project::Compose(const std::string& id, Illustrations& illustrations) const {
    return Compose(ParseSource(ReadFile(SourceFile(id)), SourceFile(id).string()), illustrations);
}

std::string Project::Fingerprint(const std::string& id) const {
    // The shared digest has a fixed length, so the two parts cannot run into each other in an
    // ambiguous way.
    return Digest(_sharedFingerprint + ReadFile(SourceFile(id)));
}

void InParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::vector<std::string> errors(count);
    std::atomic<std::size_t> next = 0;
    const auto worker = [&] {
        // Each index is handed out exactly once, and a worker that finishes early takes the next
        // one. This evens out levels that take longer than others.
        for (std::size_t i; (i = next++) < count;) {
            try {
                work(i);
            } catch (const std::exception& error) {
                // An exception that left the thread would end the program. Storing it by index
                // also keeps the messages in order, whichever thread was faster.
                errors[i] = error.what();
            }
        }
    };
    // The number of cores may be reported as 0 when it is unknown, and then one thread does all
    // the work.
    std::vector<std::thread> threads(std::max(1u, std::thread::hardware_concurrency()));
    for (std::thread& thread : threads) thread = std::thread(worker);
    for (std::thread& thread : threads) thread.join();

    std::erase(errors, "");
    if (!errors.empty()) throw std::runtime_error(fmt::format("{}", fmt::join(errors, "\n")));
}

}  // namespace Content
