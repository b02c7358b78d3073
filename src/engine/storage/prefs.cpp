/*
 * Keeps preferences in memory under one lock and writes the changed ones to a file when a frame
 * ends. The free functions pass through to one Store, whose Set changes the map and notes the key;
 * Commit, run at frame ends and at shutdown, hands the noted keys to the file with the values they
 * have by then. Save only raises a flag, and a commit that succeeds after it has a worker sync the
 * log. Where the file cannot be used, the store goes on from memory alone.
 */
#include "engine/storage/prefs.h"

#include <algorithm>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/format.h"
#include "engine/core/static.h"
#include "engine/core/workers.h"
#include "engine/runtime/application.h"
#include "engine/storage/files.h"
#include "engine/storage/preference_file.h"
#include "engine/time/time.h"

namespace Engine {
namespace {

/// The empty alternative stands for a deleted key. A text is shared with those who read it whole, or made when it is
/// needed.
using Maker = std::shared_ptr<const Prefs::TextMaker>;
using Value = std::variant<std::monostate, int, float, SharedText, Maker>;
using Values = std::map<std::string, Value, std::less<>>;

// The pause after a failed commit and, counted apart, after a text that could not be made.
constexpr double kRetrySeconds = 5;

// Once constructed, `_mutex` guards the values and the two key sets, while the revision and the
// flush flags are atomics that are used without it. The lock is not recursive: what runs under it,
// a maker's Make during a commit included, must not call a method that locks.
class Store {
public:
    Store();

    // Copies the value out under the lock; a Maker copied so is a further owner, which outlives a
    // later Set of the key.
    template <class T>
    std::optional<T> Get(std::string_view key) {
        const std::lock_guard lock(_mutex);
        const auto found = _values.find(key);
        const T* value = found == _values.end() ? nullptr : std::get_if<T>(&found->second);
        return value ? std::optional(*value) : std::nullopt;
    }
    std::optional<SharedText> GetText(std::string_view key);
    void Set(std::string_view key, Value value);
    void HoldAsMade(std::string_view key, const SharedText& text, Maker maker);
    bool Has(std::string_view key);
    bool IsCommitted(std::string_view key);
    std::uint64_t Revision() const { return _revision; }
    std::vector<std::string> Keys();
    void RequestFlush() { _wantsFlush = true; }

private:
    void Load();
    void SetAside(const std::exception& damage);
    /// The last commit, as the game ends, makes every text that waits, however short the pause since the last try.
    void Commit(bool isLast = false);
    void FlushToDisk();

