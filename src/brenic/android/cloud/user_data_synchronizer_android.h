#pragma once

#include "brenic/tools/cloud/base_user_data_synchronizer.h"

namespace Kleb::Brenic::Tools::Cloud {

/// Keeps the texts in the game-services cloud. One request of each kind is in flight at a time; a second is dropped
/// without an answer.
class UserDataSynchronizerAndroid : public BaseUserDataSynchronizer {
public:
    void GetLastCloudUpdateTimestamp(Delegate<Text> onSuccess, Action onFail) override;
    void SetLastCloudUpdateTimestamp(Text lastCloudUpdateTimestamp, Action onSuccess, Action onFail) override;
    void GetCloudData(Delegate<Text> onSuccess, Action onEmpty, Action onFail) override;
    void SetCloudData(const JsonMap& data, Action onSuccess, Action onFail) override;
    void GetSpecificCloudData(Text key, Delegate<Text> onSuccess, Action onEmpty, Action onFail) override;
    void SetSpecificCloudData(Text key, const JsonMap& data, Action onSuccess, Action onFail) override;

private:
    struct RequestKind {
        const char* logTag;
        /// Whether a handler may already make the next request of this kind.
        bool isFreeForHandler = false;
        bool isInFlight = false;

        void Finish(const std::string& logLine, const Action& handler);
    };

    static void Read(RequestKind& kind, Text key, Delegate<Text> onSuccess, Action onEmpty, Action onFail);
    static void Write(RequestKind& kind, Text key, Text value, Action onSuccess, Action onFail);

    RequestKind _stampRead{"Cloud Last Device Retrieve Completed", true};
    RequestKind _stampWrite{"Cloud Last Device Save Completed", true};
    RequestKind _dataRead{"Cloud Data Retrieve Completed"};
    RequestKind _dataWrite{"Cloud Data Save Completed"};
    RequestKind _namedRead{"Specific Cloud Data Retrieve Completed"};
    RequestKind _namedWrite{"Specific Cloud Data Save Completed"};
};

}  // namespace Kleb::Brenic::Tools::Cloud
