#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/future.h"
#include "engine/core/strings.h"
#include "engine/render/sprite.h"
#include "engine/time/sequence.h"

namespace Engine {

/// An open archive of assets: a zip whose ".webp" and ".png" entries are sprites and whose other entries are texts.
class Bundle {
public:
    /// Reads and decodes on a worker, beside the other bundles being opened, and uploads the textures over the
    /// following frames. Gives null, never an exception, for a file that is missing or damaged in any way. A sequence
    /// that awaits it goes on in the very frame in which the last picture has been read, and takes the open with it
    /// when it is stopped.
    static Task<std::shared_ptr<Bundle>> OpenAsync(std::string path);
    /// The same within the call.
    static std::shared_ptr<Bundle> Open(const std::string& path);
    /// Unloads every bundle that is open.
    static void UnloadAll();

    /// Sorted, with their endings.
    std::vector<std::string> Names() const;
    // For an entry that is not there, these give null and an empty sprite.
    const std::string* FindText(const std::string& name) const;
    /// A text held apart from the bundle, for a reader that may outlive the bundle's unloading.
    std::shared_ptr<const std::string> ShareText(const std::string& name) const;
    /// Small pictures share a texture.
    Sprite FindSprite(const std::string& name) const;

    /// Empties the bundle. A texture lives on while a sprite still holds it.
    void Unload();
    /// Done with the next frame.
    Future<> UnloadAsync();

private:
    /// An archive that has been read, but for its small pictures, which wait to be packed.
    struct Unpacked {
        std::shared_ptr<Bundle> bundle;
        std::map<std::string, Bytes> pictures;
    };

    /// Where `inBands` holds, the pictures are read in bands as they go to the device, one too big to be packed at its
    /// own size only once it is drawn at that size, and only their textures' Read tells whether they were whole.
    static std::optional<Unpacked> Unpack(const std::string& path, bool inBands);
    /// Null if a small picture's header is damaged, or else, unless `inBands`, if the picture is.
    static std::shared_ptr<Bundle> Pack(Unpacked unpacked, bool inBands);

    std::map<std::string, std::shared_ptr<const std::string>> _texts;
    std::map<std::string, Sprite> _sprites;
};

}  // namespace Engine
