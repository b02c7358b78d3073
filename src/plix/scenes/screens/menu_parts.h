#pragma once

#include "engine/render/drawables/particle_system.h"
#include "plix/scenes/kit/kit.h"

// What the main menu and the level-end screen have in common.
namespace Plix {

/// From the side of the screen to the middle of a side button.
constexpr float kSideButtonInset = 104;

/// In the lowest quarter of the screen, so that it waits below the edge: it takes taps even before it has entered.
Node BuildPlayButton(Node parent, float y);
// These have their transitions, and are left for the caller to place.
Node BuildSideRegularButton(Node parent);
Node BuildSideExplorerButton(Node parent);

/// A pill with a skull, for the name of a difficulty. Its first child has the label.
Node DressDifficultyTag(Node node, Kit::Tone tone);
/// How many more tiles of that length cover a length on each side of its middle, beyond what the tiles on the middle
/// reach: half a tile for one that stands on it, nothing for two that meet there.
int TilesEachSide(float length, float tile, float reach);
/// Covers the node, at the size that its canvas gives it now, with faint little things to find.
void AddPattern(Node node);
/// One burst of sparkles, each time that the node is shown.
ParticleSystem* AddSparkleBurst(Node node, int count, std::vector<Color> palette);

}  // namespace Plix
