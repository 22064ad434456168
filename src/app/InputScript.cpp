/*
 * Reads a text script of frame-stamped input and feeds it to the game as if it came from a window.
 * load() checks the file and hands it to read(), which limits its size, passes the lines to
 * parse() and stores the results in lines_. play() then walks that list once through next_, so
 * frames must not go back. Errors travel as strings, empty meaning success; parse() leaves out the
 * position and read() puts it in front.
 */
#include "app/InputScript.hpp"
#include "platform/Engine.hpp"
#include "platform/TextLimits.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace plv {

namespace {
// The sign is refused by hand because strtoll would take it. errno catches numbers too large for
// long long, and the end check catches tails such as "12x".
bool wholeNumber(const std::string &s, long long &out) {
  if (s.empty() || s[0] == '-' || s[0] == '+')
    return false;
  errno = 0;
  char *end = nullptr;
  out = std::strtoll(s.c_str(), &end, 10);
  return errno == 0 && end && *end == '\0';
}

bool fraction(const std::string &s, float &out) {
  if (s.empty())
    return false;
  errno = 0;
  char *end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // strtod also reads "nan" and "inf", and a NaN would pass both range comparisons, hence the
  // isfinite test.
  if (errno != 0 || !end || *end != '\0' || !std::isfinite(v) || v < 0 || v > 1)
    return false;
  out = static_cast<float>(v);
  return true;
}

// The carriage return is among the trimmed characters so that files with Windows line ends read
// the same.
std::string trimmed(const std::string &s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos)
    return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// The script's own words as a message may repeat them: printable UTF-8 as it is, anything
// else byte by byte as \xNN, so a script never writes raw bytes to the terminal.
std::string shown(const std::string &s) {
  std::string cut = s.substr(0, 200);
  if (TextLimits::problem(cut, cut.size()).empty())
    return cut;
  return TextLimits::escaped(cut);
}

// Uses the screen size at the moment of playing, so one script fits several window sizes: x 0.5 is
// 202.5 on a screen 405 wide and 540 on one 1080 wide.
Vec2 toScreen(Vec2 f) {
  return {f.x * static_cast<float>(Screen::width()), f.y * static_cast<float>(Screen::height())};
}

void pointer(InputEvent::Kind kind, Vec2 at) {
  InputEvent e;
  e.kind = kind;
  e.at = at;
  InputFeed::feed(e);
}
} // namespace

// Expects a line already trimmed, neither blank nor a comment. On an error, out may be partly
// filled and must not be used.
std::string InputScript::parse(const std::string &text, Line &out) {
  std::istringstream in(text);
  std::string frame, verb;
  in >> frame >> verb;
  if (!wholeNumber(frame, out.frame) || out.frame < 1)
    return "bad frame '" + shown(frame) + "': a whole number from 1";
  if (verb.empty())
    return "an event must follow the frame: tap, press, key or focus";
  std::vector<std::string> rest;
  for (std::string w; in >> w;)
    rest.push_back(w);
  // Checks the number of words after the verb before they are indexed: "tap 0.5" gives "tap needs
  // x y", and a third number is quoted back as the surplus.
  auto arity = [&](size_t n, const char *what) -> std::string {
    if (rest.size() < n)
      return shown(verb) + " needs " + what;
    if (rest.size() > n)
      return "more than " + shown(verb) + " " + what + " on the line: '" + shown(rest[n]) + "'";
    return {};
  };
  static const std::pair<const char *, Verb> pointers[] = {
      {"tap", Verb::Tap}, {"down", Verb::Down}, {"up", Verb::Up}, {"move", Verb::Move}};
  for (auto &[word, v] : pointers) {
    if (verb != word)
      continue;
    out.verb = v;
    if (std::string e = arity(2, "x y"); !e.empty())
      return e;
    if (!fraction(rest[0], out.at.x))
      return "bad x '" + shown(rest[0]) + "': a fraction from 0 to 1";
    if (!fraction(rest[1], out.at.y))
      return "bad y '" + shown(rest[1]) + "': a fraction from 0 to 1";
    return {};
  }
  if (verb == "press") {
    out.verb = Verb::Press;
    // A name may hold spaces (the quiz's answers): it is the rest of the line.
    size_t at = text.find("press", text.find(frame) + frame.size()) + 5;
    // The search starts after the frame number and skips the five letters of the verb: in "12
    // press New York" the verb is at 3, the rest starts at 8 and the name is "New York".
    out.name = trimmed(text.substr(at));
    return out.name.empty() ? "press needs a button name" : "";
  }
  if (verb == "key") {
    out.verb = Verb::Key;
    if (std::string e = arity(1, "escape, back, space, backspace or enter"); !e.empty())
      return e;
    if (rest[0] == "escape")
      out.key = InputKey::Escape;
    else if (rest[0] == "back")
      out.key = InputKey::Back;
    else if (rest[0] == "space")
      out.key = InputKey::Space;
    else if (rest[0] == "backspace")
      out.key = InputKey::Backspace;
    else if (rest[0] == "enter")
      out.key = InputKey::Enter;
    else
      return "unknown key '" + shown(rest[0]) + "': use escape, back, space, backspace or enter";
    return {};
  }
  if (verb == "text") {
    out.verb = Verb::Text;
    // What was typed, spaces and all: the rest of the line after one space.
    size_t at = text.find("text", text.find(frame) + frame.size()) + 4;
    // Skips just the one separating space, so a second space after the verb belongs to the typed
    // text.
    out.name = at < text.size() ? text.substr(at + 1) : std::string();
    return out.name.empty() ? "text needs what was typed" : "";
  }
  if (verb == "focus") {
    out.verb = Verb::Focus;
    if (std::string e = arity(1, "out or in"); !e.empty())
      return e;
    if (rest[0] != "out" && rest[0] != "in")
      return "unknown focus '" + shown(rest[0]) + "': use out or in";
    out.focused = rest[0] == "in";
    return {};
  }
  return "unknown event '" + shown(verb) + "': use tap, press, key, text, focus, down, up or move";
}

