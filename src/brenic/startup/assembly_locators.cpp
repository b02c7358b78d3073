// Which class implements each platform service, on each platform.

#include "brenic/android/auto_rotation_detector_android.h"
#include "brenic/android/bottom_area_blocker_android.h"
#include "brenic/android/cloud/user_data_synchronizer_android.h"
#include "brenic/android/cloud/user_identification_android.h"
#include "brenic/android/cross_promotion_manager_android.h"
#include "brenic/android/device_classifier_android.h"
#include "brenic/android/in_app_rating_android.h"
#include "brenic/android/mail_sender_android.h"
#include "brenic/android/native_consent_android.h"
#include "brenic/android/native_data_android.h"
#include "brenic/android/native_gallery_android.h"
#include "brenic/android/native_popup_android.h"
#include "brenic/android/notification_manager_android.h"
#include "brenic/android/precise_locale_android.h"
#include "brenic/android/social_media_manager_android.h"
#include "brenic/core/base_assembly_locator.h"
#include "brenic/core/base_log.h"
#include "brenic/core/base_mono_manager.h"
#include "brenic/data/trackers/country_tier_tracker.h"
#include "brenic/privacy/gdpr_manager.h"
#include "brenic/privacy/native_consent_beggar.h"

namespace Kleb::Brenic::Core::Internal {

using namespace GameData::Internal;
using namespace Privacy::Internal;
using namespace Tools;
using namespace Tools::Cloud;
using namespace Tools::Internal;

void BaseAssemblyLocator::Init() {
    Provide<BaseAutoRotationDetector, AutoRotationDetectorPlaceholder>();
    Provide<BaseCountryTierTracker, CountryTierTrackerPlaceholder>();
    Provide<BaseLog, LogPlaceholder>();
    Provide<BaseMonoManager, MonoManagerPlaceholder>();
    Provide<BaseNativeData, NativeDataPlaceholder>();
    Provide<BaseDeviceClassifier, DeviceClassifierPlaceholder>();
    Provide<BaseUserIdentification, UserIdentificationPlaceholder>();
    Provide<BaseUserDataSynchronizer, UserDataSynchronizerPlaceholder>();
    Provide<BasePreciseLocale, PreciseLocalePlaceholder>();
    Provide<BaseNativePopup, NativePopupPlaceholder>();
    Provide<BaseNotificationManager, NotificationManagerPlaceholder>();
    Provide<BaseInAppRating, InAppRatingPlaceholder>();
    Provide<BaseNativeGallery, NativeGalleryPlaceholder>();
    Provide<BaseSocialMediaManager, SocialMediaManagerPlaceholder>();
    Provide<BaseMailSender, MailSenderPlaceholder>();
    Provide<BaseBottomAreaBlocker, BottomAreaBlockerPlaceholder>();
    Provide<BaseCrossPromotionManager, CrossPromotionManagerPlaceholder>();
    Provide<BaseNativeConsent, NativeConsentPlaceholder>();
    Provide<BaseNativeConsentBeggar, NativeConsentBeggarPlaceholder>();
    Provide<BaseGdprManager, GdprManagerPlaceholder>();
}

class AssemblyLocatorPlaceholder : public BaseAssemblyLocator {};

class AssemblyLocatorAndroid : public BaseAssemblyLocator {
    void Init() override {
        BaseAssemblyLocator::Init();
        Provide<BaseAutoRotationDetector, AutoRotationDetectorAndroid>();
        Provide<BaseNativeData, NativeDataAndroid>();
        Provide<BaseDeviceClassifier, DeviceClassifierAndroid>();
        Provide<BaseUserIdentification, UserIdentificationAndroid>();
        Provide<BaseUserDataSynchronizer, UserDataSynchronizerAndroid>();
        Provide<BasePreciseLocale, PreciseLocaleAndroid>();
        Provide<BaseNativePopup, NativePopupAndroid>();
        Provide<BaseNotificationManager, NotificationManagerAndroid>();
        Provide<BaseInAppRating, InAppRatingAndroid>();
        Provide<BaseNativeGallery, NativeGalleryAndroid>();
        Provide<BaseSocialMediaManager, SocialMediaManagerAndroid>();
        Provide<BaseMailSender, MailSenderAndroid>();
        Provide<BaseBottomAreaBlocker, BottomAreaBlockerAndroid>();
        Provide<BaseCrossPromotionManager, CrossPromotionManagerAndroid>();
        Provide<BaseNativeConsent, NativeConsentAndroid>();
        Provide<BaseNativeConsentBeggar, NativeConsentBeggarAndroid>();
        Provide<BaseGdprManager, GdprManagerAndroid>();
    }
};

std::unique_ptr<BaseAssemblyLocator> BaseAssemblyLocator::Create(std::string_view typeName) {
    if (typeName.starts_with(TypeName(typeid(AssemblyLocatorAndroid)) + ", Brenic.Android,")) {
        return std::make_unique<AssemblyLocatorAndroid>();
    }
    if (typeName == TypeName(typeid(AssemblyLocatorPlaceholder))) return std::make_unique<AssemblyLocatorPlaceholder>();
    return nullptr;
}

}  // namespace Kleb::Brenic::Core::Internal
