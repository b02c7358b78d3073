#include "brenic/tools/support/mail_sender.h"

#include "brenic/core/config/brenic_data.h"
#include "brenic/core/config/resource_data.h"
#include "brenic/core/tracking/connection_tracker.h"
#include "brenic/core/tracking/session_tracker.h"
#include "brenic/core/user_data.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/data/trackers/user_classification.h"
#include "brenic/monetization/penalty_manager.h"
#include "brenic/privacy/privacy_manager.h"
#include "brenic/tools/cloud/user_data_synchronizer.h"
#include "brenic/tools/cloud/user_identification.h"
#include "brenic/tools/core_names.h"
#include "brenic/tools/device/native_data.h"
#include "brenic/tools/geo_location.h"
#include "brenic/tools/native/base_mail_sender.h"
#include "brenic/tools/support/help_center.h"
#include "engine/runtime/device.h"
#include "engine/runtime/device_language.h"

namespace Kleb::Brenic::Tools {
namespace {

using GameData::EarlyUserClass;
using GameData::UserClassification;

// Enough to push the generated text off the player's screen.
constexpr std::size_t kBlankLines = 30;

std::vector<MailInfo> Diagnostics() {
    const Device& device = Device::Get();
    return {
        {"I", device.uniqueIdentifier},
        {"FB", Core::UserData::GetFBID()},
        {"IDFA", Privacy::PrivacyManager::GetIDFA()},
        {"B", ToText(device.batteryLevel)},
        {"M", ToText(device.systemMemoryMb)},
        {"N/A", Core::UserData::HasNoAds() ? "T" : "F"},
        {"I/T", ToText(static_cast<int>(PenaltyManager::Status()))},
        {"U/S", ToText(static_cast<int>(UserClassification::EarlyClass()))},
        {"S", ToText(Core::ResourceData::GetStore())},
        {"CS", ToText(static_cast<int>(UserIdentification::GetAuthStatus()))},
        {"SD", MailSender::GetFormattedLastSaveDate()},
        {"PPS", ToText(NativeData::PlayerPrefsFileSize())},
        {"APPS", ToText(NativeData::AllPlayerPrefsFileSize())},
        {"AS", ToText(NativeData::AppSize())},
        {"ADC", ToText(Core::SessionTracker::GetActiveDayCount())},
        {"FID", Core::SessionTracker::FirstOpen().ToText("yyyy-MM-dd")},
        {"NIR", ToText(Core::ConnectionTracker::GetOfflineRatio())},
    };
}

std::string GeneratedText(const std::string& topic, const std::vector<MailInfo>& extraInfo) {
    std::vector<MailInfo> facts = Diagnostics();
    if (const std::string country = GeoLocation::GetLocationData().CountryCode; !country.empty())
        facts.push_back({"C", country});
    if (!topic.empty()) facts.push_back({"Topic", topic});
    facts.insert(facts.end(), extraInfo.begin(), extraInfo.end());

    const Device& device = Device::Get();
    return Format("Text below is generated automatically. Please do not delete.\n{}\n{}\nSys Lang: {}\nv{}\n{}\n\n{}\n",
                  device.model, device.operatingSystem, CurrentDeviceLanguage(), device.version,
                  JoinAsText(facts, "\n"), Core::BrenicData::Instance().PublisherName);
}

}  // namespace

void MailSender::ContactUs(const std::string& topic, const std::string& additionalBody,
                           const std::vector<MailInfo>& extraInfo) {
    LogSupportMailId();
    const std::string subject =
        Format("{} Support Mail - {}", Device::Get().productName, Device::Get().uniqueIdentifier);
    const std::string body = additionalBody + std::string(kBlankLines, '\n') + GeneratedText(topic, extraInfo);
    ReflectionHelper::Service<Internal::BaseMailSender>().SendMail(GetContactUsEmailBasedOnGameAndUserClass(), subject,
                                                                   body);
}

void MailSender::LogSupportMailId() {
    GameData::Analytics::LogEvent("support_mail_composed", {{"id", Device::Get().uniqueIdentifier}});
}

std::string MailSender::GetContactUsEmailBasedOnGameAndUserClass() {
    const HelpCenterConfig& config = HelpCenter::Config();
    const EarlyUserClass userClass = UserClassification::EarlyClass();
    const bool pays = userClass == EarlyUserClass::Buyer || userClass == EarlyUserClass::Subscriber;
    if (pays && Contains(config.vipEmailAddress, "@")) return config.vipEmailAddress;
    return Contains(config.emailAddress, "@") ? config.emailAddress : HelpCenterConfig().emailAddress;
}

std::string MailSender::GetFormattedLastSaveDate() {
    const DateTime date = UserDataSynchronizer::GetLastSaveDate();
    return ToText(date.Year() % 10) + date.ToText("MMdd");
}

}  // namespace Kleb::Brenic::Tools
