// A driver on the main scene, with short forms for reaching a board.
#pragma once

#include "board/LevelBoard.hpp"
#include "board/PauseBudget.hpp"
#include "levelflow/LevelFlow.hpp"
#include "state/GameState.hpp"
#include "testing/Driver.hpp"

#include "Fixture.hpp"

#include <algorithm>

namespace fixture {

struct LevelsGame : plv::Driver {
  explicit LevelsGame(const std::map<int, Board> &boards = {}, float perTap = 10,
                      float perTapPerExtraTile = 0)
      : Driver(content(boards, perTap, 60, perTapPerExtraTile)) {
    // Not the first board ever: its tip would hold the bars until the first tap.
    prefs().setInt("tip_board", 1);
  }

  plv::LevelFlow *sm() { return find<plv::LevelFlow>(); }
  plv::LevelBoard *gen() { return find<plv::LevelBoard>(); }

  // Scene start, intro, welcome panel, Play, the 4.5 s wait, and every tile laid out.
  void toBoard() {
    load("Levels");
    stepUntil([&] { return shown("StartButton"); });
    tap("StartButton");
    stepUntil([&] { return gen() && gen()->boardStarted(); });
    step(60);
  }
  std::vector<int> tileNumbers() {
    std::vector<int> out;
    for (auto *t : tagged("Player"))
      out.push_back(std::stoi(t->name));
    std::sort(out.begin(), out.end());
    return out;
  }
  // Taps the whole board in order.
  void winBoard() {
    int last = plv::GameState::current().nextNumber + static_cast<int>(tagged("Player").size());
    for (int n = plv::GameState::current().nextNumber; n < last; ++n) {
      tap(std::to_string(n));
      seconds(0.35f); // let the swap finish, as a player's eye would
    }
  }
  std::vector<std::string> states() {
    std::vector<std::string> out;
    for (auto &e : events())
      if (e.rfind("state ", 0) == 0)
        out.push_back(e.substr(6));
    return out;
  }
};

} // namespace fixture
