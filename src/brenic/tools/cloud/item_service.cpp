/*
 * Reads and writes the user's item over HTTP, in coroutines that report through callbacks. Both
 * build the address from the bundle identifier and the current user id when the request is made,
 * so a change of id sends later requests to another item.
 */
#include "brenic/tools/cloud/item_service.h"

#include "brenic/core/json/brenic_json.h"
#include "brenic/tools/cloud/user_identification.h"
#include "brenic/tools/core_names.h"
#include "engine/net/http.h"
#include "engine/runtime/device.h"

namespace Kleb::Brenic::Tools::Cloud {
namespace {

constexpr float kReadTimeout = 5;
// A write that the service never answers would hold every later one.
constexpr float kWriteTimeout = 20;
constexpr int kNotFound = 404;

std::string ItemUrl(const std::string& apiUrl) {
    return Format("{}/{}/items/{}", apiUrl, Device::Get().bundleIdentifier, UserIdentification::GetID());
}

}  // namespace

// The arguments are taken by value because the coroutine goes on after its caller has returned.
Sequence ItemService::Read(std::string apiUrl, Delegate<std::string> onSuccess, Action onEmpty, Action onFail) {
    HttpResponse response = co_await Http::Get(ItemUrl(apiUrl), kReadTimeout);
    if (response.IsSuccess()) {
        // The body goes before the copy is read, and the text is the reader's to let go.
        onSuccess(std::move(response).TakeText());
    } else {
        // A 404 means that there is no item yet. It is kept apart from other failures, so that a
        // timeout is not mistaken for an empty cloud.
        response.status == kNotFound ? onEmpty() : onFail();
    }
}

Sequence ItemService::Write(std::string apiUrl, JsonMap changes, Action onSuccess, Action onFail) {
    const HttpResponse response = co_await Http::Send({.method = HttpMethod::Put,
                                                       .url = ItemUrl(apiUrl),
                                                       .headers = {{"Content-Type", "application/json"}},
                                                       .body = ToBytes(BrenicJson::Serialize(changes)),
                                                       .timeout = kWriteTimeout});
    // Exactly one of the two callbacks runs, after the log line.
    if (!response.IsSuccess()) {
        Log::Error(Tag::CLOUD, "Failed to sync user data: " + response.error);
        co_return onFail();
    }
    Log::Info(Tag::CLOUD, "User data synced successfully");
    onSuccess();
}

}  // namespace Kleb::Brenic::Tools::Cloud
