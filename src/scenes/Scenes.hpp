// Scenes: registers the game's three scenes by name.
#pragma once

#include "platform/Sprite.hpp"
#include "platform/World.hpp"

#include <vector>

namespace plv {

void RegisterScenes();

// Each scene's assembly, one file per scene.
void BuildLevels();
void BuildPlayField();
void BuildChallenge();

// Objects every scene holds: the camera, and the process-wide managers (a later copy of a
// manager steps aside for the one already kept).
void BuildCommon();

// The number tile that the level board and the home scene's demo board both clone, and its
// numbered faces: entry n - 1 is the face of number n.
Prefab NumberTilePrefab();
std::vector<Sprite> TileFacePictures(int count);

// The tap effect cloned where a tile is tapped right.
Prefab TapEffect();

// The settings panel's controls, from `top` down: the mute toggle, "Rate us", "Follow us",
// the language.
void SettingsControls(GameObject *card, float top);

// Puts every class-wide field of the game back to its first value (a new process).
void ResetSharedState();

} // namespace plv
