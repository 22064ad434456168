// Scenes: registers the game's three scenes by name.
#pragma once

namespace plv {

void RegisterScenes();

// Each scene's assembly, one file per scene.
void BuildLevels();
void BuildPlayField();
void BuildChallenge();

// Objects every scene holds: the camera, and the process-wide managers (a later copy of a
// manager steps aside for the one already kept).
void BuildCommon();

// Puts every class-wide field of the game back to its first value (a new process).
void ResetSharedState();

} // namespace plv
