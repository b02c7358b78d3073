/*
 * Turns the text of a level list into records and back. Reading goes through a streaming parser
 * that calls ListReader for each key, value, opening and closing; the reader's depth tells it
 * which of them matter. Keys choose the field, scalars fill the current entry, and the closing of
 * an entry moves it into the list. A value of the wrong type does not stop the parse but is
 * remembered, and the list is refused at the end. Writing builds a library document instead.
 */
#include "plix/level/list/level_info.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include <nlohmann/json.hpp>

#include "plix/services/json_stream.h"

namespace Plix {

using Json = nlohmann::ordered_json;

namespace {

/// Collects numbers into a vector of the size that the text was counted to hold, and where it could not be counted,
/// in blocks that make one vector of the exact size at the end: a vector that grows by steps holds a long array about
/// three times over at its last step, and keeps room for twice its length.
class IntCollector {
public:
    // Has to come before the first Add of an array, since Add goes by the capacity that is
    // reserved here.
    void Expect(std::size_t count) { _counted.reserve(count); }

    void Add(int value) {
        // Once a block exists, nothing more goes into `_counted`. Take puts `_counted` first, so
        // this keeps the numbers in order.
        if (_blocks.empty() && _counted.size() < _counted.capacity()) return _counted.push_back(value);
        // Each block gets its full room at once and does not grow: 5000 uncounted numbers fill one
        // block with 4096 and a second with 904.
        if (_blocks.empty() || _blocks.back().size() == kBlock) _blocks.emplace_back().reserve(kBlock);
        _blocks.back().push_back(value);
    }

