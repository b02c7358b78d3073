#pragma once

#include "brenic/brenic.h"
#include "engine/ui/image.h"

namespace Kleb::Brenic::Monetization {

/// Switches between the two banners that take the ad's place for a player who stays offline.
class PenaltySkin : public Component {
public:
    PenaltySkin(SceneObject* softBanner, SceneObject* hardBanner) : _softBanner(softBanner), _hardBanner(hardBanner) {}

    void ActivateSoftBanner() { Activate(false); }
    void ActivateHardBanner() { Activate(true); }
    void DeactivateAll() { Object()->SetActive(false); }

private:
    void Activate(bool hard) {
        Object()->SetActive(true);
        _softBanner->SetActive(!hard);
        _hardBanner->SetActive(hard);
    }

    Ref<SceneObject> _softBanner;
    Ref<SceneObject> _hardBanner;
};

/// Shows its pictures in turn, beginning with the first whenever it is enabled.
class NoConnectionHardBanner : public Component {
public:
    NoConnectionHardBanner(Image* bannerImage, std::vector<Sprite> pictures)
        : _bannerImage(bannerImage), _hardBannerImages(std::move(pictures)) {}

protected:
    void OnEnable() override { StartSequence(Animate()); }
    void OnDisable() override { StopAllSequences(); }

private:
    static constexpr float kSecondsPerPicture = 1;

    Sequence Animate() {
        for (std::size_t i = 0;; ++i) {
            _bannerImage->sprite = _hardBannerImages[i % _hardBannerImages.size()];
            co_await WaitForSeconds(kSecondsPerPicture);
        }
    }

    Ref<Image> _bannerImage;
    std::vector<Sprite> _hardBannerImages;
};

}  // namespace Kleb::Brenic::Monetization
