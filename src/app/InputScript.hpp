// InputScript: input read from a file (--input), one event a line, fed to the game at the
// frame it names, by the same way in as a window's input:
//
//   <frame> tap <x> <y>       press and release at x, y (fractions of the game's area from
//                             its top-left corner)
//   <frame> down|up|move <x> <y>   one pointer event (what --record writes for a drag)
//   <frame> press <Name>      a click on the centre of the button named as the trace names it
//   <frame> key escape|back|space|backspace|enter
//   <frame> text <typed>      what a keyboard typed (the rest of the line)
//   <frame> focus out|in
//
// Frames count as the trace counts them (the first is 1) and never go back. Blank lines and
// lines starting with '#' are skipped, and so is a UTF-8 byte-order mark. Only a regular file
// of at most kMaxBytes is read, lines of at most kMaxLineBytes, with at most
// kMaxEventsPerFrame events on one frame. Text from the script that a message repeats is
// escaped (\xNN) unless it is printable UTF-8.
#pragma once

#include "platform/InputFeed.hpp"

#include <istream>
#include <set>
#include <string>
#include <vector>

namespace plv {

class InputScript {
public:
  static constexpr long long kMaxBytes = 16LL << 20;
  static constexpr size_t kMaxLineBytes = 4096;
  static constexpr size_t kMaxEventsPerFrame = 1000;

  // Reads the script; empty on success, else "<file>:<line>: <what is wrong>".
  std::string load(const std::string &path);
  std::string read(std::istream &in, const std::string &path);
  // Feeds the events due at `frame`, the frame about to run.
  void play(long long frame);
  bool empty() const { return lines_.empty(); }

private:
  enum class Verb { Tap, Down, Up, Move, Press, Key, Focus, Text };
  struct Line {
    int number = 0; // in the file
    long long frame = 0;
    Verb verb = Verb::Tap;
    Vec2 at{}; // fractions of the screen
    std::string name;
    InputKey key = InputKey::Escape;
    bool focused = false;
  };
  static std::string parse(const std::string &text, Line &out);
  void pressButton(const Line &line);

  std::string path_;
  std::vector<Line> lines_;
  std::set<std::string> toldMissing_; // names already said to be nowhere
  size_t next_ = 0;
};

} // namespace plv
