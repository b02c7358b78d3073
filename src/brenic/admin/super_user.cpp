#include "brenic/admin/super_user.h"

#include "brenic/startup/initializer.h"
#include "engine/runtime/device.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::Admin {
namespace {

constexpr std::string_view kForcedAdsKey = "Brenic.Admin.ForcedAds";
constexpr int kForcedOn = 9999;

}  // namespace

bool SuperUser::IsActive() { return Device::Get().IsEditor() || Initializer::IsDebug(); }

bool SuperUser::HasForcedAdsStatus() { return Prefs::HasKey(kForcedAdsKey); }
bool SuperUser::GetForcedAds() { return Prefs::GetInt(kForcedAdsKey) == kForcedOn; }

}  // namespace Kleb::Brenic::Admin
