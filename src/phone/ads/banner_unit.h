#pragma once

#include "engine/scene/scene_object.h"
#include "phone/ads/ad_market.h"

namespace Phone {

/// One banner unit of the simulated mediation. Its options outlast the banner.
class BannerUnit : public Tracked {
public:
    std::string placement;
    bool isAdaptive = true;
    bool refreshesItself = true;
    int refreshSeconds = 30;
    /// In density-independent units, like the position.
    std::optional<float> width;

    explicit BannerUnit(std::string id) : _id(std::move(id)) {}

    /// Without a position the banner lies at the bottom of the safe area.
    void Create(std::optional<Vec2> topLeft);
    void Destroy();
    void Load() { StartSequence(this, Fetch()); }
    void SetShown(bool shown);

private:
    Sequence Fetch();
    Sequence Refresh();
    Rect Place() const;
    void Redraw();

    std::string _id;
    std::optional<Vec2> _topLeft;
    std::optional<SampleFill> _fill;
    bool _isShown = false;
    bool _isPaid = false;
    Ref<SceneObject> _view;
};

}  // namespace Phone
