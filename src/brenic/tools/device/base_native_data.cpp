/*
 * Remembers the answers to the platform questions that are asked once, and supplies the
 * placeholder's answers from the engine's device and screen data. The public getters go through
 * Kept, which calls the platform's override only while its slot is empty.
 */
#include "brenic/tools/device/base_native_data.h"

#include "brenic/core/config/resource_data.h"
#include "brenic/core/listener_control_extensions.h"
#include "engine/runtime/device.h"
#include "engine/storage/digest.h"

namespace Kleb::Brenic::Tools::Internal {

const std::string& BaseNativeData::Kept(std::string& slot, std::string (BaseNativeData::*ask)()) {
    if (slot.empty()) slot = (this->*ask)();
    return slot;
}

bool BaseNativeData::IsTablet() {
    // The optional tells "not asked yet" from false, so a negative answer is remembered too.
    if (!_isTablet) _isTablet = GetIsTablet();
    return *_isTablet;
}

Core::Store BaseNativeData::GetPackageSource() { return Core::ResourceData::Instance().BuildStore; }

// Outside a store package there is no build number, so an identifier of the build stands in.
std::string NativeDataPlaceholder::GetVersionCode() {
    // The digest is the same for the same identifier and version, and changes when either does.
    return Md5(Device::Get().bundleIdentifier + Device::Get().version);
}
std::string NativeDataPlaceholder::GetStoreURL() { return "market://details?id=" + Device::Get().bundleIdentifier; }
void NativeDataPlaceholder::GetIsUpdateAvailableAsync(Delegate<bool> callback) { SafeInvoke(callback, false); }
Rect NativeDataPlaceholder::GetSafeArea() { return Screen::Get().SafeArea(); }
PixelSize NativeDataPlaceholder::GetScreenSize() { return {Screen::Get().width, Screen::Get().height}; }

}  // namespace Kleb::Brenic::Tools::Internal
