#include "plix/level/mechanisms/level_art.h"

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <variant>

#include "engine/core/format.h"
#include "engine/core/workers.h"
#include "engine/ui/node.h"
#include "plix/level/model/level.h"
#include "plix/services/json_stream.h"
#include "plix/services/log/logger.h"

namespace Plix {
namespace {

/// Where a value of the text goes, by what it is read into: the file, a record within it, a collection, or a field.
using Target = std::variant<LevelArtFile*, PictureSource*, ShadowSource*, PointSource*,
                            std::shared_ptr<const ShadowSource>*, std::vector<PointSource>*, std::vector<Vec2>*,
                            std::vector<std::string>*, Vec2*, std::string*, int*, float*>;

/// What of a value is missing or of another type, as a path within it ("" for the value itself); none when it is
/// whole.
using Broken = std::optional<std::string>;

Broken Within(std::string_view step, const Broken& broken) {
    if (!broken) return std::nullopt;
    return broken->empty() ? std::string(step) : Format("{}.{}", step, *broken);
}

struct FieldName {
    std::string_view key;
    /// Looked up without a default.
    bool isRequired;
};

constexpr std::array kFileFields = {FieldName{"creatorName", false}, FieldName{"easyLevelComplexityPercentage", false},
                                    FieldName{"levelTags", false}, FieldName{"background", true},
                                    FieldName{"points", true}};
constexpr std::array kPictureFields = {FieldName{"picture", true}, FieldName{"pixelsPerUnit", true}};
constexpr std::array kShadowFields = {kPictureFields[0], kPictureFields[1], FieldName{"position", true}};
constexpr std::array kPointFields = {FieldName{"position", true},
                                     FieldName{"name", false},
                                     FieldName{"rotation", false},
                                     FieldName{"rotationStatus", false},
                                     FieldName{"atlasRotation", false},
                                     FieldName{"weightedCenter", true},
                                     FieldName{"polygonPoints", false},
                                     kPictureFields[0],
                                     kPictureFields[1],
                                     FieldName{"shadow", false}};
constexpr std::size_t kMostFields = kPointFields.size();

std::span<const FieldName> FieldsOf(LevelArtFile*) { return kFileFields; }
std::span<const FieldName> FieldsOf(PictureSource*) { return kPictureFields; }
std::span<const FieldName> FieldsOf(ShadowSource*) { return kShadowFields; }
std::span<const FieldName> FieldsOf(PointSource*) { return kPointFields; }

// The member of each field, in the order of its names above.
Target MemberOf(LevelArtFile* file, std::size_t field) {
    const std::array<Target, kFileFields.size()> members = {&file->creatorName, &file->easyLevelComplexityPercentage,
                                                            &file->levelTags, &file->background, &file->points};
    return members.at(field);
}
Target MemberOf(PictureSource* picture, std::size_t field) {
    const std::array<Target, kPictureFields.size()> members = {&picture->picture, &picture->pixelsPerUnit};
    return members.at(field);
}
Target MemberOf(ShadowSource* shadow, std::size_t field) {
    return field < kPictureFields.size() ? MemberOf(&shadow->picture, field) : &shadow->position;
}
Target MemberOf(PointSource* point, std::size_t field) {
    const std::array<Target, kPointFields.size()> members = {&point->position,
                                                             &point->name,
                                                             &point->rotation,
                                                             &point->rotationStatus,
                                                             &point->atlasRotation,
                                                             &point->weightedCenter,
                                                             &point->polygonPoints,
                                                             &point->picture.picture,
                                                             &point->picture.pixelsPerUnit,
                                                             &point->shadow};
    return members.at(field);
}

template <class T>
concept Record = requires(T* record) { FieldsOf(record); };

/// The shortest text of a whole point: its required fields, each of the fewest bytes.
constexpr std::string_view kShortestPoint =
    R"({"position":[0,0],"weightedCenter":[0,0],"picture":"","pixelsPerUnit":0})";

/// How many values of the array whose text follows its `[` are objects long enough to be whole points: as many as the
/// array can give, so that room for them is made once. None when the array does not end.
std::size_t CountPossiblePoints(std::string_view rest) {
    std::size_t count = 0;
    std::size_t depth = 0;
    std::size_t valueStart = 0;
    for (std::size_t at = 0; at < rest.size(); ++at) {
        switch (rest[at]) {
            case '"':
                // To the string's end, past what it escapes.
                for (++at; at < rest.size() && rest[at] != '"'; ++at) at += rest[at] == '\\' ? 1 : 0;
                break;
            case '{':
            case '[':
                if (depth++ == 0) valueStart = at;
                break;
            case '}':
            case ']':
                if (depth == 0) return count;
                if (--depth == 0 && rest[at] == '}' && rest[valueStart] == '{' &&
                    at - valueStart + 1 >= kShortestPoint.size()) {
                    ++count;
                }
                break;
            default:
                break;
        }
    }
    return 0;
}

/// The collections that an object stands for as well as an array, by its values in the order of its keys.
template <class T>
concept KeyedCollection = std::same_as<T, std::vector<PointSource>> || std::same_as<T, std::vector<Vec2>>;

/// Reads what looking the fields up in the library's document would give: the fields that are read from it and the
/// collections that are walked, converted as the library converts them.
class FileReader {
public:
    LevelArtFile Read(std::string_view text) {
        std::string error;
        if (!JsonStream<FileReader>::Read(text, *this, &error)) {
            throw std::runtime_error(error.empty() ? "The level's file is no object" : error);
        }
        if (_broken) throw std::runtime_error(Format("The level's {} is missing or of another type", *_broken));
        return std::move(_file);
    }

private:
    friend JsonStream<FileReader>;

