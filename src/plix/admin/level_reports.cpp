/*
 * Records the level being played for its designers, as two pictures and as a line of statistics on
 * the targets' sprites. Both jobs read the target list straight from the running GameplayManager,
 * so they do nothing outside play. The second picture needs the targets switched off for a moment,
 * and they are switched back on before the sequence waits for anything.
 */
#include "plix/admin/level_reports.h"

#include <algorithm>
#include <numeric>

#include "engine/core/format.h"
#include "engine/render/camera.h"
#include "engine/storage/files.h"
#include "plix/admin/admin_tools.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/services/strings.h"

namespace Plix {
namespace {

constexpr int kPictureWidth = 1080;
constexpr int kPictureHeight = 2400;

const std::vector<Ref<HiddenItem>>& Targets() {
    return GameplayManager::Instance()->levelAndInfo.levelInfo.hiddenOrderedItemList;
}

Bitmap Capture() { return Camera::Main()->Capture(kPictureWidth, kPictureHeight); }

Bitmap CaptureWithoutTargets() {
    auto shown = Targets();
    // Works on a copy of the list that holds just the items active now. Targets that were already
    // switched off, such as found ones, are therefore not switched on again afterwards.
    std::erase_if(shown, [](const auto& item) { return !item->Object()->IsActiveSelf(); });
    for (const auto& item : shown) item->Object()->SetActive(false);
    Bitmap picture = Capture();
    for (const auto& item : shown) item->Object()->SetActive(true);
    return picture;
}

}  // namespace

Sequence LevelReports::TakeScreenshots() {
    // The wait comes before the check, since the level may end during that frame.
    co_await EndOfFrame();
    if (!GameManager::IsPlaying()) co_return;
    const std::string name =
        AdminTools::SafeFileName(Format("{}{}", UserData::RegularLevel(), AdminTools::CurrentLevelId()));
    const std::string stem = Format("{}level_screenshots/{}", Strings::LocalPaths::adminPath(), name);
    // Both pictures are taken before the first co_await below, so they show the same moment; the
    // two saves are awaited afterwards.
    const Future<> full = AdminTools::SavePng(Capture(), stem + "_full.png");
    const Future<> clear = AdminTools::SavePng(CaptureWithoutTargets(), stem + "_clear.png");
    co_await full;
    co_await clear;
}

void LevelReports::LogSpriteSizes() {
    if (!GameManager::IsPlaying() || Targets().empty()) return;
    std::vector<float> areas;
    for (const auto& item : Targets()) {
        // The size is the sprite's own, so scaling of the item in the level does not count.
        const Vec2 size = item->Renderer()->sprite.Bounds().Size();
        areas.push_back(size.x * size.y);
    }
    // The line gives zero-based positions in the target list, the first one on a tie. Areas 1, 4
    // and 2.5 give an average of 2.5, Min (0): 1 and Max(1): 4. The early return on an empty list
    // keeps the division and the dereferences below valid.
    const auto smallest = std::ranges::min_element(areas);
    const auto largest = std::ranges::max_element(areas);
    const float mean = std::accumulate(areas.begin(), areas.end(), 0.0f) / static_cast<float>(areas.size());
    const std::string line = Format("Level Order: {}, Level ID: {}, Average: {}, Min ({}): {}, Max({}): {}\n",
                                    UserData::RegularLevel(), AdminTools::CurrentLevelId(), mean,
                                    smallest - areas.begin(), *smallest, largest - areas.begin(), *largest);

    const std::string path =
        Format("{}{}/bigsprites.txt", Strings::LocalPaths::adminPath(), DateTime::Now().ToText("dd-MM"));
    // The whole line is compared, so running this again on an unchanged level adds nothing, while
    // any changed number adds a new line.
    if (!Files::Exists(path) || !Contains(Files::ReadText(path), line)) Files::AppendText(path, line);
}

}  // namespace Plix
