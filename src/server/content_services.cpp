#include <regex>
#include <sstream>

#include "server/json_reader.h"
#include "server/object_store.h"
#include "server/remote_values.h"
#include "server/services.h"

namespace Server {
namespace {

constexpr std::string_view kKeyValueSeparator = "\u222B";

std::string ReadText(const std::string& path) { return ReadFile(path).value_or(ObjectStore::Object{}).bytes; }

/// A line without the separator goes on with the value before it.
SettingMap ParseValueTable(const std::string& text) {
    SettingMap values;
    std::string* value = nullptr;
    std::istringstream lines(text.substr(0, text.find_last_not_of(" \r\n") + 1));
    for (std::string line; std::getline(lines, line);) {
        if (const auto separator = line.find(kKeyValueSeparator); separator != std::string::npos) {
            value = &(values[line.substr(0, separator)] = line.substr(separator + kKeyValueSeparator.size()));
        } else if (value) {
            *value += '\n' + line;
        }
    }
    return values;
}

/// This server knows no conditions, so a conditional default is served as its plain value.
std::string Unconditional(const std::string& raw) {
    const std::optional<Json> json = ReadJson(raw);
    const Json::json_pointer plain("/defaultValue/value");
    if (!json || !json->is_object() || !json->contains(plain)) return raw;
    const Json& value = (*json)[plain];
    return value.is_string() ? value.get<std::string>() : value.dump();
}

/// The file's values under the settings'. The entries are put together aside, since an ordered JSON object looks each
/// key up from its first.
void AnswerRemoteConfig(Exchange& exchange, const std::string& valuesFile) {
    SettingMap table = ParseValueTable(ReadText(valuesFile));
    for (auto& [key, raw] : table) raw = Unconditional(raw);
    const RemoteEntries entries = MergeRemoteValues(std::move(table), *exchange.settings);
    exchange.Answer({{"entries", Json::object_t(entries.begin(), entries.end())}});
}

Json Where(const Json& records, const char* field, const std::string& id) {
    Json matches = Json::array();
    for (const Json& record : records) {
        if (record.at(field).dump() == id) matches.push_back(record);
    }
    return matches;
}

void AnswerHelpCenter(Exchange& exchange, const std::string& contentFile) {
    static const std::regex kArticlesOfSection(R"(sections/(\d{1,18})/articles)");
    static const std::regex kArticle(R"(articles/(\d{1,18}))");
    const Json content = ReadJson(ReadText(contentFile), true).value();
    const std::string& path = exchange.path;

    std::smatch id;
    if (path == "settings" || path == "categories" || path == "sections") {
        return exchange.Answer({{path, content.at(path)}});
    }
    if (std::regex_match(path, id, kArticlesOfSection)) {
        return exchange.Answer(
            {{"articles", Where(content.at("articles"), "section_id", id[1])}, {"users", content.at("users")}});
    }
    if (std::regex_match(path, id, kArticle)) {
        const Json found = Where(content.at("articles"), "id", id[1]);
        if (!found.empty()) return exchange.Answer({{"article", found.front()}});
    }
    exchange.Refuse(kNotFound, "No such page");
}

/// Ticks of 100 ns since the year 1, with the bit that says UTC.
std::string PackedTime(double secondsSince1970) {
    constexpr std::int64_t kSecondsBefore1970 = 62'135'596'800;
    constexpr std::int64_t kTicksPerSecond = 10'000'000;
    constexpr std::int64_t kUtcBit = std::int64_t{1} << 62;
    return std::to_string((kSecondsBefore1970 + static_cast<std::int64_t>(secondsSince1970)) * kTicksPerSecond |
                          kUtcBit);
}

void AnswerGeolocation(Exchange& exchange) {
    if (exchange.request.get_param_value("key").empty()) {
        return exchange.Answer({{"status", "fail"}, {"message", "no key"}}, kForbidden);
    }
    exchange.Answer({{"status", "success"},
                     {"countryCode", exchange.Setting("country", "US")},
                     {"region", exchange.Setting("region")},
                     {"currentTime", PackedTime(exchange.now)},
                     {"offset", 0}});
}

}  // namespace

Service RemoteConfigService(const Options& options) {
    return {"remote_config", "/remote-config",
            [file = options.remoteValuesFile](Exchange& exchange) { AnswerRemoteConfig(exchange, file); }};
}

Service HelpCenterService(const Options& options) {
    return {"help_center", "/help/", [file = options.seedFolder + "/help_center.json"](Exchange& exchange) {
                AnswerHelpCenter(exchange, file);
            }};
}

Service GeolocationService() { return {"geolocation", "/json/", AnswerGeolocation}; }

}  // namespace Server
