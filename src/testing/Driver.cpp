#include "testing/Driver.hpp"
#include "app/Runner.hpp"
#include "app/SharedState.hpp"
#include "platform/Pointer.hpp"
#include "platform/SqliteStore.hpp"
#include "scenes/Content.hpp"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace plv {

namespace {
std::string makeTempDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "plovrantis-test-XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data()))
    throw std::runtime_error("cannot make a temporary folder");
  return buf.data();
}

} // namespace

Driver::Driver(std::string contentDir, std::string lang)
    : dataDir_(makeTempDir()), contentDir_(std::move(contentDir)) {
  ResetSharedState();
  prepare(lang);
}

void Driver::prepare(const std::string &lang) {
  Trace::record = true;
  Trace::toStdout = false;
  Debug::toStderr = false;
  Options o;
  o.contentDir = contentDir_;
  o.dataDir = dataDir_;
  o.seeded = true;
  o.seed = 1;
  o.lang = lang;
  std::string error;
  if (!Runner::prepare(o, error))
    throw std::runtime_error("test content: " + error);
}

void Driver::restart(const std::string &lang) {
  ResetSharedState();
  PlayerPrefs::use(nullptr);
  prepare(lang);
}

Driver::~Driver() {
  ResetSharedState();
  PlayerPrefs::use(nullptr);
  Trace::record = false;
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void Driver::reopenStore() {
  PlayerPrefs::use(nullptr);
  PlayerPrefs::use(std::make_unique<SqliteStore>(dataDir_ + "/settings.db"));
}

void Driver::load(const std::string &scene) { World::get().loadSceneNow(scene); }

void Driver::step(int frames, float frameTime) {
  for (int i = 0; i < frames; ++i)
    World::get().frame(frameTime);
}

void Driver::seconds(float s, float frameTime) {
  int frames = static_cast<int>(s / frameTime + 0.5f);
  step(frames, frameTime);
}

Vec2 Driver::screenPointOf(GameObject *o) const {
  if (auto *rt = o->GetComponent<RectTransform>())
    return Canvas::toScreen(rt->worldRect().center());
  Camera *cam = Camera::main();
  return cam ? cam->WorldToScreenPoint(o->transform.position()) : Vec2{};
}

bool Driver::tap(const std::string &name) {
  GameObject *o = object(name);
  if (!o)
    return false;
  Vec2 p = screenPointOf(o);
  Input::press(p);
  Input::release(p);
  step();
  return true;
}

bool Driver::tapAt(Vec3 world) {
  Camera *cam = Camera::main();
  if (!cam)
    return false;
  Vec2 p = cam->WorldToScreenPoint(world);
  Input::press(p);
  Input::release(p);
  step();
  return true;
}

bool Driver::press(const std::string &name) {
  GameObject *o = object(name);
  if (!o)
    return false;
  pressedAt_ = screenPointOf(o);
  Input::press(pressedAt_);
  step();
  return true;
}

void Driver::release() {
  Input::release(pressedAt_);
  step();
}

void Driver::key(KeyCode k) {
  Input::keyDown(k);
  step();
}

GameObject *Driver::anyObject(const std::string &name) const {
  for (auto &o : World::get().objects())
    if (o->name == name && !o->destroyPending())
      return o.get();
  return nullptr;
}

std::string Driver::textOf(const std::string &name) const {
  GameObject *o = anyObject(name);
  Text *t = o ? o->GetComponent<Text>() : nullptr;
  return t ? t->text : "<none>";
}

bool Driver::shown(const std::string &name) const {
  GameObject *o = anyObject(name);
  return o && o->activeInHierarchy();
}

std::vector<std::string> Driver::events() const {
  std::vector<std::string> out;
  for (const std::string &line : Trace::lines()) {
    size_t space = line.find(' ', 6);
    out.push_back(space == std::string::npos ? line : line.substr(space + 1));
  }
  return out;
}

} // namespace plv
