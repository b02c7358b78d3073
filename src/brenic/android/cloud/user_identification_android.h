#pragma once

#include "brenic/android/cloud/native_services_android.h"
#include "brenic/tools/cloud/base_user_identification.h"

namespace Kleb::Brenic::Tools {

/// Starts from the app-set id, and keeps the id in the game-services cloud. Android has no shared id.
class UserIdentificationAndroid : public BaseUserIdentification {
public:
    void Authenticate(Delegate<bool> callback) override;

protected:
    void GetNativeId(Delegate<Text> callback) override { NativeServicesAndroid::GetAppSetId(std::move(callback)); }
    void SetSharedId(Text) override {}
    std::string GetSharedId() override { return ""; }
    bool IsSharedVerified() override { return false; }
    void SetSharedVerified() override {}
    void CheckCloudId() override;
    void SetCloudId(Text newId) override;
    void SetAuthStatus() override;

private:
    void OnRetrieved(Text cloudId, CloudSaveResult status);
    void AnswerAuthentications(Text, bool verified);

    /// The callers of Authenticate that have no answer yet.
    Event<bool> _authentications;
};

}  // namespace Kleb::Brenic::Tools
