/*
 * Takes in links from the device, keeps the latest one as text and as parsed parameters, and
 * passes both forms to listeners. Init handles the launch link and subscribes to later ones, and
 * both routes meet in OnDeeplinkActivated. That stores the link, reports store events, notifies
 * the two channels and restarts the timer that forgets it. The channels and the timer share one
 * static State.
 */
#include "brenic/tools/deeplink_manager.h"

#include "brenic/data/analytics/analytics.h"
#include "brenic/data/attribution/apps_flyer.h"
#include "brenic/tools/core_names.h"
#include "engine/runtime/device.h"
#include "engine/scene/scenes.h"

namespace Kleb::Brenic::Tools {
namespace {

constexpr float kHoldSeconds = 600;

/// One form of the link, with those who want it.
template <class T>
struct Channel : ListenerPair<const T&> {
    std::optional<T> latest;

    void Add(Event<const T&>& list, const Delegate<const T&>& listener) {
        list += listener;
        // Passes a copy, since the listener may itself cause the held link to be replaced or
        // cleared while it is still reading.
        if (latest) SafeInvoke(listener, T(*latest));
    }
};

struct State {
    Channel<std::string> text;
    Channel<DeeplinkManager::Parameters> data;
    SequenceHandle reset;
};

auto& TextChannel() { return Static<State>().text; }
auto& DataChannel() { return Static<State>().data; }

}  // namespace

void DeeplinkManager::Init() {
    Device::Get().deepLinkActivated += &OnDeeplinkActivated;
    // A link that started the application is taken from here and handled like one that arrives
    // while it runs.
    if (!Device::Get().launchUrl.empty()) OnDeeplinkActivated(Device::Get().launchUrl);
    Scenes::Unloaded() += [](const SceneInfo&) {
        TextChannel().plain.Clear();
        DataChannel().plain.Clear();
    };
}

void DeeplinkManager::OnDeeplinkActivated(const std::string& url) {
    TextChannel().latest = url;
    Log::Info(Tag::DEEPLINK, url);
    // Both forms are stored before anyone is notified, so a listener added during the notification
    // finds this link in either channel. The local copy stays intact if a listener brings in
    // another link.
    const Parameters parameters = DataChannel().latest.emplace(ParseAbsoluteURL(url));
    CheckStoreEvent(parameters);
    TextChannel().Notify(url);
    DataChannel().Notify(parameters);

    const auto forget = [] {
        TextChannel().latest.reset();
        DataChannel().latest.reset();
    };
    // Stores the new timer and stops the one before it, which would otherwise clear a newer link
    // too early. With links at 0 and 400 seconds, the second is forgotten at 1000, not at 600.
    CoroutineManager::Stop(
        std::exchange(Static<State>().reset, CoroutineManager::InvokeAfterSecondsRealtime(forget, kHoldSeconds)));
}

DeeplinkManager::Parameters DeeplinkManager::ParseAbsoluteURL(std::string_view url) {
    constexpr std::string_view kSchemeEnd = "://";
    // A link without a scheme is parsed from its start.
    if (const auto found = url.find(kSchemeEnd); found != std::string_view::npos)
        url.remove_prefix(found + kSchemeEnd.size());
    if (url.empty()) return {};

    const std::vector<std::string> pieces = Split(url, "?");
    Parameters parameters{{"path", pieces[0]}};
    for (const std::string& part : Split(pieces.size() > 1 ? pieces[1] : "", "&")) {
        // Parts without "=" are skipped and a repeated name keeps its last value: "a/b?x=1&y&x=2"
        // gives path "a/b" and x "2".
        if (const auto pair = Split(part, "="); pair.size() > 1) parameters[pair[0]] = pair[1];
    }
    return parameters;
}

void DeeplinkManager::CheckStoreEvent(const Parameters& parameters) {
    if (!parameters.contains("path") || parameters.at("path") != "store_event") return;
    const std::string name = parameters.contains("name") ? parameters.at("name") : "unknown";
    Log::Info(Tag::DEEPLINK, "Store event install: " + name);
    GameData::Analytics::LogEvent("store_event_install", {{"name", name}});
    GameData::AppsFlyer::LogEvent("store_event_install", {{"name", name}});
}

void DeeplinkManager::AddListener(TextListener listener) { TextChannel().Add(TextChannel().plain, listener); }
void DeeplinkManager::AddListener(DataListener listener) { DataChannel().Add(DataChannel().plain, listener); }
void DeeplinkManager::AddPersistentListener(TextListener listener) {
    TextChannel().Add(TextChannel().persistent, listener);
}
void DeeplinkManager::AddPersistentListener(DataListener listener) {
    DataChannel().Add(DataChannel().persistent, listener);
}
void DeeplinkManager::RemoveListener(const TextListener& listener) { TextChannel().plain -= listener; }
void DeeplinkManager::RemoveListener(const DataListener& listener) { DataChannel().plain -= listener; }
void DeeplinkManager::RemovePersistentListener(const TextListener& listener) { TextChannel().persistent -= listener; }
void DeeplinkManager::RemovePersistentListener(const DataListener& listener) { DataChannel().persistent -= listener; }

}  // namespace Kleb::Brenic::Tools
