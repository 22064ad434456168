// WorldBoards: the game's side of the world boards of verified challenge times.
//
// A verified attempt goes: ask the server for one (it hands out an id, a seed and the grid's
// side), lay out the board from that seed, record the input and the time of every frame,
// and on a win send the recording; the server replays it and answers with the rank or with
// why it refused. Requests run in the background (Http); the board waits for the attempt
// without holding a frame, and plays an unverified attempt when the server does not answer.
// A recording the server could not be reached with waits in the store and goes at the next
// start of a challenge or return home, once.
//
// A daily attempt is asked for the same way and plays the day's board (DailyBoard). When the
// server cannot be reached, the day's board still follows from the date: the game makes the
// attempt's id itself, records it all the same and sends it to the server's offline daily
// route (queued like any other), when it is the device's first daily of that day.
//
// The player is a random id and secret made on the device, with a display name; joining is
// the player's choice ("leaderboard_join": 1 joined, 2 declined, absent not asked yet).
#pragma once

#include "leaderboard/AttemptRecording.hpp"
#include "leaderboard/BoardReading.hpp"
#include "platform/Http.hpp"

#include <functional>

#include <string>
#include <vector>

namespace plv {

// 128 bits from the system's generator as 32 hex digits: never the game's own stream, which a
// replay shares. Safe to call from several threads (the server's).
std::string RandomHex128();

struct WorldBoards {
  enum class Stage {
    Idle,      // no verified attempt under way
    Asking,    // an attempt was asked for
    Ready,     // handed out; the board lays it out next
    Recording, // the attempt is being played
    Unverified // the server did not hand one out: this attempt counts on this device only
  };

  std::string server; // base address, such as http://127.0.0.1:8080; empty: none set
  Stage stage = Stage::Idle;
  AttemptRecording attempt;  // the one handed out, and its recording as it grows
  long long startFrame = 0;  // the frame that laid out the tiles
  long long lastFrame = 0;   // the last frame whose time is in the recording
  bool offlineDaily = false; // the attempt is the day's board, played without the server
  // A replay (the server's): the attempt is given, and a win is noted rather than sent.
  bool replaying = false;
  bool replayWon = false;
  int replaySeconds = 0;
  // How the attempt ended, the same text in every build that plays or replays it: the grid,
  // the tiles as laid out, the frame of the win and the clock's exact value. Logged at a
  // verified win, so that a recording replayed elsewhere can be held against it.
  std::string layout; // the tiles' numbers in the order the board laid them out
  std::string endState;

  // What the win card says about the time sent last; empty until there is something to say.
  std::string verdictKey; // verified, refused, offline, sending, unverified
  int rank = 0;
  std::string refusal;
  bool verdictDaily = false; // the verified time was a daily attempt's
  bool counted = false;      // ... and the player's first of that day, on the day's board

  static WorldBoards &current();
  void reset();

  // A server is set and the player has joined; or a server is set and the question is open.
  bool joined() const;
  bool mustAsk() const;
  void answerJoin(bool yes);
  // The player chose to join (the settings' switch and the question set the same value);
  // whether or not a server is set.
  static bool choseToJoin();

  // Reads a board: "4x4" or "5x5" with "all", "week" or "today"; "daily" (the day's board),
  // with the player's own place once they joined. `done` runs on the main thread; with no
  // server set, at once.
  void readBoard(const std::string &board, const std::string &period,
                 std::function<void(const BoardReading &)> done);
  // The player's own record on the server: a new display name (already checked on the
  // device), and "Delete my times". `done` gets the server's reply (status 0: no answer).
  void rename(const std::string &name, Http::Done done);
  void deleteTimes(Http::Done done);
  // Why a reply refused: the server's {"error"} text, else its status.
  static std::string reasonOf(const HttpReply &reply);

  // `daily`: an attempt on today's board.
  void askForAttempt(bool daily = false);
  // The board laid out the tiles in this frame (`layout`, their numbers): recording starts.
  void startRecording(const std::string &layout);
  // Called once a frame while the attempt runs, and by the win (whose frame the board's
  // own update may not reach).
  void recordFrame();
  // `clock`: the board's own count of the seconds, before the card rounds it.
  void won(int seconds, float clock);
  void lost();
  // Sends the recordings the server could not be reached with before.
  void sendQueued();

  // The device's player: made once, kept in the store.
  static std::string playerId();
  static std::string playerSecret();
  static std::string playerName();

private:
  void send(const std::string &body, bool fromQueue);
  void queue(const std::string &body);
};

} // namespace plv
