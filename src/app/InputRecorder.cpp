/*
 * Turns input events into script lines, holding back one press or move at a time until the next
 * event or the end of the frame shows how to write it. Call open() first, then hear() for the
 * events of a frame followed by endFrame(), and close() last. Without an open file these calls do
 * nothing.
 */
#include "app/InputRecorder.hpp"
#include "platform/Camera.hpp"

#include <cerrno>
#include <cstring>

namespace plv {

namespace {
// Clamps to 0..1, the range InputScript accepts, and trims what carries no value: 0.500000 becomes
// "0.5" and 1.000000 becomes "1".
std::string fraction(float f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6f", f < 0 ? 0.0 : f > 1 ? 1.0 : f);
  std::string s = buf;
  while (s.size() > 1 && s.back() == '0')
    s.pop_back();
  if (s.back() == '.')
    s.pop_back();
  return s;
}

std::string point(Vec2 at) { return fraction(at.x) + " " + fraction(at.y); }
} // namespace

// Covers a run that ended without close(); such a file has no closing comment line.
InputRecorder::~InputRecorder() {
  if (file_)
    std::fclose(file_);
}

std::string InputRecorder::open(const std::string &path, const std::string &header) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_)
    return "cannot write " + path + ": " + std::strerror(errno);
  std::fputs(header.c_str(), file_);
  // Flushed now so that the header survives a crash in the first frame.
  std::fflush(file_);
  return {};
}

void InputRecorder::hear(const InputEvent &heard, long long frame) {
  if (!file_)
    return;
  // Fractions of the screen as it is now: a resize later in the frame does not move them.
  InputEvent e = heard;
  e.at = {Screen::width() > 0 ? e.at.x / static_cast<float>(Screen::width()) : 0,
          Screen::height() > 0 ? e.at.y / static_cast<float>(Screen::height()) : 0};
  // The held event is settled before the new one is looked at, which keeps the lines in the order
  // of arrival.
  if (pending_) {
    const Pending &p = *pending_;
    // Exact comparison is intended: a release even slightly away from its press stays a separate
    // down and up.
    bool tap = p.event.kind == InputEvent::Kind::Down && e.kind == InputEvent::Kind::Up &&
               p.frame == frame && p.event.at.x == e.at.x && p.event.at.y == e.at.y;
    bool nextMove = p.event.kind == InputEvent::Kind::Move && e.kind == InputEvent::Kind::Move &&
                    p.frame == frame;
    if (tap) {
      std::fprintf(file_, "%lld tap %s\n", frame, point(e.at).c_str());
      pending_.reset();
      return;
    }
    // A move followed by another in the same frame is dropped here; anything else held is written
    // first.
    if (!nextMove)
      write(p);
    pending_.reset();
  }
  if (e.kind == InputEvent::Kind::Down || e.kind == InputEvent::Kind::Move)
    pending_ = Pending{e, frame};
  else
    write({e, frame});
}

// The words written here must stay the ones InputScript::parse reads.
void InputRecorder::write(const Pending &p) {
  const InputEvent &e = p.event;
  std::string what;
  switch (e.kind) {
  case InputEvent::Kind::Down:
    what = "down " + point(e.at);
    break;
  case InputEvent::Kind::Up:
    what = "up " + point(e.at);
    break;
  case InputEvent::Kind::Move:
    what = "move " + point(e.at);
    break;
  case InputEvent::Kind::Key:
    what = e.key == InputKey::Space       ? "key space"
           : e.key == InputKey::Back      ? "key back"
           : e.key == InputKey::Backspace ? "key backspace"
           : e.key == InputKey::Enter     ? "key enter"
                                          : "key escape";
    break;
  case InputEvent::Kind::Text:
    what = "text " + e.text;
    break;
  case InputEvent::Kind::Focus:
    what = e.focused ? "focus in" : "focus out";
    break;
  }
  std::fprintf(file_, "%lld %s\n", p.frame, what.c_str());
}

void InputRecorder::flushPending() {
  if (pending_)
    write(*pending_);
  pending_.reset();
}

void InputRecorder::endFrame() {
  if (!file_)
    return;
  // A press still held now can no longer become a tap, so it goes out as "down" and its release
  // follows as "up" in a later frame.
  flushPending();
  std::fflush(file_);
}

void InputRecorder::close(long long lastFrame) {
  if (!file_)
    return;
  flushPending();
  std::fprintf(file_, "# the run ended after frame %lld: replay with --frames %lld\n", lastFrame,
               lastFrame);
  std::fclose(file_);
  // Keeps the destructor from closing the file twice and makes later calls do nothing.
  file_ = nullptr;
}

} // namespace plv
