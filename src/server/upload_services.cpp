#include <mutex>
#include <unordered_map>

#include "server/object_store.h"
#include "server/services.h"

namespace Server {
namespace {

using Json = nlohmann::ordered_json;
using Entries = Json::object_t::Container;

/// A JSON object's members in their order. The ordered object finds a key by walking its members, so filling it
/// member by member takes time in the square of their number; here each key is found through a hash index.
class Members {
public:
    /// Sets the member, or adds it at the end: a key given twice keeps its first place and its last value.
    void Set(std::string key, Json value) {
        if (const auto place = _places.find(key); place != _places.end()) {
            _entries[place->second].second = std::move(value);
            return;
        }
        _places.emplace(key, _entries.size());
        _entries.emplace_back(std::move(key), std::move(value));
    }
    void Update(Members changes) {
        for (auto& [key, value] : changes._entries) Set(key, std::move(value));
    }
    Json ToJson() && {
        Json object = Json::object();
        static_cast<Entries&>(object.get_ref<Json::object_t&>()) = std::move(_entries);
        return object;
    }

    /// Nothing when the text is no JSON object.
    static std::optional<Members> Read(const std::string& text);

private:
    Entries _entries;
    std::unordered_map<std::string, std::size_t> _places;
};

/// Reads the outer object's members into Members, and builds what lies within them as the library does.
class MemberReader : public nlohmann::json_sax<Json> {
public:
    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(value); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t& value) override { return Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool key(string_t& value) override {
        (_open.empty() ? _key : _keys.emplace_back()) = std::move(value);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    bool isObject = false;
    Members members;

private:
    bool Put(Json value) {
        if (!isObject) return false;
        if (_open.empty()) {
            members.Set(std::move(_key), std::move(value));
        } else if (Json& parent = _open.back(); parent.is_array()) {
            parent.push_back(std::move(value));
        } else {
            parent[_keys.back()] = std::move(value);
            _keys.pop_back();
        }
        return true;
    }
    bool Open(Json container) {
        if (isObject) {
            _open.push_back(std::move(container));
        } else {
            isObject = container.is_object();
        }
        return isObject;
    }
    bool Close() {
        if (_open.empty()) return true;
        Json done = std::move(_open.back());
        _open.pop_back();
        return Put(std::move(done));
    }

    std::string _key;
    std::vector<Json> _open;
    std::vector<std::string> _keys;
};

std::optional<Members> Members::Read(const std::string& text) {
    MemberReader reader;
    if (!Json::sax_parse(text, &reader) || !reader.isObject) return std::nullopt;
    return std::move(reader.members);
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

    std::optional<Members> changes = Members::Read(exchange.request.body);
    if (!changes) return exchange.Refuse(kBadRequest, "The body is not a JSON object");
    Members item;
    if (stored) {
        std::optional<Members> held = Members::Read(stored->bytes);
        if (!held) throw std::runtime_error("The stored item is no JSON object: " + key);
        item = std::move(*held);
    }
    item.Update(std::move(*changes));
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
