#pragma once

#include <string>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/time/sequence.h"
#include "engine/ui/dropdown.h"
#include "plix/plix.h"

// What the admin's tools have in common.
namespace Plix::AdminTools {

std::string CurrentLevelId();
/// Level ids come from the server, so path separators, quotes and control characters are replaced.
std::string SafeFileName(std::string name);
/// Encodes and writes on a worker.
Future<> SavePng(Bitmap picture, std::string path);

/// Ends when the picture is zoomed out, or when a finger has taken the camera over.
Sequence ZoomOut();
/// Lets the tutorial close its highlight, if one shows.
void CloseHighlight();

/// Replaces the options, and selects the first without telling the listeners.
void Refill(Dropdown* dropdown, std::vector<std::string> options);

}  // namespace Plix::AdminTools
