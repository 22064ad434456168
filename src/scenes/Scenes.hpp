// Scenes: registers the game's three scenes by name.
#pragma once

#include "platform/Sprite.hpp"
#include "platform/World.hpp"
#include "scenes/SceneKit.hpp"

#include <vector>

namespace plv {

void RegisterScenes();

// Each scene's assembly, one file per scene: the tour (scene "Levels"), the home (scene
// "PlayField") and the challenge (scene "Challenge").
void BuildTour();
void BuildHome();
void BuildChallenge();

// The home scene's records screen (RecordsPanel), its countries' page (CountryRecordsPanel)
// and the about screen (AboutPanel), hidden.
void BuildRecordsScreen();
void BuildCountryRecordsScreen();
void BuildAboutScreen();

// Objects every scene holds: the camera, and the process-wide managers (a later copy of a
// manager steps aside for the one already kept).
void BuildCommon();

// The number tile that the level board and the home scene's demo board both clone, and its
// numbered faces: entry n - 1 is the face of number n.
Prefab NumberTilePrefab();
std::vector<Sprite> TileFacePictures(int count);

// The tap effect cloned where a tile is tapped right.
Prefab TapEffect();

// The settings panel's controls, from `top` down: the mute toggle, "Rate us" beside "Follow
// us", the world boards' switch, the personalised-ads switch, the language, and the reduce-motion
// and vibration switches.
void SettingsControls(GameObject *card, float top);

// A card over a dimmed screen, hidden until shown, with its title and the pop it comes in
// with; the card itself is the child "Card".
Node DimmedCard(GameObject *parent, const char *name, const Message &title, float height);

// The card that shows the platform's short notices (where a shared picture went, a link that
// could not be opened), over the game near the bottom.
void BuildNoticeCard();

// The "leave the game?" card that the back key brings up, on a canvas above everything else
// of the game (announcements, the transition veil, notices, the consent panel), with its
// QuitPrompt. Only the adverts, which stand for the phone's own screens, go over it.
void BuildQuitPrompt();

// On a device held sideways, a card over the whole game (the adverts too) asking to turn it
// upright, with its SidewaysCard; the game waits under it.
void BuildSidewaysCard();

} // namespace plv
