#include "plix/level/list/level_info.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <utility>

#include <nlohmann/json.hpp>

#include "plix/services/read_json.h"

namespace Plix {

using Json = nlohmann::ordered_json;

namespace {

/// Collects numbers into a vector of the size that the text was counted to hold, and where it could not be counted,
/// in blocks that make one vector of the exact size at the end: a vector that grows by steps holds a long array about
/// three times over at its last step, and keeps room for twice its length.
class IntCollector {
public:
    void Expect(std::size_t count) { _counted.reserve(count); }

    void Add(int value) {
        if (_blocks.empty() && _counted.size() < _counted.capacity()) return _counted.push_back(value);
        if (_blocks.empty() || _blocks.back().size() == kBlock) _blocks.emplace_back().reserve(kBlock);
        _blocks.back().push_back(value);
    }

    std::vector<int> Take() {
        std::vector<int> all = std::exchange(_counted, {});
        if (_blocks.empty()) return all;
        std::size_t count = all.size();
        for (const std::vector<int>& block : _blocks) count += block.size();
        all.reserve(count);
        for (std::vector<int>& block : _blocks) {
            all.insert(all.end(), block.begin(), block.end());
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
    std::size_t commas = 0;
    bool hasAny = false;
    for (const char c : rest) {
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

/// Walks the text for the library, and keeps where it has read up to.
class Cursor {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    Cursor(const char* at, const char** readTo) : _at(at), _readTo(readTo) {}
    reference operator*() const { return *_at; }
    Cursor& operator++() {
        *_readTo = ++_at;
        return *this;
    }
    Cursor operator++(int) {
        Cursor before = *this;
        ++*this;
        return before;
    }
    bool operator==(const Cursor& other) const { return _at == other._at; }

private:
    const char* _at;
    const char** _readTo;
};

/// A value of the text that is no object or array, with what an entry's fields can take of it.
struct Scalar {
    /// For an int field: a boolean, any number, a real one through `ClampToInt`.
    std::optional<int> number;
    std::optional<bool> boolean;
    std::string* text = nullptr;
};

enum class Field { None, LevelID, HoCount, Complexity, ReverseImage, Indexes };
constexpr std::size_t kFields = 6;

Field FieldOf(std::string_view key) {
    if (key == "levelID") return Field::LevelID;
    if (key == "hoCount") return Field::HoCount;
    if (key == "complexity") return Field::Complexity;
    if (key == "reverseImage") return Field::ReverseImage;
    if (key == "indexes") return Field::Indexes;
    return Field::None;
}

/// Reads a level list straight into its records as the library parses the text, since the library's document of it
/// takes many times the text's size. It reads what looking the fields up in that document would: a key given again
/// takes the later value, a field of another type refuses the list, and whatever else the text holds is skipped.
class ListReader {
public:
    std::optional<LevelList> Read(std::string_view text) {
        _text = text;
        _readTo = text.data();
        const Cursor first(text.data(), &_readTo);
        const Cursor last(text.data() + text.size(), &_readTo);
        if (!Json::sax_parse(first, last, this) || !_isLevelsArray || !_areEntriesWhole || _list.levels.empty()) {
            return std::nullopt;
        }
        return std::move(_list);
    }

    // The library's calls, in the order of the text.
    bool null() { return OnScalar({}); }
    bool boolean(bool value) { return OnScalar({.number = value ? 1 : 0, .boolean = value}); }
    bool number_integer(Json::number_integer_t value) { return OnScalar({.number = static_cast<int>(value)}); }
    bool number_unsigned(Json::number_unsigned_t value) { return OnScalar({.number = static_cast<int>(value)}); }
    bool number_float(Json::number_float_t value, const std::string&) {
        return OnScalar({.number = static_cast<int>(ClampToInt(value))});
    }
    bool string(std::string& value) { return OnScalar({.text = &value}); }
    bool binary(Json::binary_t&) { return OnScalar({}); }
    bool start_object(std::size_t) { return OnOpen(true); }
    bool start_array(std::size_t) { return OnOpen(false); }
    bool end_object() { return OnClose(); }
    bool end_array() { return OnClose(); }
    bool key(std::string& key) {
        if (_skipped > 0) return true;
        if (_depth == kInRoot) _isLevelsKey = key == "levels";
        if (_depth == kInEntry) _field = FieldOf(key);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    // Where the text is, among the values that are read; others are skipped whole.
    static constexpr int kInRoot = 1;
    static constexpr int kInLevels = 2;
    static constexpr int kInEntry = 3;
    static constexpr int kInIndexes = 4;

    void StartLevels(bool isArray) {
        _list.levels.clear();
        _isLevelsArray = isArray;
        _areEntriesWhole = true;
    }

    void Give(Field field, bool isWhole) {
        if (field != Field::None) _isFieldWhole[static_cast<std::size_t>(field)] = isWhole;
    }

    bool OnScalar(const Scalar& value) {
        if (_skipped > 0) return true;
        switch (_depth) {
            case 0:
                return false;
            case kInRoot:
                if (_isLevelsKey) StartLevels(false);
                return true;
            case kInLevels:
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

    bool OnField(const Scalar& value) {
        switch (_field) {
            case Field::LevelID:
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

    bool OnOpen(bool isObject) {
        if (_skipped > 0) {
            ++_skipped;
            return true;
        }
        switch (_depth) {
            case 0:
                _depth = kInRoot;
                return isObject;
            case kInRoot:
                if (_isLevelsKey) StartLevels(!isObject);
                return Enter(_isLevelsKey && !isObject, kInLevels);
            case kInLevels:
                if (isObject) {
                    _entry = {};
                    _isFieldWhole.fill(true);
                } else {
                    _areEntriesWhole = false;
                }
                return Enter(isObject, kInEntry);
            case kInEntry: {
                const bool isIndexes = _field == Field::Indexes && !isObject;
                if (isIndexes) {
                    _areIndexesWhole = true;
                    // The library has read up to just past the array's `[`.
                    const auto read = static_cast<std::size_t>(_readTo - _text.data());
                    if (const auto count = CountNumbers(_text.substr(read))) _indexes.Expect(*count);
                } else {
                    Give(_field, false);
                }
                return Enter(isIndexes, kInIndexes);
            }
            default:
                _areIndexesWhole = false;
                return Enter(false, 0);
        }
    }

    /// Goes into the value that opens, or skips it whole.
    bool Enter(bool isRead, int depth) {
        if (isRead) {
            _depth = depth;
        } else {
            _skipped = 1;
        }
        return true;
    }

    bool OnClose() {
        if (_skipped > 0) {
            --_skipped;
            return true;
        }
        if (_depth == kInIndexes) {
            _entry.indexes = _indexes.Take();
            Give(Field::Indexes, _areIndexesWhole);
        } else if (_depth == kInEntry) {
            if (std::ranges::all_of(_isFieldWhole, std::identity())) {
                _list.levels.push_back(std::move(_entry));
            } else {
                _areEntriesWhole = false;
            }
        }
        --_depth;
        return true;
    }

    std::string_view _text;
    const char* _readTo = nullptr;
    LevelList _list;
    int _depth = 0;
    /// How deep the text is within a value that is skipped.
    int _skipped = 0;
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
        entries.push_back({{"levelID", level.levelID},
                           {"hoCount", level.hoCount},
                           {"complexity", static_cast<int>(level.complexity)},
                           {"reverseImage", level.reverseImage},
                           {"indexes", level.indexes}});
    }
    return Json{{"levels", entries}}.dump();
}

}  // namespace Plix
