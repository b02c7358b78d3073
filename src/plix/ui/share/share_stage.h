#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/drawables/sprite_renderer.h"
#include "plix/plix.h"

namespace Plix {

/// When the items of a shared video vanish. Times are seconds.
struct VanishTimeline {
    float fadeTime = 0.4f;
    float delayPerItem = 0.1f;
    float finalWait = 0.1f;
    float fps = 30;

    int AnimatedFrames(int itemCount) const;
    int FinalFrames() const { return RoundToInt(finalWait * fps); }
    /// How far that item has vanished, from 0 to 1.
    float Progress(int item, int frame) const;
};

/// The place off screen where a copy of the won level is photographed, with a watermark.
class ShareStage {
public:
    /// Lies on a canvas, at whose scale the picture just fills the camera's view.
    Ref<SceneObject> ssParent;
    Ref<Camera> ssCamera;
    Sprite watermark;

    /// Replaces what is on the stage with the current level.
    void Prepare();
    void Clear();

    int ItemCount() const { return static_cast<int>(_items.size()); }
    void HideItems() const;
    /// Frees the shadows from their items, so that they fade where they lie instead of shrinking.
    void DetachShadows() const;
    void ShowFrame(const VanishTimeline& timeline, int frame) const;

private:
    struct Item {
        Ref<SceneObject> object;
        Vec2 scale;
        /// Optional.
        Ref<SpriteRenderer> shadow;
        float shadowAlpha;
    };

    void CollectItems(SceneObject* copy);

    /// In the order of finding.
    std::vector<Item> _items;
};

}  // namespace Plix