    bool OnKey(std::string& key) {
        Frame& frame = Top();
        std::visit(
            [&]<class T>(T* target) {
                if constexpr (Record<T>) {
                    const auto fields = FieldsOf(target);
                    const auto found = std::ranges::find(fields, std::string_view(key), &FieldName::key);
                    frame.field =
                        found == fields.end() ? std::nullopt : std::optional(std::size_t(found - fields.begin()));
                } else {
                    frame.key = std::move(key);
                }
            },
            frame.target);
        return true;
    }

    bool OnScalar(const JsonScalar& value) {
        if (_depth == 0) return false;
        if (const auto slot = NextSlot(true)) Report(Assign(*slot, value));
        return true;
    }

    JsonOpen OnOpen(bool isObject, std::string_view rest) {
        if (_depth == 0) {
            if (!isObject) return JsonOpen::Refuse;
            Push(&_file, true);
            return JsonOpen::Read;
        }
        const auto slot = NextSlot(false);
        if (!slot) return JsonOpen::Skip;
        const auto opened = std::visit([&](auto* target) { return Enter(target, isObject, rest); }, *slot);
        if (!opened) {
            Report("");
            return JsonOpen::Skip;
        }
        Push(*opened, isObject);
        return JsonOpen::Read;
    }

    void OnClose() {
        Frame& frame = Top();
        const Broken broken = std::visit([&](auto* target) { return Verdict(target, frame); }, frame.target);
        if (--_depth == 0) {
            _broken = broken;
        } else {
            Report(broken);
        }
    }

    struct Field {
        bool isPresent = false;
        Broken broken;
    };

    /// An object or array that is being read.
    struct Frame {
        Target target;
        /// Of a collection: read from an object, whose values are kept once for each key, where the key first came.
        bool isKeyed = false;
        /// Of a record: the field whose key has just been read, if it is one that is read.
        std::optional<std::size_t> field;
        std::array<Field, kMostFields> fields{};
        /// Of a collection: how many values have come, and the first that is broken.
        std::size_t count = 0;
        Broken broken;
        /// Of a collection read from an object: the key just read, where each key's value is, what is broken of each
        /// value, and which value came last.
        std::string key;
        std::unordered_map<std::string, std::size_t> keys;
        std::vector<Broken> brokenOfKeys;
        std::size_t last = 0;
    };

