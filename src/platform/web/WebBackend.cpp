#include "platform/web/WebBackend.hpp"
#include "platform/Audio.hpp"
#include "platform/Camera.hpp"
#include "platform/Fingers.hpp"
#include "platform/Input.hpp"
#include "platform/InputFeed.hpp"
#include "platform/World.hpp"
#include "platform/draw/DrawRecorder.hpp"
#include "platform/draw/SceneDrawer.hpp"
#include "platform/web/CanvasExecutor.hpp"
#include "platform/web/WebAudio.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

namespace plv {

namespace {

EM_JS(int, plv_canvas_width, (), { return Plv.canvas.width; });
EM_JS(int, plv_canvas_height, (), { return Plv.canvas.height; });
// Canvas pixels per CSS pixel of the page (the device pixel ratio, as laid out).
EM_JS(double, plv_pixel_ratio, (), { return Plv.pixelRatio(); });
EM_JS(int, plv_canvas_left, (), { return Plv.canvasLeft(); });
EM_JS(int, plv_canvas_top, (), { return Plv.canvasTop(); });
EM_JS(int, plv_sideways, (), { return Plv.sideways(); });
EM_JS(int, plv_canvas_lost, (), { return Plv.takeLost() ? 1 : 0; });
EM_JS(int, plv_layouts, (), { return Plv.layouts(); });
EM_JS(int, plv_write_png, (const char *path), { return Plv.writePng(UTF8ToString(path)); });

constexpr const char *kCanvas = "#game";

class WebBackend : public Backend {
public:
  bool open(const BackendOptions &options, std::string &error) override;
  bool pump() override;
  void draw() override;
  void present(int) override {}
  bool writePng(const std::string &path, std::string &error) override;

private:
  static EM_BOOL onTouch(int type, const EmscriptenTouchEvent *e, void *self);
  static EM_BOOL onMouse(int type, const EmscriptenMouseEvent *e, void *self);
  static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent *e, void *self);
  void fit();
  Vec2 at(long x, long y) const;

  // The page's layouts seen: a frame reads the layout again only after a new one.
  int layouts_ = -1;
  CanvasExecutor executor_;
  // The canvas keeps its pixels: frames repaint only what changed, still ones nothing.
  DrawRecorder recorder_{executor_};
  std::unique_ptr<SceneDrawer> drawer_;
  Fingers fingers_;
  double ratio_ = 1;
};

bool WebBackend::open(const BackendOptions &o, std::string &) {
  drawer_ = std::make_unique<SceneDrawer>(recorder_, o.contentDir);
  if (o.paintWithinBudget)
    drawer_->setPaintBudget(SceneDrawer::kWatchedPaintMs);
  fit();
  // True from every handler: the browser then makes up no mouse event from a touch, and
  // neither scrolls nor zooms.
  emscripten_set_touchstart_callback(kCanvas, this, true, onTouch);
  emscripten_set_touchmove_callback(kCanvas, this, true, onTouch);
  emscripten_set_touchend_callback(kCanvas, this, true, onTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, true, onTouch);
  emscripten_set_mousedown_callback(kCanvas, this, true, onMouse);
  emscripten_set_mouseup_callback(kCanvas, this, true, onMouse);
  emscripten_set_mousemove_callback(kCanvas, this, true, onMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
  Audio::setDevice(std::make_unique<WebAudio>());
  return true;
}

void WebBackend::fit() {
  int w = plv_canvas_width(), h = plv_canvas_height();
  ratio_ = plv_pixel_ratio();
  if (w > 0 && h > 0 && (w != Screen::width() || h != Screen::height()))
    Screen::setSize(w, h);
  Screen::setOrigin(plv_canvas_left(), plv_canvas_top());
  Screen::sideways = plv_sideways() != 0;
  // A canvas given a new size starts blank, as does one whose pixels the browser dropped.
  if (w > 0 && h > 0) {
    recorder_.setTarget(w, h);
    executor_.setTarget(w, h);
  }
  if (plv_canvas_lost())
    recorder_.redraw();
}

Vec2 WebBackend::at(long x, long y) const {
  return {static_cast<float>(x * ratio_), static_cast<float>(y * ratio_)};
}

EM_BOOL WebBackend::onTouch(int type, const EmscriptenTouchEvent *e, void *self) {
  auto *b = static_cast<WebBackend *>(self);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint &t = e->touches[i];
    if (!t.isChanged)
      continue;
    Vec2 p = b->at(t.targetX, t.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
      b->fingers_.down(t.identifier, p);
    else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
      b->fingers_.move(t.identifier, p);
    else
      b->fingers_.up(t.identifier, p);
  }
  return true;
}

EM_BOOL WebBackend::onMouse(int type, const EmscriptenMouseEvent *e, void *self) {
  auto *b = static_cast<WebBackend *>(self);
  Vec2 p = b->at(e->targetX, e->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    InputFeed::feed({InputEvent::Kind::Move, p});
    return false;
  }
  if (e->button != 0)
    return false;
  InputFeed::feed(
      {type == EMSCRIPTEN_EVENT_MOUSEDOWN ? InputEvent::Kind::Down : InputEvent::Kind::Up, p});
  return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL WebBackend::onKey(int, const EmscriptenKeyboardEvent *e, void *) {
  if (e->repeat)
    return false;
  if (std::strcmp(e->key, "Escape") == 0) {
    InputFeed::feed({InputEvent::Kind::Key, {}, InputKey::Escape});
    return true;
  }
  if (std::strcmp(e->key, " ") == 0) {
    InputFeed::feed({InputEvent::Kind::Key, {}, InputKey::Space});
    return true;
  }
  return false;
}

bool WebBackend::pump() {
  // Each call into the page costs; the layout changes seldom.
  if (int layouts = plv_layouts(); layouts != layouts_) {
    layouts_ = layouts;
    fit();
  }
  return true;
}

void WebBackend::draw() {
  if (!drawer_)
    return;
  drawer_->draw();
  recorder_.finish();
  executor_.flush();
}

bool WebBackend::writePng(const std::string &path, std::string &error) {
  bool written = plv_write_png(path.c_str()) != 0;
  if (!written)
    error = "the canvas cannot be read";
  return written;
}

} // namespace

std::unique_ptr<Backend> MakeWebBackend() { return std::make_unique<WebBackend>(); }

} // namespace plv
