#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/shared_text.h"

/// The preference store: whole numbers, floats and texts by key, in "prefs.db" in the data folder.
///
/// Reads come from memory. All the writes of one frame are committed together when it ends, so a killed game finds
/// either all of them or none. A damaged file is renamed to "prefs.db.damaged", and the store starts empty.
namespace Engine::Prefs {

/// A key that is absent, or holds another type, gives the fallback.
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = "");

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
/// The same for a text that is shared with the store rather than copied into it, so that a large one is held once.
SharedText GetSharedString(std::string_view key, std::string_view fallback = "");
void SetSharedString(std::string_view key, SharedText value);

/// What a text is made from, for a large text that is made only when it is written or read rather than held whole.
/// It must not change once handed to the store, and its making must not touch preferences, since the store makes
/// the text while it holds its lock.
class TextMaker {
public:
    virtual ~TextMaker() = default;
    virtual std::string Make() const = 0;
};
/// A text set this way is made at the commit, from the maker. Where its making throws, the file keeps the key's text
/// from before, the frame's other writes are committed without it, and it is made again at a commit a few seconds
/// later; the key is not committed meanwhile. Each read makes it afresh.
void SetMadeString(std::string_view key, std::shared_ptr<const TextMaker> maker);
/// What the key's text is made from, while it holds a text set that way; null otherwise.
std::shared_ptr<const TextMaker> GetMaker(std::string_view key);
/// Has the key, while it holds that text still, hold what the text is made from in its place, so that the text is let
/// go. The maker must make the text alike. It is no change: nothing is written for it.
void HoldAsMade(std::string_view key, const SharedText& text, std::shared_ptr<const TextMaker> maker);

/// Rises with every change of a value, so that what is worked out from values can be kept until it moves.
std::uint64_t Revision();

/// A value worked out from preferences, and worked out again only after one of them has changed, for what is read
/// every frame. Each is a type of its own, kept in a Static.
template <typename T>
class Derived {
public:
    template <typename Work>
    const T& Get(Work work) {
        // Taken before the values, so that a change made meanwhile is read again next time.
        const std::uint64_t revision = Revision();
        if (std::exchange(_revision, revision) != revision) _value = work();
        return _value;
    }

private:
    std::optional<std::uint64_t> _revision;
    T _value{};
};

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
/// Sorted.
std::vector<std::string> Keys();

/// Whether the key's latest value, or its deletion, is in the file: false while its change waits for a commit that
/// has not yet succeeded. A store that has no file keeps nothing waiting.
bool IsCommitted(std::string_view key);

/// Has this frame's commit pushed through to the disk, so that it also survives a loss of power.
void Save();

}  // namespace Engine::Prefs