    Frame& Top() { return _open[_depth - 1]; }

    /// The frames are kept for the next object or array as deep, since a level opens hundreds of thousands.
    void Push(Target target, bool isObject) {
        if (_depth == _open.size()) _open.emplace_back();
        Frame& frame = _open[_depth++];
        frame.target = target;
        frame.isKeyed = isObject;
        frame.field.reset();
        frame.fields.fill({});
        frame.count = 0;
        frame.broken.reset();
        frame.keys.clear();
        frame.brokenOfKeys.clear();
    }

    /// The value of the key just read: a key given again takes the later value in the place of the earlier one.
    template <class T>
    static Target KeyedSlot(std::vector<T>& values, Frame& frame) {
        const auto [found, isNew] = frame.keys.try_emplace(std::move(frame.key), values.size());
        frame.last = found->second;
        if (isNew) {
            frame.brokenOfKeys.emplace_back();
            return &values.emplace_back();
        }
        frame.brokenOfKeys[frame.last].reset();
        return &(values[frame.last] = T());
    }

    /// Where the value that comes next goes, if it is read.
    std::optional<Target> NextSlot(bool isScalar) {
        Frame& frame = Top();
        return std::visit(
            [&]<class T>(T* target) -> std::optional<Target> {
                if constexpr (Record<T>) {
                    if (!frame.field) return std::nullopt;
                    return MemberOf(target, *frame.field);
                } else if constexpr (std::same_as<T, Vec2>) {
                    // Past its two numbers, a pair may hold anything.
                    const std::size_t index = frame.count++;
                    if (index > 1) return std::nullopt;
                    return index == 0 ? &target->x : &target->y;
                } else if constexpr (requires { target->emplace_back(); }) {
                    const std::size_t index = frame.count++;
                    if constexpr (KeyedCollection<T>) {
                        if (frame.isKeyed) return KeyedSlot(*target, frame);
                    }
                    // One broken value breaks the collection, whose rest is passed over.
                    if (frame.broken) return std::nullopt;
                    if constexpr (KeyedCollection<T>) {
                        if (isScalar) {
                            frame.broken = Format("{}", index);
                            return std::nullopt;
                        }
                    }
                    return &target->emplace_back();
                } else {
                    return std::nullopt;
                }
            },
            frame.target);
    }

    /// Tells the object or array that is read what is broken of its value that came last.
    void Report(const Broken& broken) {
        Frame& frame = Top();
        const bool isRecord = std::visit([]<class T>(T*) { return Record<T>; }, frame.target);
        if (isRecord) {
            frame.fields.at(*frame.field) = {.isPresent = true, .broken = broken};
        } else if (frame.isKeyed) {
            frame.brokenOfKeys.at(frame.last) = broken;
        } else if (!frame.broken) {
            frame.broken = Within(Format("{}", frame.count - 1), broken);
        }
    }

    static Broken Assign(const Target& slot, const JsonScalar& value) {
        const bool isWhole = std::visit(
            [&]<class T>(T* target) {
                if constexpr (std::same_as<T, std::string>) {
                    if (value.text) *target = std::move(*value.text);
                    return value.text != nullptr;
                } else if constexpr (std::same_as<T, int>) {
                    if (value.number) *target = *value.number;
                    return value.number.has_value();
                } else if constexpr (std::same_as<T, float>) {
                    if (value.real) *target = *value.real;
                    return value.real.has_value();
                } else if constexpr (KeyedCollection<T>) {
                    // A null is walked as a collection of nothing.
                    const bool isNull = !value.number && !value.boolean && !value.text;
                    if (isNull) target->clear();
                    return isNull;
                } else {
                    return false;
                }
            },
            slot);
        return isWhole ? Broken() : Broken("");
    }

