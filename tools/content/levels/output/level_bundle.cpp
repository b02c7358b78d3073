/*
 * Turns a composed scene into the bytes of one zip archive, built entirely in memory. MakeBundle
 * paints the backdrop, then lets DescribeItem handle the items one by one. The describing
 * functions do two things at once: they return the JSON for level.json and put the encoded
 * pictures it refers to into the shared map of entries. Zip runs last, when the map is complete.
 * Since the map is sorted by name, the order inside the archive does not depend on the order in
 * which entries were added.
 */
#include "levels/output/level_bundle.h"

#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <zip.h>

#include "levels/output/canvas.h"

namespace Content {
namespace {

using Json = nlohmann::ordered_json;
using Entries = std::map<std::string, std::string>;

constexpr int kBackdropPixelsPerUnit = 150;
constexpr int kItemPixelsPerUnit = 200;
constexpr int kShadowPixelsPerUnit = 50;
constexpr float kBackdropQuality = 90;
constexpr float kItemQuality = 90;
constexpr std::uint32_t kOpaque = 0xff000000;
constexpr int kItemMargin = 2;
constexpr double kShadowMargin = 0.4;
constexpr std::size_t kLargestBundle = 2'000'000;
// 2020-01-01, in place of the time of the build.
constexpr std::time_t kEntryTime = 1'577'880'000;

/// In the game, y points up.
Json ToJson(Point point) { return {std::round(point.x * 1000) / 1000, std::round(-point.y * 1000) / 1000}; }

Json DescribeShadow(const Item& item, const std::string& file, Entries& entries, Illustrations& illustrations) {
    // Works on a copy moved to the origin without tilt, because the shadow belongs to the item's
    // own space and the canvas below is centred on the origin.
    Item upright = item;
    upright.stamp.centre = {};
    upright.stamp.tilt = 0;
    // The margin is added on both sides: an item of 1 by 1 units gets a canvas of 1.8 by 1.8,
    // which is 90 by 90 pixels.
    const Point size = item.stamp.size + Point{kShadowMargin, kShadowMargin} * 2;
    Canvas canvas(Box::Around({}, size), kShadowPixelsPerUnit, illustrations);
    canvas.PaintShadow(upright);
    entries[file] = EncodeLosslessWebp(canvas.ToPicture());
    return {{"picture", file}, {"pixelsPerUnit", kShadowPixelsPerUnit}, {"position", {0, 0}}};
}

Json DescribeItem(const Item& item, std::size_t index, Entries& entries, Illustrations& illustrations) {
    // Item 7 gets "_07.webp" and item 12 "_12.webp". The item and its shadow share this ending, so
    // the index must be unique within the scene.
    const std::string ending = (index < 10 ? "_0" : "_") + std::to_string(index) + ".webp";
    entries["item" + ending] =
        EncodeLossyWebp(illustrations.Render(item.stamp, kItemPixelsPerUnit, kItemMargin), kItemQuality);
    // The position is measured from the middle of the picture rather than from its corner. The
    // angle changes sign along with the y axis, and the cast cuts off the fraction: a tilt of 12.7
    // is written as -12.
    Json point{{"name", item.stamp.name},
               {"position", ToJson(item.stamp.centre - kPictureSize * 0.5)},
               {"rotation", static_cast<int>(-item.stamp.tilt)},
               {"picture", "item" + ending},
               {"pixelsPerUnit", kItemPixelsPerUnit},
               {"rotationStatus", item.stamp.tilt == 0 ? "InGameRotation" : "InAtlasRotation"},
               {"atlasRotation", 0},
               {"weightedCenter", ToJson(item.weightedCentre)}};
    for (const Point corner : item.outline) point["polygonPoints"].push_back(ToJson(corner));
    if (item.pose != Pose::Floating) point["shadow"] = DescribeShadow(item, "shadow" + ending, entries, illustrations);
    return point;
}

Picture PaintBackdrop(const Scene& scene, Illustrations& illustrations) {
    Canvas canvas({0, 0, kPictureSize.x, kPictureSize.y}, kBackdropPixelsPerUnit, illustrations);
    canvas.PaintBackdrop(scene);
    Picture picture = canvas.ToPicture();
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // The canvas starts out clear, so a pixel that is still 0 was touched by no shape. A
            // pixel that is only partly covered passes, and is made opaque below.
            if (picture.At(x, y) == 0) {
                // Converted back to world units, so that the place can be found in the level
                // source: pixel 300 is reported as 2.0.
                throw std::runtime_error(fmt::format("the backdrop has a hole at {:.1f} {:.1f}",
                                                     1.0 * x / kBackdropPixelsPerUnit,
                                                     1.0 * y / kBackdropPixelsPerUnit));
            }
            // Where two shapes meet, their soft edges leave a faint seam.
            picture.At(x, y) |= kOpaque;
        }
    }
    return picture;
}

std::string Zip(const Entries& entries) {
    const auto require = [](bool succeeded) {
        if (!succeeded) throw std::runtime_error("cannot make the archive");
    };
    // Declared before the archive is opened, because the archive writes into this source and the
    // result is read back from it after closing.
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> memory(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    zip_t* archive = zip_open_from_source(memory.get(), ZIP_TRUNCATE, nullptr);
    require(archive != nullptr);
    // Closing the archive gives up a reference to its source.
    zip_source_keep(memory.get());
    // The archive only borrows these bytes and reads them when it is closed, so the entries have
    // to stay alive and unchanged until then.
    for (const auto& [name, bytes] : entries) {
        const zip_int64_t index =
            zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
        require(index >= 0);
        // WebP data is compressed already, so deflating it again would cost time and save next to
        // nothing.
        zip_set_file_compression(archive, index, name.ends_with(".webp") ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        zip_file_set_mtime(archive, index, kEntryTime, 0);
    }
    // The size is known only after closing, as that is when libzip compresses the entries and
    // writes the archive.
    zip_stat_t status;
    require(zip_close(archive) == 0 && zip_source_stat(memory.get(), &status) == 0);
    std::string bytes(status.size, '\0');
    require(zip_source_open(memory.get()) == 0 && zip_source_read(memory.get(), bytes.data(), bytes.size()) > 0);
    zip_source_close(memory.get());
    return bytes;
}

}  // namespace

std::string MakeBundle(const Scene& scene, Illustrations& illustrations) {
    Entries entries{{"background.webp", EncodeLossyWebp(PaintBackdrop(scene, illustrations), kBackdropQuality)}};

    Json level{{"creatorName", "Vondrel Studio"},
               {"levelTags", scene.tags},
               {"easyLevelComplexityPercentage", scene.decoyPercentage},
               {"background", {{"picture", "background.webp"}, {"pixelsPerUnit", kBackdropPixelsPerUnit}}}};
    for (std::size_t i = 0; i < scene.items.size(); ++i) {
        // The index also names the item's files, so the points and their pictures follow the order
        // of the scene's items.
        level["points"].push_back(DescribeItem(scene.items[i], i, entries, illustrations));
    }
    entries["level.json"] = level.dump();

    std::string bytes = Zip(entries);
    // Measured on the finished archive, after compression. Exactly 2,000,000 bytes still pass.
    if (bytes.size() > kLargestBundle) throw std::runtime_error("the bundle is larger than 2 MB");
    return bytes;
}

}  // namespace Content
