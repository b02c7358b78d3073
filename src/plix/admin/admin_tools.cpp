/*
 * Reads and changes the game through its singletons, or works on what the caller passes in, and
 * keeps no state between calls. Encoding and writing a picture moves to a worker, while the zoom
 * is a sequence that waits across frames.
 */
#include "plix/admin/admin_tools.h"

#include <algorithm>

#include "engine/core/workers.h"
#include "engine/storage/files.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/gameplay/touch/zoom_handler.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/ui/tutorial/tutorial_manager.h"

namespace Plix {

std::string AdminTools::CurrentLevelId() {
    const auto list = LevelListMechanism::Instance();
    return list->GetLevelID(GameManager::Instance()->GetGameMode(), list->GetListMode());
}

std::string AdminTools::SafeFileName(std::string name) {
    // Taking the letter as unsigned keeps the bytes of non-ASCII UTF-8 characters from comparing
    // as negative and counting as control characters. Each unsafe byte becomes one underscore, so
    // a/b'c turns into a_b_c.
    const auto isUnsafe = [](unsigned char letter) {
        return letter < ' ' || letter == 0x7F ||
               std::string_view("/\\\"'").find(char(letter)) != std::string_view::npos;
    };
    std::ranges::replace_if(name, isUnsafe, '_');
    return name;
}

Future<> AdminTools::SavePng(Bitmap picture, std::string path) {
    // The lambda is mutable because encoding consumes the picture that it owns.
    return RunOnWorker([picture = std::move(picture), path = std::move(path)]() mutable {
        Files::WriteBytes(path, std::move(picture).EncodePng());
    });
}

Sequence AdminTools::ZoomOut() {
    const auto gameplay = GameplayManager::Instance();
    // Shared with the callback, which may still be held after this sequence has ended.
    const auto hasArrived = std::make_shared<bool>(false);
    gameplay->SmoothZoomOut([hasArrived] { *hasArrived = true; });
    // An interrupted glide never calls back.
    co_await WaitUntil([&] { return *hasArrived || !gameplay->GetZoomHandler()->isSmoothZooming; });
}

void AdminTools::CloseHighlight() {
    const auto tutorial = TutorialManager::Instance();
    if (tutorial->isTutorialActive) tutorial->canCloseTutorial = true;
}

void AdminTools::Refill(Dropdown* dropdown, std::vector<std::string> options) {
    dropdown->options = std::move(options);
    dropdown->SetValue(0, false);
}

}  // namespace Plix
