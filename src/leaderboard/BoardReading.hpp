// BoardReading: a world board as the server sent it (GET /v1/boards/4x4, /v1/boards/daily):
// the top entries, and the player's own rank and neighbours; or why there is none to show.
#pragma once

#include "platform/Http.hpp"

#include <string>
#include <vector>

namespace plv {

struct BoardEntry {
  int rank = 0;
  std::string name;
  std::string time; // as the win card shows it, "00:12"
  bool you = false; // the player's own
};

struct BoardReading {
  enum class Outcome {
    Shown,    // the entries (perhaps none yet) and the player's place
    NoServer, // no server is set
    Offline,  // no answer: offline, refused or timed out
    NoBoard,  // the server has no such board (a daily board before the server knows one)
    Refused   // another refusal, with its reason
  };
  Outcome outcome = Outcome::Offline;
  std::string reason; // Refused: the server's words
  std::string day;    // the daily board's day, "2026-12-25"
  int size = 0;       // the daily board's grid side
  std::vector<BoardEntry> entries;
  int rank = 0; // the player's; 0: no time on this board
  std::string time;
  std::vector<BoardEntry> neighbours; // round the player, the player among them

  static BoardReading fromReply(const HttpReply &reply);
  // The rows to show, at most `rows`: the top while the player is among them (or has no
  // place); else the top, a gap (an entry of rank 0) and the player's neighbours.
  std::vector<BoardEntry> rowsToShow(size_t rows) const;
};

} // namespace plv
