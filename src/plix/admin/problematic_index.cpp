/*
 * Lets a tester pick one target and a reason in a row of the report form. The selected number is
 * the link to the level: Item looks it up in realIndexes, and the picture and the report detail
 * follow from it.
 */
#include "plix/admin/problematic_index.h"

#include "engine/core/format.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/services/utility.h"

namespace Plix {

void ProblematicIndex::Init() {
    // IsOther casts the chosen position back to IndexProblems, so the options must stay in the
    // enum's order.
    Utility::PopulateDropDownWithEnum<IndexProblems>(problemDropdown);
    ShowItem();
    problemDropdown->onValueChanged += {this, &ProblematicIndex::OnProblemChanged};
    indexDropdown->onValueChanged += {this, &ProblematicIndex::ShowItem};
}

HiddenItem* ProblematicIndex::Item() const {
    const HOLevelInfo& info = GameplayManager::Instance()->levelAndInfo.levelInfo;
    for (std::size_t k = 0; k < info.realIndexes.size(); ++k) {
        // Compared as text, since the dropdown lists the numbers sorted. With realIndexes 7, 3, 5
        // a choice of "3" is found at k = 1, which is the second item.
        if (ToText(info.realIndexes[k]) == indexDropdown->SelectedText()) return info.hiddenOrderedItemList[k].Get();
    }
    return nullptr;
}

ProblematicIndexDetail ProblematicIndex::Detail() const {
    return {indexDropdown->SelectedText(),
            IsOther() ? otherProblemInputField->Text() : problemDropdown->SelectedText()};
}

void ProblematicIndex::OnProblemChanged(int) {
    otherProblemInputField->interactable = IsOther();
    // Clears words typed for Other, so they do not linger in the closed field.
    if (!IsOther()) otherProblemInputField->SetText("");
}

void ProblematicIndex::ShowItem(int) {
    const HiddenItem* item = Item();
    itemImage->sprite = item ? item->Renderer()->sprite : Sprite();
}

}  // namespace Plix
