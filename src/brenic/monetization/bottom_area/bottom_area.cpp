/*
 * Builds the two strips from their templates, shows and hides them, and reports their heights to
 * listeners. The static operations work through one shared state, which holds the current instance
 * and the listeners, so listeners can be added before there is an instance. Activate has to come
 * before SetBannerArea, because a blocker height relative to the strip needs the strip to be sized
 * already.
 */
#include "brenic/monetization/bottom_area/bottom_area.h"

#include "brenic/core/config/resource_data.h"
#include "brenic/core/config/ui_elements.h"
#include "brenic/core/listener_control_extensions.h"
#include "brenic/monetization/bottom_area/strips.h"
#include "engine/core/console.h"
#include "engine/scene/scenes.h"

namespace Kleb::Brenic::Monetization {
namespace {

using Tools::PenaltyManager;

struct AreaState {
    Ref<BottomArea> instance;
    bool isActive = false;
    ListenerPair<float, float> onVisibilityChanged;

    AreaState() {
        // Plain listeners usually belong to objects of the scene, and would otherwise be called
        // after these are gone.
        Scenes::Unloaded() += [this](const SceneInfo&) { onVisibilityChanged.plain.Clear(); };
    }
};

AreaState& State() { return Static<AreaState>(); }

template <class Strip>
Strip* CreateStrip(const std::string& templateName) {
    SceneObject* object = Templates::Instantiate(templateName, UIElements::CanvasTransform());
    // Below the framework's popups, whichever came first.
    object->SetAsFirstSibling();
    auto* strip = object->RequireComponent<Strip>();
    strip->Init();
    return strip;
}

}  // namespace

// Goes back to 0 after Deactivate, which sizes the strip to nothing.
float BottomArea::RelativeSafeHeight() { return State().instance ? State().instance->_safeArea->relativeHeight : 0; }
float BottomArea::RelativeBannerHeight() {
    return State().instance ? State().instance->_bannerArea->relativeHeight : 0;
}

void BottomArea::AddListener(Listener listener) { State().onVisibilityChanged.plain += std::move(listener); }
void BottomArea::RemoveListener(const Listener& listener) { State().onVisibilityChanged.plain -= listener; }
void BottomArea::AddPersistentListener(Listener listener) {
    State().onVisibilityChanged.persistent += std::move(listener);
}
void BottomArea::RemovePersistentListener(const Listener& listener) {
    State().onVisibilityChanged.persistent -= listener;
}

void BottomArea::AddCloseButtonListener(Action listener) {
    State().instance->_bannerArea->AddCloseButtonListener(std::move(listener));
}

void BottomArea::RemoveCloseButtonListener(const Action& listener) {
    State().instance->_bannerArea->RemoveCloseButtonListener(listener);
}

void BottomArea::TriggerVisibilityChanged() {
    Console::Log("TriggerVisibilityChanged");
    SafeInvoke(State().onVisibilityChanged.plain, 0, 0);
}

// The banner's strip is created second and made the first sibling, so it lies below the safe strip
// and its penalty banners. This relies on the order in which the two members are declared.
BottomArea::BottomArea()
    : _safeArea(CreateStrip<SafeArea>(ResourceData::Instance().SafeArea)),
      _bannerArea(CreateStrip<BannerArea>(ResourceData::Instance().BannerArea)) {
    // Has to precede Init, which may ask for the strip's height through the static operation and
    // so through this instance.
    State().instance = this;
    _blockedArea.Init();
}

void BottomArea::Activate(Vec2 bannerSize) {
    // Calls while the area is already active change nothing, so listeners hear only of real
    // changes and the penalty listener is added once.
    if (std::exchange(State().isActive, true)) return;
    _bannerArea->Object()->SetActive(true);
    _safeArea->Object()->SetActive(true);
    _safeArea->SetSize(bannerSize);
    // Applies the present penalty; the listener added below brings only later changes.
    _safeArea->ChangeSkin(PenaltyManager::Status());
    State().onVisibilityChanged.Notify(_safeArea->relativeHeight, _bannerArea->relativeHeight);
    PenaltyManager::AddPersistentListener({_safeArea.Get(), &SafeArea::ChangeSkin});
}

void BottomArea::Deactivate() {
    if (!std::exchange(State().isActive, false)) return;
    // Done before the listeners are notified, so that one which reads RelativeSafeHeight also gets
    // 0.
    _safeArea->SetSize(Vec2(0));
    _safeArea->Object()->SetActive(false);
    _bannerArea->Object()->SetActive(false);
    // Left in place, it would swallow the touches meant for the interface that moves down.
    _blockedArea.SetActive(false);
    State().onVisibilityChanged.Notify(0, 0);
    PenaltyManager::RemovePersistentListener({_safeArea.Get(), &SafeArea::ChangeSkin});
}

void BottomArea::SetBannerArea(bool isActive, float width, float height) {
    _bannerArea->SetSize(width, height);
    _blockedArea.SetActive(isActive);
}

}  // namespace Kleb::Brenic::Monetization
