#pragma once

#include "engine/core/enum_names.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "plix/admin/level_testing_report.h"
#include "plix/level/model/level.h"

namespace Plix {

// clang-format off
enum class IndexProblems {
    Other, ObjectTooHidden, MultipleSimilarObjectsInImage, ObjectNearHintButton, ObjectTooCloseToEdge,
    ObjectHasColorSimilarity, ObjectCharacteristicNotVisible, ObjectsTooCloseToEachOther, ObjectCausesChurn,
    ColliderProblem, CircleInWrongPlace, CirclesTooCloseTogether, ObjectsTooSmall, SensitiveContentPresent,
    LowImageQuality,
};
ENGINE_ENUM_NAMES(IndexProblems, Other, ObjectTooHidden, MultipleSimilarObjectsInImage, ObjectNearHintButton,
                  ObjectTooCloseToEdge, ObjectHasColorSimilarity, ObjectCharacteristicNotVisible,
                  ObjectsTooCloseToEachOther, ObjectCausesChurn, ColliderProblem, CircleInWrongPlace,
                  CirclesTooCloseTogether, ObjectsTooSmall, SensitiveContentPresent, LowImageQuality)
// clang-format on

/// A row of the level report: one target, by its point index, and what is wrong with it.
class ProblematicIndex : public Component {
public:
    Ref<Dropdown> indexDropdown;
    Ref<Dropdown> problemDropdown;
    /// Only open for the reason Other.
    Ref<InputField> otherProblemInputField;
    Ref<Image> itemImage;

    void Init();
    /// The chosen target of the level being played, or null.
    HiddenItem* Item() const;
    ProblematicIndexDetail Detail() const;

private:
    bool IsOther() const { return static_cast<IndexProblems>(problemDropdown->Value()) == IndexProblems::Other; }
    void OnProblemChanged(int);
    void ShowItem(int = 0);
};

}  // namespace Plix