    /// What the object or array that opens in that slot is read into; none when it is of another type.
    template <class T>
    static std::optional<Target> Enter(T* target, bool isObject, std::string_view rest) {
        if constexpr (Record<T>) {
            if (!isObject) return std::nullopt;
            *target = T();
            return target;
        } else if constexpr (std::same_as<T, std::shared_ptr<const ShadowSource>>) {
            if (!isObject) return std::nullopt;
            auto shadow = std::make_shared<ShadowSource>();
            *target = shadow;
            return shadow.get();
        } else if constexpr (KeyedCollection<T>) {
            *target = T();
            if constexpr (std::same_as<T, std::vector<PointSource>>) {
                if (!isObject) target->reserve(CountPossiblePoints(rest));
            }
            return target;
        } else if constexpr (std::same_as<T, std::vector<std::string>> || std::same_as<T, Vec2>) {
            if (isObject) return std::nullopt;
            *target = T();
            return target;
        } else {
            return std::nullopt;
        }
    }

    template <class T>
    static Broken Verdict(T* target, Frame& frame) {
        if constexpr (Record<T>) {
            const auto fields = FieldsOf(target);
            for (std::size_t field = 0; field < fields.size(); ++field) {
                const Field& read = frame.fields.at(field);
                if (read.broken || (fields[field].isRequired && !read.isPresent)) {
                    return Within(fields[field].key, read.isPresent ? read.broken : Broken(""));
                }
            }
            return std::nullopt;
        } else if constexpr (std::same_as<T, Vec2>) {
            return frame.count < 2 ? Broken("") : frame.broken;
        } else if constexpr (KeyedCollection<T>) {
            return frame.isKeyed ? InOrderOfKeys(*target, frame) : frame.broken;
        } else {
            return frame.broken;
        }
    }

    /// Puts the values of a collection read from an object in the order of their keys, as the library's object has
    /// them, and lets go of the keys.
    template <class T>
    static Broken InOrderOfKeys(std::vector<T>& values, Frame& frame) {
        // For each place, the key whose value goes there.
        std::vector<std::pair<const std::string*, std::size_t>> order;
        order.reserve(frame.keys.size());
        for (const auto& [key, at] : frame.keys) order.emplace_back(&key, at);
        std::ranges::sort(order, {}, [](const auto& entry) -> const std::string& { return *entry.first; });
        Broken broken;
        for (const auto& [key, at] : order) {
            if (!broken) broken = Within(*key, frame.brokenOfKeys[at]);
        }
        // Each value is moved along the cycle of places that it starts, so that the values are held once.
        std::vector<bool> isPlaced(values.size());
        for (std::size_t start = 0; start < values.size(); ++start) {
            if (isPlaced[start]) continue;
            T held = std::move(values[start]);
            std::size_t place = start;
            for (; order[place].second != start; place = order[place].second) {
                values[place] = std::move(values[order[place].second]);
                isPlaced[place] = true;
            }
            values[place] = std::move(held);
            isPlaced[place] = true;
        }
        frame.keys = {};
        frame.brokenOfKeys = {};
        return broken;
    }

