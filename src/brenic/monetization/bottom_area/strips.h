#pragma once

#include "brenic/monetization/penalty_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

// The two strips of the bottom area. Their objects are anchored along the bottom of the framework's canvas.
namespace Kleb::Brenic::Monetization {

class PenaltySkin;

class BottomStrip : public Component {
public:
    /// A fraction of the screen's height, without the bottom inset.
    float relativeHeight = 0;

protected:
    /// Makes the strip that many pixels high, above the bottom inset.
    void SetPixelHeight(float pixels);
};

/// The room that the interface keeps clear. It carries the offline-penalty banners.
class SafeArea : public BottomStrip {
public:
    explicit SafeArea(PenaltySkin* penaltySkin);

    void Init();
    void SetSize(Vec2 bannerSize);
    void ChangeSkin(Tools::Penalty penalty);

private:
    Ref<PenaltySkin> _penaltySkin;
    bool _softPenaltyActive = false;
    bool _hardPenaltyActive = false;
};

/// The banner's background, with a close button for a game that wants one.
class BannerArea : public BottomStrip {
public:
    BannerArea(Image* background, Button* closeButton) : _bg(background), _closeButton(closeButton) {}

    void Init();
    /// A height of 0 folds it away, and leaves `relativeHeight` as it was.
    void SetSize(float width, float height);
    /// Covers the screen from its bottom to the top of a rectangle in pixels.
    void SetSize(const Rect& rect);

    void AddCloseButtonListener(Action listener);
    void RemoveCloseButtonListener(const Action& listener);

private:
    void OnButtonClick() const;
    void RefreshCloseButton() const { _closeButton->Object()->SetActive(!_closeButtonPress.IsEmpty()); }

    Ref<Image> _bg;
    Ref<Button> _closeButton;
    Event<> _closeButtonPress;
};

}  // namespace Kleb::Brenic::Monetization
