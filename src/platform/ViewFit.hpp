// ViewFit: where the portrait game sits in a window of any shape. The game is laid out for
// 9:16 and taller; a window wider than that shows it in a centred 9:16 column, so nothing of
// the scene is cut and the spare width becomes bars on both sides.
#pragma once

namespace plv {

struct ViewRect {
  int x = 0, y = 0, w = 0, h = 0; // in the window's pixels
};

// The game's rectangle inside a w x h window.
ViewRect FitView(int w, int h);

// The least window the game is laid out for: below it the texts are too small to read.
constexpr int kMinWindowWidth = 270;
constexpr int kMinWindowHeight = 480;

} // namespace plv
