/*
 * Connects the facades to the application framework through forwarding structs, and registers
 * those structs so that the facades can find them. RegisterWrappers() fills the registry with
 * factories and hands the admin panel a tab builder; a wrapper object comes into being later, when
 * its facade is first used. Arguments and results pass straight through, except for the screen
 * size, whose type differs on the two sides. Names of the application framework start with
 * ::Kleb::Brenic, because inside this namespace a plain Brenic means Kleb::Tavix::Brenic.
 */
#include "tavix/brenic/wrappers.h"

#include "brenic/admin/panels/root_admin_panel.h"
#include "brenic/admin/super_user.h"
#include "brenic/core/config/ui_elements.h"
#include "brenic/core/log.h"
#include "brenic/monetization/bottom_area/bottom_area.h"
#include "brenic/tools/device/native_data.h"
#include "tavix/admin/admin_templates.h"
#include "tavix/brenic/bottom_area.h"
#include "tavix/brenic/log.h"
#include "tavix/brenic/native_data.h"
#include "tavix/brenic/super_user.h"

namespace Kleb::Tavix::Brenic {
namespace {

using RealSuperUser = ::Kleb::Brenic::Admin::SuperUser;
using RealBottomArea = ::Kleb::Brenic::Monetization::BottomArea;
using RealLog = ::Kleb::Brenic::Core::Log;
using RealNativeData = ::Kleb::Brenic::Tools::NativeData;

// Gets text that the Log templates have already converted, and hands the views on without copying
// them.
struct LogWrapper final : ILogWrapper {
    void Any(std::string_view tag, std::string_view message) override { RealLog::Any(tag, message); }
    void AnySilent(std::string_view tag, std::string_view message) override { RealLog::AnySilent(tag, message); }
    void Info(std::string_view tag, std::string_view message) override { RealLog::Info(tag, message); }
    void InfoSilent(std::string_view tag, std::string_view message) override { RealLog::InfoSilent(tag, message); }
    void Warning(std::string_view tag, std::string_view message) override { RealLog::Warning(tag, message); }
    void WarningSilent(std::string_view tag, std::string_view message) override {
        RealLog::WarningSilent(tag, message);
    }
    void Error(std::string_view tag, std::string_view message) override { RealLog::Error(tag, message); }
    void ErrorSilent(std::string_view tag, std::string_view message) override { RealLog::ErrorSilent(tag, message); }
    void CriticalError(std::string_view tag, std::string_view message) override {
        RealLog::CriticalError(tag, message);
    }
};

struct NativeDataWrapper final : INativeDataWrapper {
    std::string VersionCode() override { return RealNativeData::VersionCode(); }
    std::string StoreURL() override { return RealNativeData::StoreURL(); }
    bool IsTablet() override { return RealNativeData::IsTablet(); }
    bool IsDarkModeOn() override { return RealNativeData::IsDarkModeOn(); }
    int FontSize() override { return RealNativeData::FontSize(); }
    int DisplaySize() override { return RealNativeData::DisplaySize(); }
    Rect SafeArea() override { return RealNativeData::SafeArea(); }
    // The other side returns a size with width and height, which become the components of a Vec2
    // in that order: 1080 by 1920 turns into (1080, 1920). The getter is asked once for each
    // component.
    Vec2 ScreenSize() override { return {RealNativeData::ScreenSize().width, RealNativeData::ScreenSize().height}; }
    float PlayerPrefsFileSize() override { return RealNativeData::PlayerPrefsFileSize(); }
    float AllPlayerPrefsFileSize() override { return RealNativeData::AllPlayerPrefsFileSize(); }
    int PlayerPrefsCount() override { return RealNativeData::PlayerPrefsCount(); }
    float AppSize() override { return RealNativeData::AppSize(); }
    float DataSize() override { return RealNativeData::DataSize(); }
    float CacheSize() override { return RealNativeData::CacheSize(); }
    float SubstitutePlayerPrefsFileSize() override { return RealNativeData::SubstitutePlayerPrefsFileSize(); }
    int SubstitutePlayerPrefsCount() override { return RealNativeData::SubstitutePlayerPrefsCount(); }
};

// Hands on the very delegate it was given. Wrapping it in a lambda here would give the removal a
// different callable from the one that was added, and the listener could stay registered.
struct BottomAreaWrapper final : IBottomAreaWrapper {
    float RelativeSafeHeight() override { return RealBottomArea::RelativeSafeHeight(); }
    void AddListener(const AreaListener& listener) override { RealBottomArea::AddListener(listener); }
    void RemoveListener(const AreaListener& listener) override { RealBottomArea::RemoveListener(listener); }
    void AddPersistentListener(const AreaListener& listener) override {
        RealBottomArea::AddPersistentListener(listener);
    }
    void RemovePersistentListener(const AreaListener& listener) override {
        RealBottomArea::RemovePersistentListener(listener);
    }
    void AddCloseButtonListener(const Action& listener) override { RealBottomArea::AddCloseButtonListener(listener); }
    void RemoveCloseButtonListener(const Action& listener) override {
        RealBottomArea::RemoveCloseButtonListener(listener);
    }
    void TriggerVisibilityChanged() override { RealBottomArea::TriggerVisibilityChanged(); }
};

// Keeps no copy of the state or the listeners, so the two sides can't disagree about admin mode.
struct SuperUserWrapper final : ISuperUserWrapper {
    bool IsActive() override { return RealSuperUser::IsActive(); }
    void AddAdminActivatedListener(const Action& listener) override {
        RealSuperUser::AddAdminActivatedListener(listener);
    }
    void RemoveAdminActivatedListener(const Action& listener) override {
        RealSuperUser::RemoveAdminActivatedListener(listener);
    }
};

// Has the signature that the panel's builder slot takes, and unpacks the panel into the four
// arguments of the admin page's own builder. That call needs its Admin:: prefix, as the bare name
// would find this function first.
void BuildAdminTab(::Kleb::Brenic::Admin::RootAdminPanel& panel) {
    // The pins go into a new object below the header's Strip, not below the page.
    SceneObject* header = ::Kleb::Brenic::Core::UIElements::HeaderArea()->Find("Strip");
    Admin::BuildAdminTab(panel.serviceLocator.button, panel.serviceLocator.page, panel.mainPanel,
                         SceneObject::Create("Pins", header));
}

// Wrapper inherits kWrapperName from its interface, so it is filed under the very name that the
// facade looks up. For LogWrapper the key is Kleb.Tavix.Brenic.LogWrapper followed by the suffix
// from KeyOf.
template <class Wrapper>
void Register() {
    // Stores a factory and not an object. Assigning through the index operator replaces an earlier
    // entry with the same key, so registering twice leaves one factory.
    Static<WrapperRegistry>().classes[WrapperRegistry::KeyOf(Wrapper::kWrapperName)] = [] {
        return std::make_unique<Wrapper>();
    };
}

}  // namespace

// Only fills the map and stores a function pointer, so it builds no wrapper and no page itself.
// The four keys differ, so the order of the calls doesn't matter.
void RegisterWrappers() {
    Register<BottomAreaWrapper>();
    Register<LogWrapper>();
    Register<NativeDataWrapper>();
    Register<SuperUserWrapper>();
    ::Kleb::Brenic::Admin::RootAdminPanel::ServiceLocatorTabBuilder() = &BuildAdminTab;
}

}  // namespace Kleb::Tavix::Brenic