    const std::string _path = Paths::Get().data + "/prefs.db";
    std::optional<PreferenceFile> _file;
    std::mutex _mutex;
    Values _values;
    /// The keys set or deleted since the last commit, which writes their values as they are then.
    PreferenceFile::Keys _changes;
    /// The changed keys whose text could not be made: the file keeps their texts from before, and they are made again
    /// at the first commit from `_nextMaking` on, rather than at every frame's.
    PreferenceFile::Keys _unmade;
    std::atomic<std::uint64_t> _revision = 0;
    double _nextAttempt = 0;
    double _nextMaking = 0;
    std::atomic<bool> _wantsFlush = false;
    std::atomic<bool> _isFlushing = false;
};

Store::Store() {
    // With no data folder there is no file and no commit handler either, so values last as long as
    // the process.
    if (Paths::Get().data.empty()) return;
    try {
        try {
            Load();
        } catch (const PreferenceFile::Damaged& damage) {
            // A damaged file gets one more try after it has been moved away; if that fails too,
            // the outer handler takes it.
            SetAside(damage);
            Load();
        }
    } catch (const std::exception& error) {
        // An empty `_file` marks a store that lives in memory only: Commit returns at once, and
        // IsCommitted is true for every key.
        _file.reset();
        PostToMainThread([line = Format("Preferences cannot be stored in {}: {}", _path, error.what())] {
            Console::LogError(line);
        });
    }
    // Both handlers hold `this`, so the store must outlive the events. `_nextAttempt` starts at 0
    // and moves only after a failed commit; the commit at shutdown does not wait for it.
    Application::FrameEnded() += [this] {
        if (Time::RealtimeSinceStartup() >= _nextAttempt) Commit();
    };
    Application::ShuttingDown() += [this] { Commit(true); };
}

void Store::Load() {
    _values.clear();
    for (auto& [key, value] : _file.emplace(_path).ReadAll()) {
        // Loaded values go straight into the map and not through Set, so they neither raise the
        // revision nor count as changes to write.
        std::visit([&](auto& typed) { _values.emplace(key, Value(std::move(typed))); }, value);
    }
    if (const std::string& failure = _file->MoveFailure(); !failure.empty()) {
        PostToMainThread(
            [line = Format("The preference file's rows could not be moved into the new table, and are moved at "
                           "the next start: {}",
                           failure)] { Console::LogWarning(line); });
    }
}

void Store::SetAside(const std::exception& damage) {
    // Closed before it is moved. The two files beside it belong to the damaged one, and must not
    // be found next to the new file that takes its path.
    _file.reset();
    Files::Move(_path, _path + ".damaged");
    Files::Delete(_path + "-wal");
    Files::Delete(_path + "-shm");
    // Later, because the console's listeners may read preferences.
    PostToMainThread([line = Format("The preference file is damaged ({}) and was set aside as {}.damaged",
                                    damage.what(), _path)] { Console::LogError(line); });
}

void Store::Set(std::string_view key, Value value) {
    const std::lock_guard lock(_mutex);
    const auto found = _values.find(key);
    // An absent key counts as the empty alternative, so deleting one that is not there ends here,
    // and `found` is a real entry at the erase below. Makers compare by pointer: a new maker is a
    // change even where its text is the same.
    if (value == (found == _values.end() ? Value() : found->second)) return;
    // Raised under the lock and before the value moves: a reader that sees the new number already
    // must wait for the lock, and then gets the new value.
    ++_revision;
    // Only the key is noted: a number set to 1, 2 and 3 within a frame is written once, as 3.
    _changes.emplace(key);
    // A new value is written at the next commit.
    if (const auto unmade = _unmade.find(key); unmade != _unmade.end()) _unmade.erase(unmade);
    if (std::holds_alternative<std::monostate>(value)) {
        _values.erase(found);
    } else {
        _values[std::string(key)] = std::move(value);
    }
}

void Store::HoldAsMade(std::string_view key, const SharedText& text, Maker maker) {
    const std::lock_guard lock(_mutex);
    const auto found = _values.find(key);
    const SharedText* held = found == _values.end() ? nullptr : std::get_if<SharedText>(&found->second);
    // If the key still waits for a commit, that commit finds the maker and makes the text from it.
    // If the key has been given another value meanwhile, the maker is dropped.
    if (held && *held == text) found->second = std::move(maker);
}

std::optional<SharedText> Store::GetText(std::string_view key) {
    Maker maker;
    {
        const std::lock_guard lock(_mutex);
        const auto found = _values.find(key);
        if (found == _values.end()) return std::nullopt;
        if (const SharedText* text = std::get_if<SharedText>(&found->second)) return *text;
        // The copy keeps the maker alive after the lock is let go, even if another thread replaces
        // the key. A number leaves it null, and so gives no text.
        if (const Maker* held = std::get_if<Maker>(&found->second)) maker = *held;
    }
    // Made outside the lock: a maker never changes once handed over.
    return maker ? std::optional(SharedText(maker->Make())) : std::nullopt;
}

bool Store::IsCommitted(std::string_view key) {
    const std::lock_guard lock(_mutex);
    // A key whose text could not be made stays in `_changes`, and so counts as uncommitted until
    // it is made, or set anew, and written.
    return !_file || !_changes.contains(key);
}

bool Store::Has(std::string_view key) {
    const std::lock_guard lock(_mutex);
    return _values.contains(key);
}

std::vector<std::string> Store::Keys() {
    const std::lock_guard lock(_mutex);
    std::vector<std::string> keys;
    for (const auto& [key, value] : _values) keys.push_back(key);
    return keys;
}

void Store::Commit(bool isLast) {
    if (!_file) return;
    // Logged once the lock is let go, since the console's listeners may read preferences.
    std::vector<std::string> failures;
    bool isWritten = true;
    try {
        const std::lock_guard lock(_mutex);
        const double now = Time::RealtimeSinceStartup();
        const bool makes = isLast || now >= _nextMaking;
        // A text that failed at 10 seconds is due again from 15. Until then its key stays in
        // `_changes` without being due, and if no other key is due either, the file is not
        // touched.
        const auto isDue = [&](const std::string& key) { return makes || !_unmade.contains(key); };
        if (std::ranges::any_of(_changes, isDue)) {
            // Each made text goes as soon as its row is written, before the next key's.
            _file->Commit(_changes, [&](const std::string& key) {
                const auto found = _values.find(key);
                if (found == _values.end()) return PreferenceFile::Cell();
                return std::visit(
                    [&]<class T>(const T& typed) {
                        if constexpr (std::is_same_v<T, Maker>) {
                            // Another key brought about this commit, so this one's row is left
                            // alone until its pause is over.
                            if (!isDue(key)) return PreferenceFile::Cell(PreferenceFile::Kept());
                            PreferenceFile::Made made;
                            try {
                                made.text = typed->Make();
                            } catch (const std::exception& error) {
                                // The other keys go without it.
                                _nextMaking = now + kRetrySeconds;
                                // Logged at the first failure only, since a retry that fails again
                                // finds the key here already. Set takes the key out, so a failing
                                // new maker is reported afresh.
                                if (_unmade.insert(key).second) {
                                    failures.push_back(
                                        Format("Preference {} could not be made, and the file keeps it as it was: {}",
                                               key, error.what()));
                                }
                                return PreferenceFile::Cell(PreferenceFile::Kept());
                            }
                            _unmade.erase(key);
                            return PreferenceFile::Cell(std::move(made));
                        } else {
                            return PreferenceFile::Cell(typed);
                        }
                    },
                    found->second);
            });
        }
        // Skipped when the commit throws, so that all the changes stay and are tried again. After
        // a commit, only the keys whose texts are still unmade remain.
        std::erase_if(_changes, [&](const std::string& key) { return !_unmade.contains(key); });
    } catch (const std::exception& error) {
        isWritten = false;
        _nextAttempt = Time::RealtimeSinceStartup() + kRetrySeconds;
        failures.push_back(Format("Preferences could not be saved: {}", error.what()));
    }
    for (const std::string& failure : failures) Console::LogError(failure);
    // A fast run would spend most of its time waiting for the disk.
    if (isWritten && _wantsFlush && !_isFlushing && !Clock::IsVirtual()) FlushToDisk();
}

void Store::FlushToDisk() {
    // Cleared before the worker starts, so that a Save during the sync asks for another, which
    // waits until `_isFlushing` drops.
    _wantsFlush = false;
    _isFlushing = true;
    Workers::Enqueue(Lane::Any, [this] {
        // The sync acts on the file and not on the descriptor, so one opened here also pushes out
        // what was written through another.
        if (const int log = open((_path + "-wal").c_str(), O_RDONLY | O_CLOEXEC); log >= 0) {
            fdatasync(log);
            close(log);
        }
        _isFlushing = false;
    });
}

}  // namespace

int Prefs::GetInt(std::string_view key, int fallback) { return Static<Store>().Get<int>(key).value_or(fallback); }
float Prefs::GetFloat(std::string_view key, float fallback) {
    return Static<Store>().Get<float>(key).value_or(fallback);
}
std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    std::optional<SharedText> text = Static<Store>().GetText(key);
    return text ? std::move(*text).Take() : std::string(fallback);
}
SharedText Prefs::GetSharedString(std::string_view key, std::string_view fallback) {
    return Static<Store>().GetText(key).value_or(SharedText(fallback));
}
std::shared_ptr<const Prefs::TextMaker> Prefs::GetMaker(std::string_view key) {
    return Static<Store>().Get<Maker>(key).value_or(nullptr);
}
void Prefs::HoldAsMade(std::string_view key, const SharedText& text, std::shared_ptr<const TextMaker> maker) {
    if (maker) Static<Store>().HoldAsMade(key, text, std::move(maker));
}

