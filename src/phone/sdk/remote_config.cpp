#include "engine/core/console.h"
#include "engine/core/workers.h"
#include "engine/net/http.h"
#include "engine/runtime/application.h"
#include "engine/storage/files.h"
#include "phone/kit/service.h"
#include "phone/modules.h"
#include "phone/sdk/remote_entries.h"
#include "platform/deployment.h"
#include "platform/sdk/firebase.h"

namespace Phone {
namespace {

constexpr Service kService("remote_config");

/// Among the application's own files, so that a wipe takes the values with it.
std::string ActivatedFile() { return Paths::Get().persistentData + "/sdk/remote_config.json"; }

/// Fetches {"entries": {KEY: TEXT}} from the deployment's address.
class SimulatedRemoteConfig : public Firebase::RemoteConfig {
public:
    SimulatedRemoteConfig() {
        if (Files::Exists(ActivatedFile())) Activate(Files::ReadText(ActivatedFile()));
    }

    Future<> SetConfigSettings(ConfigSettings settings) override {
        kService.Enter("setConfigSettings", {{"timeout_ms", settings.fetchTimeoutMilliseconds},
                                             {"minimum_interval_ms", settings.minimumFetchIntervalMilliseconds}});
        _settings = settings;
        const Future<> result;
        kService.AnswerOnMainThread("setConfigSettings", [result] { result.Resolve(); }, 0);
        return result;
    }

    Future<> FetchAndActivate() override {
        kService.Enter("fetchAndActivate");
        const Future<> result;
        if (kService.Hangs("fetchAndActivate")) return result;
        const float timeout = static_cast<float>(_settings.fetchTimeoutMilliseconds) / 1000;
        Http::Get(Deployment::Get().remoteConfigUrl, timeout).Then([this, result](const Future<HttpResponse>& answer) {
            Finish(answer.Get(), result);
        });
        return result;
    }

    ConfigInfo Info() const override { return _info; }
    const OrderedMap<std::string, std::string>& AllValues() const override { return _values; }

private:
    /// A long answer takes longer to read than a frame lasts, so a worker reads it, and keeps it once it is read.
    void Finish(const HttpResponse& response, const Future<>& result) {
        if (!response.IsSuccess() || kService.Fails("fetchAndActivate")) {
            Fail(response.IsSuccess() ? "Unreadable answer" : response.error);
            return result.Resolve();
        }
        auto text = std::make_shared<const std::string>(response.Text());
        RunOnWorker([text] {
            return ReadRemoteEntries(*text);
        }).Then([this, result, text](const Future<std::optional<OrderedMap<std::string, std::string>>>& read) {
            // Nothing else reads the worker's result, so its values are moved out.
            if (auto& values = read.Get()) {
                _values = std::move(*values);
                // Megabytes take longer to write than a frame lasts; the saves of the file go in order.
                RunOnWorker([path = ActivatedFile(), text] { Guarded([&] { Files::WriteText(path, *text); }); },
                            Lane::InOrder);
                _info = {FetchStatus::Success, "", DateTime::UtcNow()};
            } else {
                Fail("Unreadable answer");
            }
            result.Resolve();
        });
    }

    void Fail(const std::string& reason) { _info = {FetchStatus::Failure, reason, _info.fetchTime}; }

    bool Activate(const std::string& text) {
        auto values = ReadRemoteEntries(text);
        if (!values) return false;
        _values = std::move(*values);
        return true;
    }

    ConfigSettings _settings;
    ConfigInfo _info;
    OrderedMap<std::string, std::string> _values;
};

}  // namespace

Module RemoteConfigModule() {
    return {{"remote_config"},
            {{"sdk.remote_config", "on", "whether the build has the remote-configuration SDK", Settings::Switch()}},
            [] {
                if (!Settings::GetBool("sdk.remote_config")) return;
                Firebase::RemoteConfig::Provide(std::make_unique<SimulatedRemoteConfig>());
            }};
}

}  // namespace Phone
