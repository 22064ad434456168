// ChallengeBoard: the challenge board. Each activation starts an attempt: a grid of the side
// chosen on the challenge's start (4 x 4 or 5 x 5 at random when none was), of consecutive
// numbers from a random base, its tiles mirroring or not as chosen, and a clock that runs until a
// tile ends the attempt with the win or the game-over panel.
#pragma once

#include "platform/Engine.hpp"

#include <string>
#include <vector>

namespace plv {

class ChallengeBoard : public Behaviour {
public:
  ChallengeBoard();

  Ref<Text> clockLabel;      // the running clock
  Ref<Text> finalTimeLabel;  // the final time, on the win panel
  Ref<Text> titleLabel;      // says which number the attempt starts from
  Ref<Text> lostText;        // on the game-over card: what was tapped, what was due
  Prefab tilePrefab;         // one tile
  std::vector<Sprite> faces; // faces[k - 1] shows k; 50 of them
  float elapsed = 0;
  int gridSize = 16;            // tiles on the board: the side squared
  bool mirroring = true;        // the tiles of this attempt mirror themselves
  std::vector<int> offsetsLeft; // offsets not yet given to a tile
  std::string layout;           // the tiles' numbers in the order they were laid out
  float halfHeight = 0, halfWidth = 0;
  float gap = 0.1f;
  Vec2 topLeft{};
  Ref<GameObject> area;
  int base = 0;
  Ref<GameObject> winPanel;
  Ref<GameObject> gameOverPanel;
  Ref<GameObject> newBestSign;    // on the win card, shown only for a new best time
  Ref<Text> bestNote;             // beside it: the old best, or the best that stands
  bool waitingForAttempt = false; // a verified attempt was asked of the server, not yet come
  Ref<GameObject> hintedSign;     // on the win card instead, for an attempt that took a hint
  std::string dailyDay;           // the day whose board this attempt is; empty: not a daily

  Sprite faceOf(int i, const std::vector<Sprite> &pics) const;
  std::string tileName(int a) const;
  int side() const; // the grid's side
  void ShowGameOver();
  void ShowWin();
  void UpdateBoard();
  // A wrong tap: the card that follows says what happened.
  void NoteWrongTap(int tapped, int due);
  // The clock's reading of a time in seconds, minutes and seconds as "00:00".
  static std::string Reading(float seconds);

  void OnEnable() override;
  void Update() override;

private:
  void noteRecords();
  // `side` 4 or 5 sets the grid; 0 draws it.
  void startAttempt(int side);
  // An attempt the server has no part in: the day's board for a daily, else as chosen.
  void startOnDevice();
  void layOutWhenReady();
  void measureBoard();
  void createTiles(int tileCount);
};

} // namespace plv