void Prefs::SetInt(std::string_view key, int value) { Static<Store>().Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Static<Store>().Set(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Static<Store>().Set(key, SharedText(value)); }
void Prefs::SetSharedString(std::string_view key, SharedText value) { Static<Store>().Set(key, std::move(value)); }
void Prefs::SetMadeString(std::string_view key, std::shared_ptr<const TextMaker> maker) {
    if (!maker) return DeleteKey(key);
    Static<Store>().Set(key, std::move(maker));
}

std::uint64_t Prefs::Revision() { return Static<Store>().Revision(); }
bool Prefs::HasKey(std::string_view key) { return Static<Store>().Has(key); }
bool Prefs::IsCommitted(std::string_view key) { return Static<Store>().IsCommitted(key); }
void Prefs::DeleteKey(std::string_view key) { Static<Store>().Set(key, {}); }

void Prefs::DeleteAll() {
    // Walks a copy of the names, since each deletion changes the map. The lock is taken anew for
    // each key, so one that another thread sets meanwhile may remain.
    for (const std::string& key : Keys()) DeleteKey(key);
}

std::vector<std::string> Prefs::Keys() { return Static<Store>().Keys(); }
// Nothing is synced here: the flag waits for the end of a commit that succeeds, and stays up while
// a sync is running or the clock is virtual.
void Prefs::Save() { Static<Store>().RequestFlush(); }

}  // namespace Engine
