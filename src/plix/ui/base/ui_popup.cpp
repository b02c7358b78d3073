/*
 * Animates a popup's content between a slightly shrunken, faded look and its full look, and keeps
 * the links between stacked popups. Opening resets the widgets, starts the tweens and stores the
 * caller's callback until they end. Closing may interrupt that, so it settles the stored callback
 * first and then runs its own animation. The child and parent links are changed separately and
 * start no animation.
 */
#include "plix/ui/base/ui_popup.h"

#include "engine/core/format.h"
#include "engine/tween/tweens.h"
#include "plix/services/log/logger.h"

namespace Plix {
namespace {

// The look from which a popup opens, and to which it closes.
constexpr float kClosedAlpha = 0.8f;
constexpr float kClosedScale = 0.95f;
constexpr float kFadeTime = 0.2f;
constexpr float kGrowTime = 0.4f;
constexpr float kShrinkTime = 0.2f;

struct Flags {
    bool isOpening = false;
    bool isClosing = false;
};

}  // namespace

bool& UIPopup::IsPopupOpening() { return Static<Flags>().isOpening; }
bool& UIPopup::IsPopupClosing() { return Static<Flags>().isClosing; }

void UIPopup::Init() {
    EarlyInit();
    InitWidgets();
}

void UIPopup::SetPopupIdentity(PopupName name, CanvasName background) {
    popupName = name;
    backgroundCanvasName = background;
}

void UIPopup::Open(Action callback) {
    OnOpenStart();
    content->SetActive(true);
    // Widgets are brought up to date after the content becomes active and before the first tween
    // starts.
    for (const auto& button : _uiButtons) button->Reset();
    for (const auto& element : _uiElements) element->Reset();

    auto* group = content->RequireComponent<CanvasGroup>();
    group->alpha = kClosedAlpha;
    content->SetScale(kClosedScale);
    _onOpened = std::move(callback);
    // Fade and growth start together, and the fade is done at 0.2 s while the growth runs to 0.4
    // s. OutBack carries the scale a little past 1 before it settles.
    _opening = TweenChain(this)
                   .Append(Tweens::Fade(group, 1, kFadeTime).SetEase(Ease::Linear))
                   .Join(Tweens::Scale(content, 1, kGrowTime).SetEase(Ease::OutBack))
                   .OnComplete({this, &UIPopup::FinishOpening});
}

void UIPopup::FinishOpening() {
    // The member is emptied before the callback runs, so a Close that follows cannot answer the
    // same caller twice.
    const Action callback = std::exchange(_onOpened, {});
    SetShining(true);
    OnOpenComplete();
    Logger::Log(LogTopic::UI, Format("Popup opened: {}", popupName));
    callback();
}

void UIPopup::Close(Action callback) {
    // An opening that is cut short still answers whoever waits for it.
    _opening.Kill();
    std::exchange(_onOpened, {})();
    OnCloseStart();
    // Content that is already inactive has nothing to animate, so the caller is answered within
    // this call.
    if (!content->IsActiveSelf()) return FinishClosing(callback);
    Tweens::Fade(content->RequireComponent<CanvasGroup>(), kClosedAlpha, kFadeTime).SetEase(Ease::Linear);
    Tweens::Scale(content, kClosedScale, kShrinkTime).SetEase(Ease::InBack).OnComplete([this, callback] {
        FinishClosing(callback);
    });
}

void UIPopup::FinishClosing(const Action& callback) {
    SetShining(false);
    content->SetActive(false);
    OnCloseComplete();
    Logger::Log(LogTopic::UI, Format("Popup closed: {}", popupName));
    callback();
}

void UIPopup::AddChildPopup(UIPopup* childPopup) {
    childPopups.emplace_back(childPopup);
    childPopup->SetParentPopup(this);
}

// Works from the far end of the chain inward. If A holds B and B holds C, calling this on A first
// unlinks C from B and then B from A. Without children it does nothing.
void UIPopup::RemoveLastChildPopup() {
    if (childPopups.empty()) return;
    childPopups.back()->RemoveAllChildPopups();
    childPopups.back()->RemoveParentPopup();
    childPopups.pop_back();
}

void UIPopup::RemoveAllChildPopups() {
    while (HasAChildPopup()) RemoveLastChildPopup();
}

}  // namespace Plix
