// Backend: what draws the world, takes the player's input and plays the sound. The desktop
// one is SDL2; a headless run has none of it and runs fixed frames as fast as it can.
#pragma once

#include <memory>
#include <string>

namespace plv {

struct BackendOptions {
  int width = 405, height = 720; // window size in pixels
  bool sizeGiven = false;        // asked for on the command line (headless frames follow it)
  bool fullscreen = false;
  bool headless = false;  // no window and no sound device: draw only for screenshots
  std::string contentDir; // where pictures, fonts and sounds are read from
  // Draw every frame, even one that draws just what the last one drew (which is otherwise
  // left as it is): for timing the drawing.
  bool drawEveryFrame = false;
  // A watched frame paints generated pictures within a time budget, showing the nearest size
  // painted meanwhile. Off, each is painted whole when first drawn (as headless): the pixels of
  // a frame then never depend on the machine's speed, which exact tests need.
  bool paintWithinBudget = true;
};

class Backend {
public:
  virtual ~Backend() = default;
  // Opens the window and shows its backdrop before the game has read anything, so the player
  // sees it at once; a failure is kept and told by open().
  virtual void launch(const BackendOptions &) {}
  // Opens the window (unless launched) and the sound device; false with a one-line reason.
  virtual bool open(const BackendOptions &options, std::string &error) = 0;
  // Takes the pending window and input events into the engine; false once the window closed.
  virtual bool pump() = 0;
  // Draws the scene as it stands (the engine calls it in each frame's draw phase).
  virtual void draw() = 0;
  // Shows the drawn frame and waits for the frame's time to be up.
  virtual void present(int targetFrameRate) = 0;
  // Writes the last drawn frame as a PNG; false with a reason.
  virtual bool writePng(const std::string &path, std::string &error) = 0;
  // The share of the frame's pixels that the last draw repainted (0 when it left the frame as
  // it was), for the tests and benchmarks of repainting only what changed.
  virtual double repainted() const { return 1; }
  // Whether the frame on screen shows every picture at its final pixels: none drawn from a
  // smaller copy while its own size is still being painted.
  virtual bool showsFinalPixels() const { return true; }
};

} // namespace plv
