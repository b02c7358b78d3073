#pragma once

#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "plix/ui/base/ui_element.h"

namespace Plix {

class BarItem;
class HiddenItem;

/// The item bar: one slot for each target still to find, and the count of finds. Indexes are target indexes.
class ItemHolder : public UIElement {
public:
    static constexpr int kNoSelection = -1;
    static constexpr float tweenDuration = 0.2f;

    /// Carries the ScrollView.
    Ref<SceneObject> holder;
    /// Carries the grid; its pivot is its top left corner.
    Ref<SceneObject> holderContent;
    Ref<Label> completionRate;
    Ref<Image> completeCheck;
    /// The preview; its second child is the picture.
    Ref<SceneObject> scalePop;
    Ref<SceneObject> background;
    std::string slotTemplate;
    bool isItemPopActive = false;
    int selectedItemIndex = kNoSelection;

    /// The one on the bottom bar.
    static ItemHolder& OnScreen();

    void Init() override;
    void Reset() override {}

    /// Rebuilds the bar over the next few frames, without the targets that the saved level has found.
    void OnLevelInitializeStart(const std::vector<Ref<SceneObject>>& items);
    void OpenBg();
    void CloseBg();

    /// Selecting the selected slot clears the selection.
    void SelectItem(int index);
    void Deselect();
    int GetSelectedItemIndex() const { return selectedItemIndex; }

    SceneObject* GetItem(int index) const;
    /// Whether the whole width of the slot is in view.
    bool IsItemVisible(int index) const;
    /// Scrolls the slot into view, and gives the world point to aim for meanwhile.
    Vec2 ShowItem(int index, Action callback = {});
    /// Closes the slot, once, and slides the others together.
    void RemoveItem(int index, int foundedCount, Action callback = {});
    void SetScrollRectEnabled(bool enabled);

    void ShowItemOriginalScale(SceneObject* slot);
    void HideItemOriginalScale();

private:
    Sequence Fill();
    BarItem* CreateBarItem(const HiddenItem& target);
    float SlotRotation(const HiddenItem& target);
    void OpenItems();
    void UpdateProgress(int count);

    void SlideTogether();
    void CenterItems();
    void UpdateContentSize();
    /// Whether the open slots fit on the screen, and so stand centred rather than scroll.
    bool AreCentred() const;
    std::vector<SceneObject*> OpenSlots() const;
    /// With the fraction of the one that fits in part.
    float SlotsAcrossCanvas() const;
    float WidthOf(int slots) const;
    LayoutGroup& Grid() const { return *holderContent->RequireComponent<LayoutGroup>(); }
    ScrollView& Scroll() const { return *holder->RequireComponent<ScrollView>(); }

    std::vector<Ref<SceneObject>> _targets;
    std::vector<Ref<BarItem>> _barItems;
    SequenceHandle _fill;
    int _closedItemIndex = 0;
    int _shownCount = 0;
    int _rotatedItemCount = 0;
};

}  // namespace Plix