    std::vector<int> Take() {
        // Also leaves `_counted` without capacity, so that the next array goes into blocks unless
        // Expect is called for it.
        std::vector<int> all = std::exchange(_counted, {});
        if (_blocks.empty()) return all;
        std::size_t count = all.size();
        for (const std::vector<int>& block : _blocks) count += block.size();
        all.reserve(count);
        for (std::vector<int>& block : _blocks) {
            all.insert(all.end(), block.begin(), block.end());
            // Frees the block's memory as soon as it is copied; clearing it would keep the room
            // until the end.
            std::vector<int>().swap(block);
        }
        _blocks.clear();
        return all;
    }

private:
    static constexpr std::size_t kBlock = 4096;
    std::vector<int> _counted;
    std::vector<std::vector<int>> _blocks;
};

/// The numbers of the array whose text follows its `[`, when the array holds numbers alone.
std::optional<std::size_t> CountNumbers(std::string_view rest) {
    // A quote, a bracket or a letter other than an exponent's ends the count without a result, as
    // does text that runs out before `]`. The count only reserves room; whether the numbers are
    // well formed is left to the parser.
    std::size_t commas = 0;
    bool hasAny = false;
    for (const char c : rest) {
        // `1, 2, 3]` holds two commas and gives 3, while `]` alone gives 0.
        if (c == ']') return hasAny ? commas + 1 : 0;
        if (c == ',') {
            ++commas;
        } else if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E') {
            hasAny = true;
        } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

enum class Field { None, LevelID, HoCount, Complexity, ReverseImage, Indexes };
// Has to match the number of values in Field, which index `_isFieldWhole`.
constexpr std::size_t kFields = 6;

// Names must match exactly. Other keys give None, whose values are ignored.
Field FieldOf(std::string_view key) {
    if (key == "levelID") return Field::LevelID;
    if (key == "hoCount") return Field::HoCount;
    if (key == "complexity") return Field::Complexity;
    if (key == "reverseImage") return Field::ReverseImage;
    if (key == "indexes") return Field::Indexes;
    return Field::None;
}

/// Reads a level list straight into its records. It reads what looking the fields up in the library's document would:
/// a key given again takes the later value, a field of another type refuses the list, and whatever else the text holds
/// is skipped.
class ListReader {
public:
    // Serves one text per reader, because the list is moved out and the state is not set back.
    // Without a `levels` key `_isLevelsArray` stays false, so the text is refused.
    std::optional<LevelList> Read(std::string_view text) {
        if (!JsonStream<ListReader>::Read(text, *this) || !_isLevelsArray || !_areEntriesWhole ||
            _list.levels.empty()) {
            return std::nullopt;
        }
        return std::move(_list);
    }

private:
    friend JsonStream<ListReader>;

    // Where the text is, among the values that are read; others are skipped whole.
    static constexpr int kInRoot = 1;
    static constexpr int kInLevels = 2;
    static constexpr int kInEntry = 3;
    static constexpr int kInIndexes = 4;

    // Runs for each `levels` key in the root, so a later one discards the entries of an earlier
    // one along with any fault found in them.
    void StartLevels(bool isArray) {
        _list.levels.clear();
        _isLevelsArray = isArray;
        _areEntriesWhole = true;
    }

    // The last value given for a field decides: `hoCount` given first as a text and then as a
    // number counts as whole.
    void Give(Field field, bool isWhole) {
        if (field != Field::None) _isFieldWhole[static_cast<std::size_t>(field)] = isWhole;
    }

    bool OnKey(std::string& key) {
        if (_depth == kInRoot) _isLevelsKey = key == "levels";
        if (_depth == kInEntry) _field = FieldOf(key);
        return true;
    }

    bool OnScalar(const JsonScalar& value) {
        switch (_depth) {
            // The whole text is a single plain value, which cannot be a list.
            case 0:
                return false;
            case kInRoot:
                if (_isLevelsKey) StartLevels(false);
                return true;
            case kInLevels:
                // A plain value among the entries, such as the 5 in `[{}, 5]`, refuses the whole
                // list.
                _areEntriesWhole = false;
                return true;
            case kInEntry:
                return OnField(value);
            case kInIndexes:
                if (value.number) {
                    _indexes.Add(*value.number);
                } else {
                    _areIndexesWhole = false;
                }
                return true;
            default:
                return true;
        }
    }

    bool OnField(const JsonScalar& value) {
        switch (_field) {
            case Field::LevelID:
                // The string is moved out of the scalar rather than copied, so it must not be read
                // again afterwards.
                if (value.text) _entry.levelID = std::move(*value.text);
                Give(_field, value.text != nullptr);
                break;
            case Field::HoCount:
                if (value.number) _entry.hoCount = *value.number;
                Give(_field, value.number.has_value());
                break;
            case Field::Complexity:
                if (value.number) _entry.complexity = static_cast<LevelComplexity>(*value.number);
                Give(_field, value.number.has_value());
                break;
            case Field::ReverseImage:
                if (value.boolean) _entry.reverseImage = *value.boolean;
                Give(_field, value.boolean.has_value());
                break;
            case Field::Indexes:
                Give(_field, false);
                break;
            case Field::None:
                break;
        }
        return true;
    }

    // The depth goes up only for a value that is read, and OnClose takes it down again. A skipped
    // value must therefore not be reported as closed.
    JsonOpen OnOpen(bool isObject, std::string_view rest) {
        switch (_depth) {
            case 0:
                _depth = kInRoot;
                return isObject ? JsonOpen::Read : JsonOpen::Refuse;
            case kInRoot:
                if (_isLevelsKey) StartLevels(!isObject);
                return Enter(_isLevelsKey && !isObject, kInLevels);
            case kInLevels:
                if (isObject) {
                    _entry = {};
                    // Fields start as whole, so one that is missing keeps its default and does not
                    // refuse the entry: `{}` is an entry with an `hoCount` of 0.
                    _isFieldWhole.fill(true);
                } else {
                    _areEntriesWhole = false;
                }
                return Enter(isObject, kInEntry);
            case kInEntry: {
                const bool isIndexes = _field == Field::Indexes && !isObject;
                if (isIndexes) {
                    _areIndexesWhole = true;
                    // `rest` begins just after the bracket, so the room is reserved before the
                    // first number arrives.
                    if (const auto count = CountNumbers(rest)) _indexes.Expect(*count);
                } else {
                    Give(_field, false);
                }
                return Enter(isIndexes, kInIndexes);
            }
            default:
                // An array or object inside `indexes` is skipped, but it makes the field count as
                // not whole.
                _areIndexesWhole = false;
                return JsonOpen::Skip;
        }
    }

    /// Goes into the value that opens, or skips it whole.
    JsonOpen Enter(bool isRead, int depth) {
        if (!isRead) return JsonOpen::Skip;
        _depth = depth;
        return JsonOpen::Read;
    }

    // `_depth` still names the value that is closing, so it is lowered only after the work for
    // that value is done.
    void OnClose() {
        if (_depth == kInIndexes) {
            // Taken even when the array held something other than numbers, so that the collector
            // is empty for the next entry.
            _entry.indexes = _indexes.Take();
            Give(Field::Indexes, _areIndexesWhole);
        } else if (_depth == kInEntry) {
            // One field of the wrong type refuses the entry, and with it the whole list, rather
            // than leaving a gap that would shift the order of play.
            if (std::ranges::all_of(_isFieldWhole, std::identity())) {
                _list.levels.push_back(std::move(_entry));
            } else {
                _areEntriesWhole = false;
            }
        }
        --_depth;
    }

    LevelList _list;
    int _depth = 0;
    bool _isLevelsKey = false;
    bool _isLevelsArray = false;
    bool _areEntriesWhole = true;
    LevelInfo _entry;
    Field _field = Field::None;
    std::array<bool, kFields> _isFieldWhole{};
    IntCollector _indexes;
    bool _areIndexesWhole = true;
};

}  // namespace

std::optional<LevelList> LevelList::FromJson(std::string_view text) { return ListReader().Read(text); }

std::string LevelList::ToJson() const {
    Json entries = Json::array();
    for (const LevelInfo& level : levels) {
        // Writes each field in the type that OnField accepts, the complexity as its number, so
        // that FromJson can read the text back.
        entries.push_back({{"levelID", level.levelID},
                           {"hoCount", level.hoCount},
                           {"complexity", static_cast<int>(level.complexity)},
                           {"reverseImage", level.reverseImage},
                           {"indexes", level.indexes}});
    }
    return Json{{"levels", entries}}.dump();
}

}  // namespace Plix
