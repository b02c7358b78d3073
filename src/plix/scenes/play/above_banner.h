#pragma once

#include "engine/ui/node.h"
#include "plix/plix.h"

namespace Plix {

/// Holds what lies between the picture and the bottom of the screen. The layout leaves room for a phone's banner; where
/// a tablet's banner or the device's bottom inset takes more, this shrinks towards the picture, which cannot move.
class AboveBanner : public Component {
public:
    /// Makes such a holder, whose children are placed from the bottom of the screen as if it were not there.
    static Node Build(Node canvasContent);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void Fit(float relativeSafeHeight, float = 0);
};

}  // namespace Plix