std::string InputScript::load(const std::string &path) {
  // A device or a pipe could feed the game for ever, and a folder reads as nothing.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    return path + ": cannot read the input script";
  if (S_ISDIR(st.st_mode))
    return path + ": is a folder, not an input script";
  if (!S_ISREG(st.st_mode))
    return path + ": is not a regular file; an input script must be one";
  // Refuses a large file before reading it; read() counts again, because the file may grow
  // meanwhile and a stream can also come from elsewhere, as in ReplayAttempt.
  if (st.st_size > kMaxBytes)
    return path + ": is " + std::to_string(st.st_size) + " bytes; an input script holds at most " +
           std::to_string(kMaxBytes);
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return path + ": cannot read the input script";
  return read(in, path);
}

// Clears the former script first, so one object can be used again. Reading stops at the first bad
// line, with the lines before it still in lines_, so a script that returned an error should not be
// played.
std::string InputScript::read(std::istream &in, const std::string &path) {
  path_ = path;
  lines_.clear();
  toldMissing_.clear();
  next_ = 0;
  std::string text;
  long long bytes = 0;
  size_t onFrame = 0;
  for (int number = 1;; ++number) {
    // Read a line without letting it grow past the limit.
    text.clear();
    bool ended = false, tooLong = false;
    for (int c; (c = in.get()) != EOF;) {
      ++bytes;
      if (c == '\n') {
        ended = true;
        break;
      }
      // Tested before the byte is added, so a line of exactly kMaxLineBytes passes and the next
      // byte is what fails it.
      if (text.size() >= kMaxLineBytes) {
        tooLong = true;
        break;
      }
      text.push_back(static_cast<char>(c));
    }
    std::string where = path + ":" + std::to_string(number) + ": ";
    if (tooLong)
      return where + "longer than " + std::to_string(kMaxLineBytes) + " bytes";
    if (bytes > kMaxBytes)
      return path + ": more than " + std::to_string(kMaxBytes) + " bytes";
    // The end of the stream ends the loop only when nothing was read; a last line without a
    // newline is still parsed, and an empty line in the middle has ended set.
    if (!ended && text.empty())
      break;
    // Strips a UTF-8 byte order mark, which would otherwise stick to the first frame number and
    // make it unreadable.
    if (number == 1 && text.rfind("\xEF\xBB\xBF", 0) == 0)
      text.erase(0, 3);
    std::string t = trimmed(text);
    if (t.empty() || t[0] == '#')
      continue;
    Line line;
    line.number = number;
    std::string error = parse(t, line);
    // play() never looks back, so a smaller frame would be fed late. Equal frames are fine and
    // keep the order of the file.
    if (error.empty() && !lines_.empty() && line.frame < lines_.back().frame)
      error = "frame " + std::to_string(line.frame) + " comes after frame " +
              std::to_string(lines_.back().frame) + ": frames never go back";
    // Counts the run of events sharing a frame: frames 4, 4, 5 give 1, 2, 1.
    onFrame = !lines_.empty() && line.frame == lines_.back().frame ? onFrame + 1 : 1;
    if (error.empty() && onFrame > kMaxEventsPerFrame)
      error = "more than " + std::to_string(kMaxEventsPerFrame) + " events at frame " +
              std::to_string(line.frame);
    if (!error.empty())
      return where + error;
    lines_.push_back(std::move(line));
  }
  return {};
}

