#include "plix/level/mechanisms/level_art.h"

#include <nlohmann/json.hpp>

#include "engine/core/format.h"
#include "engine/core/workers.h"
#include "engine/ui/node.h"
#include "plix/level/model/level.h"
#include "plix/services/log/logger.h"
#include "plix/services/read_json.h"

namespace Plix {
namespace {

using Json = nlohmann::json;

constexpr int kBackgroundOrder = 0;
constexpr int kShadowOrder = 10;
/// Each item has an order of its own from here on.
constexpr int kFirstItemOrder = 20;

Vec2 ReadPoint(const Json& pair) { return {pair.at(0).get<float>(), pair.at(1).get<float>()}; }

Node Place(Node node, const Json& position) {
    node->anchoredPosition = ReadPoint(position);
    return node;
}

SpriteRenderer* AddPicture(Node node, const Bundle& bundle, const Json& source, int sortingOrder) {
    const std::string name = source.at("picture");
    const float pixelsPerUnit = source.at("pixelsPerUnit");
    const Sprite sprite = bundle.FindSprite(name);
    if (!sprite || !(pixelsPerUnit > 0)) throw std::runtime_error("The picture is missing: " + name);

    auto* renderer = node.Add<SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->sprite.pixelsPerUnit = pixelsPerUnit;
    renderer->sortingOrder = sortingOrder;
    return renderer;
}

HiddenItem* AddItem(Node node, const Bundle& bundle, const Json& source, int sortingOrder) {
    node->localRotation = source.value("rotation", 0.0f);
    AddPicture(node, bundle, source, sortingOrder);

    auto* item = node.Add<HiddenItem>();
    item->rotationStatus =
        ParseEnum<BarItemRotationStatus>(source.value("rotationStatus", "")).value_or(item->rotationStatus);
    item->atlasRotation = source.value("atlasRotation", 0.0f);
    item->weightedCenter = Place(node.Child("WeightedCenter"), source.at("weightedCenter")).Object();
    for (const Json& corner : source.value("polygonPoints", Json::array())) {
        item->polygonPoints.push_back(ReadPoint(corner));
    }
    if (const auto shadow = source.find("shadow"); shadow != source.end()) {
        item->shadow = Place(node.Child("Shadow"), shadow->at("position")).Object();
        AddPicture(item->shadow.Get(), bundle, *shadow, kShadowOrder);
    }
    return item;
}

void BuildLevel(Node root, const Bundle& bundle, const Json& source) {
    auto* level = root.Add<Level>();
    level->creatorName = source.value("creatorName", "");
    level->easyLevelComplexityPercentage = source.value("easyLevelComplexityPercentage", 0);
    for (const std::string& tag : source.value("levelTags", std::vector<std::string>())) {
        // A newer bundle may know categories that this build does not.
        if (const auto category = ParseEnum<LevelCategory>(tag)) level->levelTags.push_back(*category);
    }
    level->background = AddPicture(root.Child("Background"), bundle, source.at("background"), kBackgroundOrder);
    level->DecorPointsParent = root.Child("DecorPoints").Object();
    const Node points = root.Child("HOPoints");
    level->HOPointsParent = points.Object();

    if (std::ssize(source.at("points")) < kLevelPointCount) throw std::runtime_error("The level has too few points");
    for (const Json& entry : source.at("points")) {
        const int index = static_cast<int>(level->hiddenPoints.size());
        const Node node = Place(points.Child(Format("Point{}", index)), entry.at("position"));
        auto* point = node.Add<HiddenPoint>();
        point->item = AddItem(node.Child(entry.value("name", "Item")), bundle, entry, kFirstItemOrder + index);
        level->hiddenPoints.emplace_back(point);
    }
}

void LogUnreadable(const std::string& name, const std::exception& error) {
    Logger::Log(LogTopic::LEVEL, Format("Level asset is unreadable: {}. Error: {}", name, error.what()));
}

constexpr const char* kAsset = "level.json";

}  // namespace

Task<LevelArtSource> ReadLevelArtAsync(std::shared_ptr<const Bundle> bundle, std::string name) {
    const std::string* text = bundle->FindText(kAsset);
    if (!text) co_return std::nullopt;
    try {
        // A copy, since the bundle may be unloaded meanwhile.
        co_return co_await RunOnWorker([text = *text] { return ReadJson<Json>(text); });
    } catch (const std::exception& error) {
        LogUnreadable(name, error);
    }
    co_return std::nullopt;
}

SceneObject* BuildLevelArt(const Bundle& bundle, const Json& source, const std::string& name, SceneObject* parent) {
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
    Json source;
    try {
        source = ReadJson<Json>(*text);
    } catch (const std::exception& error) {
        LogUnreadable(name, error);
        return nullptr;
    }
    return BuildLevelArt(bundle, source, name, parent);
}

}  // namespace Plix
