#pragma once

#include <string>

#include "brenic/core/json/brenic_json.h"
#include "engine/core/future.h"
#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"
#include "engine/storage/files.h"
#include "engine/ui/dropdown.h"
#include "plix/plix.h"

/// Small operations that belong to nobody in particular.
namespace Plix::Utility {

// Levels.
bool IsLevelBundleExist(const std::string& levelID);
/// What follows the last slash.
std::string GetLevelIDFromPath(std::string_view path);

// Numbers. Halves go to the even neighbour.
float GetSingleDigitFloat(float value);
int GetNearestTen(int number);
int GetNearestFive(int number);
/// "999", "1.6K", "2.5M", "1.234B".
std::string FormatBigNumbers(int number);
/// A number from `min` up to, but not including, `max` that is not `current`; `current` when there is no choice.
int GetUniqueRandomIndex(int current, int min, int max);

// The scene.
Vec2 GetGlobalScale(const SceneObject* object);
void SetGlobalScale(SceneObject* object, Vec2 scale);
Sprite CreateSpriteWithPivot(Sprite sprite, Vec2 pivot);
std::shared_ptr<Texture> DuplicateTexture(const std::shared_ptr<Texture>& texture);
/// The pixels of a sprite, read back from the graphics device.
Bitmap ReadPixels(const Sprite& sprite);
bool IsPointerOverUI_AnyCanvas();

/// "HardLevel" becomes "Hard Level ".
std::string DivideEnumToString(std::string_view name);

/// Option i is the name of the value i, or empty when there is no such value.
template <NamedEnum E>
void PopulateDropDownWithEnum(Dropdown* dropdown, E /*anyValue*/ = {}) {
    dropdown->options.clear();
    for (std::size_t i = 0; i < EnumValues<E>().size(); ++i) {
        const auto value = static_cast<E>(i);
        dropdown->options.push_back(HasEnumName(value) ? EnumName(value) : "");
    }
    dropdown->SetValue(0, false);
}

/// Malformed input becomes U+FFFD.
std::u16string ToUtf16(std::string_view text);

// Texts in files of UTF-16, low byte first.
Future<std::string> ReadTextAsync(std::string filePath);
Future<> WriteTextAsync(std::string filePath, std::string_view text);

// Records in files of JSON.
template <class T>
void SaveToFile(const T& record, const std::string& filePath, const std::string& folderPath) {
    Files::CreateFolder(folderPath);
    Files::WriteText(filePath, Kleb::Brenic::BrenicJson::Serialize(record) + "\n");
}

template <class T>
T ReadFromPersistentPath(const std::string& filePath, const std::string& folderPath) {
    Files::CreateFolder(folderPath);
    return Kleb::Brenic::BrenicJson::Deserialize<T>(Files::ReadText(filePath)).value();
}

}  // namespace Plix::Utility