// Call before the frame runs, with rising numbers. Events of frames that were passed over are fed
// at the next call rather than lost, and a second call with the same number feeds nothing.
void InputScript::play(long long frame) {
  for (; next_ < lines_.size() && lines_[next_].frame <= frame; ++next_) {
    const Line &l = lines_[next_];
    InputEvent e;
    switch (l.verb) {
    case Verb::Tap:
      // Both halves are fed before the frame runs, matching the single line InputRecorder writes
      // for a press and release at one point.
      pointer(InputEvent::Kind::Down, toScreen(l.at));
      pointer(InputEvent::Kind::Up, toScreen(l.at));
      break;
    case Verb::Down:
      pointer(InputEvent::Kind::Down, toScreen(l.at));
      break;
    case Verb::Up:
      pointer(InputEvent::Kind::Up, toScreen(l.at));
      break;
    case Verb::Move:
      pointer(InputEvent::Kind::Move, toScreen(l.at));
      break;
    case Verb::Press:
      pressButton(l);
      break;
    case Verb::Key:
      e.kind = InputEvent::Kind::Key;
      e.key = l.key;
      InputFeed::feed(e);
      break;
    case Verb::Focus:
      e.kind = InputEvent::Kind::Focus;
      e.focused = l.focused;
      InputFeed::feed(e);
      break;
    case Verb::Text:
      e.kind = InputEvent::Kind::Text;
      e.text = l.name;
      InputFeed::feed(e);
      break;
    }
  }
}

// A click where a person would click the button: its centre. Whatever lies on top there
// takes it, as it would take a finger.
void InputScript::pressButton(const Line &l) {
  GameObject *found = nullptr;
  for (auto &o : World::get().objects()) {
    // Hidden objects and those about to be destroyed are not on screen for a player, so they are
    // passed over.
    if (o->name != l.name || o->destroyPending() || !o->activeInHierarchy())
      continue;
    auto *b = o->GetComponent<Button>();
    auto *rt = o->GetComponent<RectTransform>();
    if (!b || !rt)
      continue;
    Vec2 centre = Canvas::toScreen(rt->worldRect().center());
    if (!found || ButtonAt(centre) == b)
      found = o.get();
    if (ButtonAt(centre) == b)
      break;
  }
  Vec2 centre;
  if (found) {
    centre = Canvas::toScreen(found->GetComponent<RectTransform>()->worldRect().center());
  } else if (GameObject *o = GameObject::Find(l.name); o && Camera::main()) {
    // Not a button: a tile or anything else in the world, touched where it is drawn.
    centre = Camera::main()->WorldToScreenPoint(o->transform.position());
  } else {
    // Said once a name: a script that presses it a million times gets one line.
    if (toldMissing_.insert(l.name).second)
      std::fprintf(stderr,
                   "plovrantis: %s:%d: nothing named '%s' on screen at frame %lld (said once "
                   "for this name)\n",
                   path_.c_str(), l.number, shown(l.name).c_str(), l.frame);
    // A missing name does not stop the run: nothing is fed, and play() moves on to the next line.
    return;
  }
  // The centre is already in screen coordinates, so it does not go through toScreen().
  pointer(InputEvent::Kind::Down, centre);
  pointer(InputEvent::Kind::Up, centre);
}

} // namespace plv
