#include "phone/kit/service.h"

#include <fstream>
#include <mutex>

#include "engine/core/format.h"
#include "engine/storage/files.h"
#include "phone/kit/ui_thread.h"
#include "platform/java/java.h"

namespace Phone {
namespace {

constexpr std::size_t kLongestText = 4000;
constexpr std::streamoff kMaxJournalBytes = 4 << 20;
// A shorter key would also mask innocent words.
constexpr std::size_t kShortestKey = 6;

/// A full journal is moved to "journal.jsonl.1".
class Journal {
public:
    Journal() {
        Files::CreateFolder(StoragePath(""));
        _file.open(_path, std::ios::app);
        for (const Setting& setting : Settings::Declared()) {
            if (setting.key.ends_with("key")) _keySettings.push_back(setting.key);
        }
    }

    void Add(const char* service, const std::string& call, Json args) {
        Clean(args);
        const Json line = {{"service", service}, {"call", call}, {"args", std::move(args)}};
        const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
        const std::lock_guard lock(_mutex);
        if (_file.tellp() > kMaxJournalBytes) {
            Files::Move(_path, _path + ".1");
            _file = std::ofstream(_path);
        }
        _file << text << std::endl;
    }

private:
    void Clean(Json& value) const {
        if (value.is_structured()) {
            for (Json& inner : value) Clean(inner);
        } else if (auto* text = value.get_ptr<std::string*>()) {
            for (const std::string& setting : _keySettings) {
                if (const std::string key = Settings::Get(setting); key.size() >= kShortestKey)
                    *text = ReplaceAll(*text, key, "***");
            }
            if (text->size() > kLongestText) text->replace(kLongestText, std::string::npos, "…");
        }
    }

    const std::string _path = StoragePath("journal.jsonl");
    std::vector<std::string> _keySettings;
    std::mutex _mutex;
    std::ofstream _file;
};

}  // namespace

void Service::Enter(const std::string& call, Json args) const {
    Record(call, std::move(args));
    if (Fault(call) == "throw")
        throw JavaException(Format("java.lang.IllegalStateException: {} is unavailable", _name));
}

void Service::Record(const std::string& call, Json args) const { Static<Journal>().Add(_name, call, std::move(args)); }

void Service::AnswerOnUiThread(const std::string& call, std::function<void()> answer, float delay) const {
    AnswerOnMainThread(call, [answer = std::move(answer)] { RunOnUiThread(answer); }, delay);
}

void Service::AnswerOnMainThread(const std::string& call, std::function<void()> answer, float delay) const {
    if (!Hangs(call)) RunLater(delay, std::move(answer));
}

std::string Service::Fault(const std::string& call) const {
    const std::string key = Format("fault.{}", _name);
    return Settings::Get(Settings::IsSet(key + "." + call) ? key + "." + call : key);
}

}  // namespace Phone
