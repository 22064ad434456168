// GameState: the state that the behaviours share for the whole process, in one place.
//
// Scenes come and go; this stays. A fresh process, a test or ResetSharedState() starts from
// reset(). Only the level index, the hints and the consent are also kept in the store.
#pragma once

#include <string>

namespace plv {

// The phases of the main scene. The trace prints each by its own word after "state "
// (ToString): "GameOver", "Quizz", "Level", "Default", "hideall", "Country", "Skip", "intro",
// "Map", "none".
enum class LevelPhase {
  GameOver = 0,      // the level is lost: the game-over card follows
  Quiz = 1,          // the board is won: the quiz follows
  LevelComplete = 2, // the quiz is answered: the level-complete card follows
  Board = 3,         // a board starts
  HideAll = 4,       // every panel goes
  Country = 5,       // set by nothing; does nothing
  SkipLevel = 6,     // a rewarded video skips the level
  Intro = 7,         // the intro panel shows
  Map = 8,           // set by nothing; does nothing
  None = 9           // every panel goes
};
const char *ToString(LevelPhase phase);

struct GameState {
  // The main scene -------------------------------------------------------------------------
  int levelIndex = 0;     // the level being played, 0 .. 49
  bool replaying = false; // a country done before is played again; the saved level stays
  LevelPhase phase = LevelPhase::Board; // set, then LevelFlow::SwitchState() acts on it
  bool canPlay = true;                  // tiles take taps (false while paused or asking to quit)
  bool levelLost = false;               // a wrong tap ended the board
  int wrongTileTapped = 0;              // the number of that wrong tap (0: none this board)
  int dueAtWrongTap = 0;                // the number that was due then
  bool perTapBarRanOut = false;         // scoring stops and the third star is lost
  int nextNumber = 0;                   // the number the player must tap next
  // A first-time tip explains the screen: the level's bars and the challenge's clock wait
  // for the player's first tap.
  bool tipExplaining = false;
  // How the last board or quiz was lost, for the game-over card's line.
  enum class Loss { WrongTile, Countdown, QuizAnswer, QuizTime };
  Loss loss = Loss::WrongTile;
  std::string quizAnswer; // the right answer of the quiz just lost, as it was shown
  int score = 0;
  int bestScore = 0;
  double boardStartedAt = 0; // Time::time() as the board started; pauses do not count
  int boardSeconds = 0;      // board start to last tap, whole seconds, once it is done
  bool newBestTime = false;  // the level just done beat the country's best time
  std::string consent = "0"; // "0" personalised adverts allowed, "1" refused

  // The challenge scene --------------------------------------------------------------------
  int challengeNextNumber = 0;           // the number due next on the challenge board
  int challengeWinNumber = 0;            // the number that, once due, wins the attempt
  bool challengeStopped = false;         // the attempt has ended; the clock stands still
  int hintsLeft = 0;                     // 0 .. kMaxHints
  bool toldUnsoundHints = false;         // a stored count out of bounds was logged
  static constexpr int kMaxHints = 9999; // what the hint count's label has room for
  // Adds hints (or takes them, for a negative count), never past 0 or kMaxHints.
  void addHints(int count);
  // The player's choice on the challenge's start: the grid's side, 0 for 4 or 5 at random
  // (the attempts that follow the tour), and whether the tiles mirror themselves.
  int challengeSide = 0;
  bool challengeMirroring = true;
  // The start's Daily: the attempts that follow are on the day's board, the same for all.
  bool challengeDaily = false;
  bool challengeHinted = false;     // a hint was asked for in this attempt
  bool challengeStartAsked = false; // the scene opens on its start, not on an attempt

  // Sound ----------------------------------------------------------------------------------
  bool soundOn = true; // every process starts with sound on

  static GameState &current();
  void reset() { *this = GameState{}; }
};

} // namespace plv
