// HomeMenu: the home menu, the demonstration board and the globe's orientation.
// Each menu button notes the choice and opens what it names: Play the tour, Settings its
// panel, More the about screen, Share the game's share, LeaderBoard the records screen
// (refreshed), SocialPage the social page.
// The demo board is laid out by the level board's generator from `demoLevel`, at once when
// the scene starts and with a slower wait between two tiles; a finished or lost demo board
// starts again a moment later. Every frame while the globe is shown it eases toward the
// orientation of `facing`.
#pragma once

#include "board/NumberBoard.hpp"

namespace plv {

class OutsideLinks;
class LeadersTabs;
class RecordsBoard;
class ScaledPanel;
class TimeShare;

class HomeMenu : public NumberBoard {
public:
  enum class MenuChoice {
    Welcome = 0,
    Play = 1,
    Settings = 2,
    More = 3,
    Share = 4,
    LeaderBoard = 5,
    SocialPage = 6,
    ShowQuiz = 7,
    GameOver = 8,
    Congratulation = 9,
    ShowLevels = 10
  };
  // The countries the globe can face, in the order of its orientation table.
  enum class GlobeCountry {
    Albania,
    Germany,
    Algeria,
    England,
    SaudiArabia,
    Argentina,
    Australia,
    Bahrain,
    Belgium,
    Brazil,
    Canada,
    Colombia,
    CostaRica,
    Croatia,
    Cuba,
    Denmark,
    Spain,
    France,
    India,
    Iran,
    Italy,
    Japan,
    Kurdistan,
    Lebanon,
    Morocco,
    Mexico,
    Nigeria,
    Pakistan,
    Palestine,
    Panama,
    Philippines,
    Poland,
    Portugal,
    PuertoRico,
    Peru,
    Romania,
    Russia,
    Senegal,
    Serbia,
    SouthKorea,
    Switzerland,
    Sweden,
    Tunisia,
    Turkey,
    UnitedKingdom,
    Ukraine,
    Uruguay,
    UnitedStates
  };
  static constexpr float kTileWait = 0.05f;    // seconds between two demo tiles
  static constexpr float kRestartAfter = 1.5f; // seconds a finished demo board stays
  static constexpr int kCountryCount = 48;
  // The orientation that faces each country, as Euler angles x, y, z in degrees.
  static const Vec3 kCountryAngles[kCountryCount];

  HomeMenu();

  MenuChoice pressed = MenuChoice::Welcome;
  GlobeCountry facing = GlobeCountry::Albania;
  Ref<GameObject> globe; // the globe
  float spinSpeed = 0.1f;
  LevelRecord demoLevel; // the demo board's record

  // What the buttons open, set by the scene.
  Ref<ScaledPanel> settingsPanel, aboutPanel, recordsPanel;
  Ref<RecordsBoard> records;
  Ref<LeadersTabs> leaders; // the records screen's tabs: a board on show is read again
  Ref<TimeShare> share;
  Ref<OutsideLinks> links;

  // Menu buttons.
  void Play();
  void Challenge();
  void Settings();
  void More();
  void Share();
  void LeaderBoard();
  void SocialPage();

  void Start() override;
  void Update() override;

private:
  void followPressed();
  void CheckCountry();
  void BuildMap();
  void restartDemoWhenOver();
  float overFor_ = 0;
};

} // namespace plv
