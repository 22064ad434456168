// InputRecorder: writes the input that came in (--record) as an input script, so the run can
// be replayed with --input. A press and release at one point in one frame is written as a
// tap; of several moves in a row within a frame only the last counts, as it does to the game.
#pragma once

#include "platform/InputFeed.hpp"

#include <cstdio>
#include <optional>
#include <string>

namespace plv {

class InputRecorder {
public:
  InputRecorder() = default;
  ~InputRecorder();
  InputRecorder(const InputRecorder &) = delete;
  InputRecorder &operator=(const InputRecorder &) = delete;

  // Starts the file with `header` (comment lines); empty on success, else a message.
  std::string open(const std::string &path, const std::string &header);
  // An event taken in before the frame `frame` runs.
  void hear(const InputEvent &event, long long frame);
  // Writes what waited for the frame to end and puts it on disk: a crash loses nothing
  // of the frames before.
  void endFrame();
  // Ends the file, saying after which frame the run ended.
  void close(long long lastFrame);

private:
  struct Pending {
    InputEvent event; // its point in fractions of the screen
    long long frame;
  };
  void write(const Pending &p);
  void flushPending();

  std::FILE *file_ = nullptr;
  std::optional<Pending> pending_; // a press that may become a tap, or a move
};

} // namespace plv
