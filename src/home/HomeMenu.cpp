#include "home/HomeMenu.hpp"
#include "board/PauseBudget.hpp"
#include "challenge/TimeShare.hpp"
#include "home/LeadersTabs.hpp"
#include "home/RecordsBoard.hpp"
#include "leaderboard/WorldBoards.hpp"
#include "levelflow/ScaledPanel.hpp"
#include "services/Comfort.hpp"
#include "services/OutsideLinks.hpp"
#include "state/GameState.hpp"

namespace plv {

// One row per value of GlobeCountry, in its order.
static_assert(static_cast<int>(HomeMenu::GlobeCountry::UnitedStates) ==
              HomeMenu::kCountryCount - 1);
const Vec3 HomeMenu::kCountryAngles[kCountryCount] = {
    {0, 88.9f, -49.5f},              // Albania
    {0, 83, -64.9f},                 // Germany
    {0, 73, -31.5f},                 // Algeria
    {-27.5f, 80.4f, -65.4f},         // England
    {11.2f, 115.06f, -21.7f},        // SaudiArabia
    {53.72f, -10.36f, -10.113f},     // Argentina
    {-32.233f, 224.332f, -24.86f},   // Australia
    {16.2f, 121, -21.5f},            // Bahrain
    {-11.886f, 81.664f, -64.319f},   // Belgium
    {25.239f, 5.4f, -1.925f},        // Brazil
    {-56.841f, -52.642f, 48.743f},   // Canada
    {0.463f, -17.641f, -2.673f},     // Colombia
    {-7.849f, -31.821f, -2.584f},    // CostaRica
    {-4.322f, 86.81001f, -57.708f},  // Croatia
    {-21.517f, -24.213f, 2.965f},    // Cuba
    {-9.910001f, 84.773f, -72.061f}, // Denmark
    {-23.916f, 69.773f, -41.862f},   // Spain
    {-21.432f, 79.40601f, -54.763f}, // France
    {22.522f, 157.216f, -2.917f},    // India
    {20.297f, 121.52f, -28.224f},    // Iran
    {0.748f, 82.924f, -53.23f},      // Italy
    {15.873f, 231.62f, 43.1f},       // Japan
    {14.356f, 110.361f, -38.056f},   // Kurdistan
    {8.539001f, 103.032f, -36.378f}, // Lebanon
    {-20.854f, 64.869f, -30.772f},   // Morocco
    {-18.322f, -50.587f, 13.259f},   // Mexico
    {-3.066f, 75.979f, -3.588f},     // Nigeria
    {33.974f, 145.642f, -7.719f},    // Pakistan
    {10.404f, 102.79f, -33.909f},    // Palestine
    {-3.765f, -28.897f, -0.213f},    // Panama
    {11.251f, -153.702f, 3.328f},    // Philippines
    {-15.397f, 89.483f, -67.813f},   // Poland
    {-19.574f, 67.73f, -44.44f},     // Portugal
    {-14.936f, -11.53f, 5.788f},     // PuertoRico
    {17.39f, -22.399f, -7.944f},     // Peru
    {3.636f, 91.31901f, -58.227f},   // Romania
    {49.651f, 102.943f, -76.245f},   // Russia
    {-5.666f, 49.046f, -11.724f},    // Senegal
    {11.612f, 88.35201f, -55.622f},  // Serbia
    {31.494f, 217.517f, 28.881f},    // SouthKorea
    {-11.75f, 82.582f, -59.408f},    // Switzerland
    {3.265f, 86.40301f, -77.953f},   // Sweden
    {-2.087f, 79.15301f, -38.325f},  // Tunisia
    {14.91f, 101.638f, -43.952f},    // Turkey
    {-23.772f, 80.51f, -66.243f},    // UnitedKingdom
    {1.988f, 94.68101f, -62.916f},   // Ukraine
    {57.007f, -2.21f, -5.568f},      // Uruguay
    {-32.813f, -50.823f, 36.005f},   // UnitedStates
};

HomeMenu::HomeMenu() {
  expose("Play", &HomeMenu::Play);
  expose("Challenge", &HomeMenu::Challenge);
  expose("Settings", &HomeMenu::Settings);
  expose("More", &HomeMenu::More);
  expose("Share", &HomeMenu::Share);
  expose("LeaderBoard", &HomeMenu::LeaderBoard);
  expose("SocialPage", &HomeMenu::SocialPage);
}

void HomeMenu::Start() {
  pressed = MenuChoice::Welcome;
  facing = GlobeCountry::Albania;
  BuildMap();
  // Times that found no server go again at each return home too, not only at a challenge.
  WorldBoards::current().sendQueued();
}

void HomeMenu::Update() {
  if (globe && globe->activeInHierarchy())
    CheckCountry();
  restartDemoWhenOver();
}

// A wrong tap (or the last number) ends the demo board; it starts again a moment later
// rather than stand on its red cross for good.
void HomeMenu::restartDemoWhenOver() {
  GameState &game = GameState::current();
  bool over = game.levelLost || game.nextNumber == demoLevel.lastNumber() + 1;
  if (!over) {
    overFor_ = 0;
    return;
  }
  overFor_ += Time::deltaTime();
  if (overFor_ < kRestartAfter)
    return;
  overFor_ = 0;
  for (GameObject *tile : GameObject::FindGameObjectsWithTag("Player"))
    Destroy(tile);
  game.levelLost = false;
  BuildMap();
}

void HomeMenu::CheckCountry() {
  int row = static_cast<int>(facing);
  if (row < 0 || row >= kCountryCount || !globe)
    return;
  Transform &t = globe->transform;
  t.setRotation(Quat::Lerp(t.rotation(), Quat::Euler(kCountryAngles[row]),
                           Comfort::reduceMotion() ? 1.0f : spinSpeed));
}

void HomeMenu::BuildMap() {
  readLevel(demoLevel);
  SetUp(kTileWait);
  GameState::current().nextNumber = demoLevel.firstNumber();
}

void HomeMenu::Play() {
  pressed = MenuChoice::Play;
  followPressed();
}

// The challenge opens on its start, where the player picks the grid.
void HomeMenu::Challenge() {
  GameState::current().challengeStartAsked = true;
  SceneManager::LoadScene("Challenge");
}

void HomeMenu::Settings() {
  pressed = MenuChoice::Settings;
  followPressed();
}

void HomeMenu::More() {
  pressed = MenuChoice::More;
  followPressed();
}

void HomeMenu::Share() {
  pressed = MenuChoice::Share;
  followPressed();
}

void HomeMenu::LeaderBoard() {
  pressed = MenuChoice::LeaderBoard;
  followPressed();
}

void HomeMenu::SocialPage() {
  pressed = MenuChoice::SocialPage;
  followPressed();
}

void HomeMenu::followPressed() {
  switch (pressed) {
  case MenuChoice::Play:
    SceneManager::LoadScene("Levels");
    break;
  case MenuChoice::Settings:
    if (settingsPanel)
      settingsPanel->ShowPanel();
    break;
  case MenuChoice::More:
    if (aboutPanel)
      aboutPanel->ShowPanel();
    break;
  case MenuChoice::Share:
    if (share)
      share->ShareGame();
    break;
  case MenuChoice::LeaderBoard:
    if (records)
      records->Refresh();
    if (leaders)
      leaders->Refresh();
    if (recordsPanel)
      recordsPanel->ShowPanel();
    break;
  case MenuChoice::SocialPage:
    if (links)
      links->FollowUs();
    break;
  default:
    break;
  }
}

} // namespace plv