    LevelArtFile _file;
    /// The objects and arrays open at this point of the text, the innermost last, and the frames kept past them.
    std::vector<Frame> _open;
    std::size_t _depth = 0;
    Broken _broken;
};

}  // namespace

LevelArtFile LevelArtFile::Read(std::string_view text) { return FileReader().Read(text); }

namespace {

constexpr int kBackgroundOrder = 0;
constexpr int kShadowOrder = 10;
/// Each item has an order of its own from here on.
constexpr int kFirstItemOrder = 20;

Node Place(Node node, Vec2 position) {
    node->anchoredPosition = position;
    return node;
}

SpriteRenderer* AddPicture(Node node, const Bundle& bundle, const PictureSource& source, int sortingOrder) {
    const Sprite sprite = bundle.FindSprite(source.picture);
    if (!sprite || !(source.pixelsPerUnit > 0)) throw std::runtime_error("The picture is missing: " + source.picture);

    auto* renderer = node.Add<SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->sprite.pixelsPerUnit = source.pixelsPerUnit;
    renderer->sortingOrder = sortingOrder;
    return renderer;
}

HiddenItem* AddItem(Node node, const Bundle& bundle, const PointSource& source, int sortingOrder) {
    node->localRotation = source.rotation;
    AddPicture(node, bundle, source.picture, sortingOrder);

    auto* item = node.Add<HiddenItem>();
    item->rotationStatus = ParseEnum<BarItemRotationStatus>(source.rotationStatus).value_or(item->rotationStatus);
    item->atlasRotation = source.atlasRotation;
    item->weightedCenter = Place(node.Child("WeightedCenter"), source.weightedCenter).Object();
    item->polygonPoints = source.polygonPoints;
    if (source.shadow) {
        item->shadow = Place(node.Child("Shadow"), source.shadow->position).Object();
        AddPicture(item->shadow.Get(), bundle, source.shadow->picture, kShadowOrder);
    }
    return item;
}

void BuildLevel(Node root, const Bundle& bundle, const LevelArtFile& source) {
    auto* level = root.Add<Level>();
    level->creatorName = source.creatorName;
    level->easyLevelComplexityPercentage = source.easyLevelComplexityPercentage;
    for (const std::string& tag : source.levelTags) {
        // A newer bundle may know categories that this build does not.
        if (const auto category = ParseEnum<LevelCategory>(tag)) level->levelTags.push_back(*category);
    }
    level->background = AddPicture(root.Child("Background"), bundle, source.background, kBackgroundOrder);
    level->DecorPointsParent = root.Child("DecorPoints").Object();
    const Node points = root.Child("HOPoints");
    level->HOPointsParent = points.Object();

    if (std::ssize(source.points) < kLevelPointCount) throw std::runtime_error("The level has too few points");
    for (const PointSource& entry : source.points) {
        const int index = static_cast<int>(level->hiddenPoints.size());
        const Node node = Place(points.Child(Format("Point{}", index)), entry.position);
        auto* point = node.Add<HiddenPoint>();
        point->item = AddItem(node.Child(entry.name), bundle, entry, kFirstItemOrder + index);
        level->hiddenPoints.emplace_back(point);
    }
}

void LogUnreadable(const std::string& name, const std::exception& error) {
    Logger::Log(LogTopic::LEVEL, Format("Level asset is unreadable: {}. Error: {}", name, error.what()));
}

constexpr const char* kAsset = "level.json";

}  // namespace

Task<LevelArtSource> ReadLevelArtAsync(std::shared_ptr<const Bundle> bundle, std::string name) {
    // Held apart from the bundle, which may be unloaded meanwhile.
    const std::shared_ptr<const std::string> text = bundle->ShareText(kAsset);
    if (!text) co_return std::nullopt;
    try {
        co_return co_await RunOnWorker([text] { return LevelArtFile::Read(*text); });
    } catch (const std::exception& error) {
        LogUnreadable(name, error);
    }
    co_return std::nullopt;
}

SceneObject* BuildLevelArt(const Bundle& bundle, const LevelArtFile& source, const std::string& name,
                           SceneObject* parent) {
    const Node root = Node(parent).Child(name).Inactive();
    try {
        BuildLevel(root, bundle, source);
        return root;
    } catch (const std::exception& error) {
        LogUnreadable(name, error);
        root->DestroyImmediately();
        return nullptr;
    }
}

SceneObject* LoadLevelArt(const Bundle& bundle, const std::string& name, SceneObject* parent) {
    const std::string* text = bundle.FindText(kAsset);
    if (!text) return nullptr;
    LevelArtSource source;
    try {
        source = LevelArtFile::Read(*text);
    } catch (const std::exception& error) {
        LogUnreadable(name, error);
        return nullptr;
    }
    return BuildLevelArt(bundle, *source, name, parent);
}

}  // namespace Plix
