#include "app/InputScript.hpp"
#include "platform/Engine.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace plv {

namespace {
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
  if (errno != 0 || !end || *end != '\0' || !std::isfinite(v) || v < 0 || v > 1)
    return false;
  out = static_cast<float>(v);
  return true;
}

std::string trimmed(const std::string &s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos)
    return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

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

std::string InputScript::parse(const std::string &text, Line &out) {
  std::istringstream in(text);
  std::string frame, verb;
  in >> frame >> verb;
  if (!wholeNumber(frame, out.frame) || out.frame < 1)
    return "bad frame '" + frame + "': a whole number from 1";
  if (verb.empty())
    return "an event must follow the frame: tap, press, key or focus";
  std::vector<std::string> rest;
  for (std::string w; in >> w;)
    rest.push_back(w);
  auto arity = [&](size_t n, const char *what) -> std::string {
    if (rest.size() < n)
      return verb + " needs " + what;
    if (rest.size() > n)
      return "more than " + verb + " " + what + " on the line: '" + rest[n] + "'";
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
      return "bad x '" + rest[0] + "': a fraction from 0 to 1";
    if (!fraction(rest[1], out.at.y))
      return "bad y '" + rest[1] + "': a fraction from 0 to 1";
    return {};
  }
  if (verb == "press") {
    out.verb = Verb::Press;
    // A name may hold spaces (the quiz's answers): it is the rest of the line.
    size_t at = text.find("press", text.find(frame) + frame.size()) + 5;
    out.name = trimmed(text.substr(at));
    return out.name.empty() ? "press needs a button name" : "";
  }
  if (verb == "key") {
    out.verb = Verb::Key;
    if (std::string e = arity(1, "escape, back or space"); !e.empty())
      return e;
    if (rest[0] == "escape")
      out.key = InputKey::Escape;
    else if (rest[0] == "back")
      out.key = InputKey::Back;
    else if (rest[0] == "space")
      out.key = InputKey::Space;
    else
      return "unknown key '" + rest[0] + "': use escape, back or space";
    return {};
  }
  if (verb == "focus") {
    out.verb = Verb::Focus;
    if (std::string e = arity(1, "out or in"); !e.empty())
      return e;
    if (rest[0] != "out" && rest[0] != "in")
      return "unknown focus '" + rest[0] + "': use out or in";
    out.focused = rest[0] == "in";
    return {};
  }
  return "unknown event '" + verb + "': use tap, press, key, focus, down, up or move";
}

std::string InputScript::load(const std::string &path) {
  std::ifstream in(path);
  if (!in)
    return path + ": cannot read the input script";
  return read(in, path);
}

std::string InputScript::read(std::istream &in, const std::string &path) {
  path_ = path;
  lines_.clear();
  next_ = 0;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    std::string t = trimmed(text);
    if (t.empty() || t[0] == '#')
      continue;
    Line line;
    line.number = number;
    std::string error = parse(t, line);
    if (error.empty() && !lines_.empty() && line.frame < lines_.back().frame)
      error = "frame " + std::to_string(line.frame) + " comes after frame " +
              std::to_string(lines_.back().frame) + ": frames never go back";
    if (!error.empty())
      return path + ":" + std::to_string(number) + ": " + error;
    lines_.push_back(std::move(line));
  }
  return {};
}

void InputScript::play(long long frame) {
  for (; next_ < lines_.size() && lines_[next_].frame <= frame; ++next_) {
    const Line &l = lines_[next_];
    InputEvent e;
    switch (l.verb) {
    case Verb::Tap:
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
    }
  }
}

// A click where a person would click the button: its centre. Whatever lies on top there
// takes it, as it would take a finger.
void InputScript::pressButton(const Line &l) {
  GameObject *found = nullptr;
  for (auto &o : World::get().objects()) {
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
    std::fprintf(stderr, "plovrantis: %s:%d: nothing named '%s' on screen at frame %lld\n",
                 path_.c_str(), l.number, l.name.c_str(), l.frame);
    return;
  }
  pointer(InputEvent::Kind::Down, centre);
  pointer(InputEvent::Kind::Up, centre);
}

} // namespace plv
