#include "engine/assets/bundle.h"

#include <algorithm>
#include <optional>

#include <zip.h>

#include "engine/core/static.h"
#include "engine/core/workers.h"
#include "engine/render/display.h"
#include "engine/render/sprite_sheet.h"
#include "engine/render/texture.h"
#include "engine/time/time.h"

namespace Engine {
namespace {

// What an archive declares is believed only up to these.
constexpr zip_int64_t kMaxEntries = 1024;
constexpr zip_uint64_t kMaxEntryBytes = 64 << 20;
constexpr std::size_t kMaxUnpackedBytes = 256 << 20;

using OpenBundles = std::vector<std::weak_ptr<Bundle>>;

bool IsSafeName(std::string_view name) { return !name.empty() && !name.starts_with('/') && !Contains(name, ".."); }

std::optional<Bytes> ReadEntry(zip_t* archive, const zip_stat_t& entry) {
    if (entry.size > kMaxEntryBytes) return std::nullopt;
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(archive, entry.index, 0), zip_fclose);
    Bytes bytes(entry.size);
    std::uint8_t beyond = 0;
    // The checksum is tested only when the end is read.
    if (!file || zip_fread(file.get(), bytes.data(), bytes.size()) != std::ssize(bytes) ||
        zip_fread(file.get(), &beyond, 1) != 0) {
        return std::nullopt;
    }
    return bytes;
}

/// Bundles are read side by side. The big pictures of each decode on workers of their own from the moment that their
/// bytes are out of the archive, and go to the graphics device a band at a time while the rest is read. The small ones
/// are placed on sheets by a job queued behind the big ones, which take longest, and the sheets are painted a row of
/// pictures at a time as they go to the device, one after the other.
template <class Unpack, class Pack>
Task<std::shared_ptr<Bundle>> OpenOnWorker(Unpack unpack, Pack pack) {
    auto unpacked = co_await RunOnWorker(std::move(unpack));
    if (!unpacked) co_return nullptr;
    const std::shared_ptr<Bundle> bundle =
        co_await RunOnWorker([pack, unpacked = std::move(*unpacked)]() mutable { return pack(std::move(unpacked)); });
    if (!bundle) co_return nullptr;
    // A fast run waits for no preload, so that it goes the same way whatever it draws. There its pictures go to the
    // device at once: else what is made of the bundle, such as a level and its pictures for the notifications, would
    // come while they still wait in main memory, which in play it never does.
    const bool drawn = !Display::Get().Context().expired();
    const bool uploadAtOnce = Clock::IsVirtual() && drawn;
    std::vector<Future<>> uploads;
    std::vector<std::shared_ptr<Texture>> textures;
    for (const std::string& name : bundle->Names()) {
        const Sprite sprite = bundle->FindSprite(name);
        if (!sprite) continue;
        uploads.push_back(sprite.texture->Preload());
        textures.push_back(sprite.texture);
        if (uploadAtOnce) sprite.texture->Handle();
    }
    // A picture is read as it goes to the device, so only once it has been read is it known to be whole.
    for (const auto& texture : textures)
        if (!co_await texture->Read()) co_return nullptr;
    // Behind a loading screen the preloads would give the device what is left at the end of this frame, and the
    // bundle would be taken only in the next.
    if (drawn && Texture::IsLoading()) {
        for (const auto& texture : textures) texture->Handle();
    } else {
        for (const Future<>& upload : uploads) co_await upload;
    }
    Static<OpenBundles>().push_back(bundle);
    co_return bundle;
}

}  // namespace

std::optional<Bundle::Unpacked> Bundle::Unpack(const std::string& path, bool inBands) {
    const std::unique_ptr<zip_t, void (*)(zip_t*)> archive(zip_open(path.c_str(), ZIP_RDONLY, nullptr), zip_discard);
    const zip_int64_t count = archive ? zip_get_num_entries(archive.get(), 0) : 0;
    if (count <= 0 || count > kMaxEntries) return std::nullopt;

    Unpacked unpacked{std::make_shared<Bundle>()};
    Bundle& bundle = *unpacked.bundle;
    std::size_t unpackedBytes = 0;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        zip_stat_t entry;
        if (zip_stat_index(archive.get(), index, 0, &entry) != 0 || !IsSafeName(entry.name)) return std::nullopt;
        const auto bytes = ReadEntry(archive.get(), entry);
        if (!bytes) return std::nullopt;

        const std::string name = entry.name;
        if (name.ends_with(".webp") || name.ends_with(".png")) {
            const auto size = Bitmap::ReadSize(*bytes);
            if (!size) return std::nullopt;
            const auto [width, height] = *size;
            unpackedBytes += std::size_t(width) * height * 4;
            if (inBands && !IsPacked(width, height)) {
                // Such a picture is mostly seen whole, or not yet at all, so its own size waits until it is drawn at
                // that size.
                constexpr bool kTopOnDemand = true;
                bundle._sprites[name] = Sprite::Whole(Texture::Decode(std::move(*bytes), true, true, kTopOnDemand));
            } else {
                unpacked.pictures[name] = std::move(*bytes);
            }
        } else {
            unpackedBytes += bytes->size();
            bundle._texts[name] = std::make_shared<const std::string>(ToString(*bytes));
        }
        if (unpackedBytes > kMaxUnpackedBytes) return std::nullopt;
    }
    return unpacked;
}

std::shared_ptr<Bundle> Bundle::Pack(Unpacked unpacked, bool inBands) {
    auto sprites = PackSprites(std::move(unpacked.pictures), inBands);
    if (!sprites) return nullptr;
    unpacked.bundle->_sprites.merge(*sprites);
    return unpacked.bundle;
}

Task<std::shared_ptr<Bundle>> Bundle::OpenAsync(std::string path) {
    std::erase_if(Static<OpenBundles>(), [](const auto& bundle) { return bundle.expired(); });
    return OpenOnWorker([path = std::move(path)] { return Unpack(path, true); },
                        [](Unpacked unpacked) { return Pack(std::move(unpacked), true); });
}

std::shared_ptr<Bundle> Bundle::Open(const std::string& path) {
    auto unpacked = Unpack(path, false);
    const auto bundle = unpacked ? Pack(std::move(*unpacked), false) : nullptr;
    if (bundle) Static<OpenBundles>().push_back(bundle);
    return bundle;
}

void Bundle::UnloadAll() {
    for (const auto& open : std::exchange(Static<OpenBundles>(), {})) {
        if (const auto bundle = open.lock()) bundle->Unload();
    }
}

std::vector<std::string> Bundle::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, text] : _texts) names.push_back(name);
    for (const auto& [name, sprite] : _sprites) names.push_back(name);
    std::ranges::sort(names);
    return names;
}

const std::string* Bundle::FindText(const std::string& name) const { return ShareText(name).get(); }

std::shared_ptr<const std::string> Bundle::ShareText(const std::string& name) const {
    const auto found = _texts.find(name);
    return found == _texts.end() ? nullptr : found->second;
}

Sprite Bundle::FindSprite(const std::string& name) const {
    const auto found = _sprites.find(name);
    return found == _sprites.end() ? Sprite() : found->second;
}

void Bundle::Unload() {
    _texts.clear();
    _sprites.clear();
}

Future<> Bundle::UnloadAsync() {
    Unload();
    Future<> done;
    PostToMainThread([done] { done.Resolve(); });
    return done;
}

}  // namespace Engine
