#include <mutex>

#include "server/json_reader.h"
#include "server/object_store.h"
#include "server/services.h"

namespace Server {
namespace {

/// The text's members, where it is a JSON object.
std::optional<Members<>> ReadMembers(const std::string& text) {
    std::optional<Json> json = ReadJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    return Members<>(std::move(*json));
}

void AnswerCloudSave(Exchange& exchange, const ObjectStore& items) {
    if (exchange.path.find("/items/") == std::string::npos) return exchange.Refuse(kNotFound, "No such route");
    // A merge reads before it writes.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);

    const std::string key = exchange.path.substr(exchange.path.find_first_not_of('/')) + ".json";
    const auto stored = items.Read(key);
    if (exchange.IsRead()) {
        if (!stored) return exchange.Refuse(kNotFound, "Nothing is stored");
        return exchange.response.set_content(stored->bytes, "application/json");
    }
    if (exchange.request.method != "PUT") return exchange.Refuse(kNotAllowed, "Use GET or PUT");

    std::optional<Json> changes = ReadJson(exchange.request.body);
    if (!changes || !changes->is_object()) return exchange.Refuse(kBadRequest, "The body is not a JSON object");
    Members<> item;
    if (stored) {
        std::optional<Members<>> held = ReadMembers(stored->bytes);
        if (!held) throw std::runtime_error("The stored item is no JSON object: " + key);
        item = std::move(*held);
    }
    for (auto& [name, value] : changes->get_ref<Json::object_t&>()) item.Set(name, std::move(value));
    if (!items.Write(key, ToText(std::move(item).ToJson()))) return exchange.Refuse(kBadRequest, "Bad item address");
    exchange.Answer(Json::object());
}

void AnswerQa(Exchange& exchange, const ObjectStore& reports) {
    const auto& request = exchange.request;
    if (!request.has_file("data") || !request.has_file("screenshot")) {
        return exchange.Refuse(kBadRequest, "A report has the parts \"data\" and \"screenshot\"");
    }
    const auto picture = request.get_file_value("screenshot");
    const std::string name = std::filesystem::path(picture.filename).stem();
    if (!reports.Write(name + ".json", request.get_file_value("data").content) ||
        !reports.Write(name + ".png", picture.content)) {
        return exchange.Refuse(kBadRequest, "Bad file name");
    }
    exchange.Answer(Json::object());
}

}  // namespace

Service CloudSaveService(const Options& options) {
    const ObjectStore items(options.stateFolder + "/cloud_save");
    return {"cloud_save", "/cloud-save/", [=](Exchange& exchange) { AnswerCloudSave(exchange, items); }};
}

Service QaService(const Options& options) {
    const ObjectStore reports(options.stateFolder + "/qa");
    return {"qa", "/upload", [=](Exchange& exchange) { AnswerQa(exchange, reports); }};
}

}  // namespace Server
