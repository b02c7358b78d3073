/*
 * Plays the part of the Facebook SDK with one fixed user. Init, login and graph requests are
 * logged at once and answered later on the main thread, where a configured fault decides how init
 * and login end. Init also stores the hide delegate that a login calls, so it has to come first.
 */
#include "phone/kit/service.h"
#include "phone/modules.h"
#include "platform/sdk/facebook.h"

namespace Phone {
namespace {

constexpr Service kService("social");
constexpr const char* kUserId = "10001";
constexpr const char* kUserName = "Sam Example";

class SimulatedSocial : public FacebookSdk {
public:
    bool IsInitialized() const override { return _isInitialized; }

    void Init(Action onComplete, Delegate<bool> onHide) override {
        kService.Enter("init");
        _onHide = std::move(onHide);
        kService.AnswerOnMainThread("init", [this, onComplete] {
            // A failed init still calls onComplete; the caller learns the outcome from
            // IsInitialized.
            _isInitialized = !kService.Fails("init");
            onComplete();
        });
    }

    void ActivateApp() override { kService.Enter("activateApp"); }

    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const OrderedMap<std::string, std::string>& parameters) override {
        Json params = Json::object();
        for (const auto& [key, value] : parameters) params[key] = value;
        kService.Enter("logAppEvent",
                       {{"name", name}, {"value", valueToSum ? Json(*valueToSum) : Json()}, {"params", params}});
    }

    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  Delegate<const std::string&> callback) override {
        kService.Enter("logIn", {{"permissions", permissions}});
        // The delegate gets false as the login begins and true just before its callback, so the
        // game is shown again by the time it handles the result.
        _onHide(false);
        kService.AnswerOnMainThread("logIn", [this, callback] {
            _isLoggedIn = !kService.Fails("logIn");
            _onHide(true);
            // A failed login passes an empty id, and also ends a login that had succeeded before.
            callback(_isLoggedIn ? kUserId : "");
        });
    }

    bool IsLoggedIn() const override { return _isLoggedIn; }

    void LogOut() override {
        kService.Enter("logOut");
        _isLoggedIn = false;
    }

    void GraphGet(const std::string& path, GraphCallback callback) override {
        kService.Enter("graphGet", {{"path", path}});
        kService.AnswerOnMainThread("graphGet", [this, callback] {
            // The path does not affect the answer. The login state is read when the answer runs,
            // so logging out in the meantime gives an empty list.
            callback(_isLoggedIn ? std::vector<std::string>{kUserName} : std::vector<std::string>(), nullptr);
        });
    }

private:
    bool _isInitialized = false;
    bool _isLoggedIn = false;
    Delegate<bool> _onHide;
};

}  // namespace

Module SocialModule() {
    return {{"social"}, {{"sdk.social", "on", "whether the build has the social SDK", Settings::Switch()}}, [] {
                if (Settings::GetBool("sdk.social")) FacebookSdk::Provide(std::make_unique<SimulatedSocial>());
            }};
}

}  // namespace Phone
