/*
 * Draws the world's land as a grid of small square images, once, a few frames after the object
 * begins updating.
 */
#include "home/LandDots.hpp"
#include "platform/GlobeMap.hpp"
#include "platform/Ui.hpp"

namespace plv {

void LandDots::Update() {
  if (!filled_ && ++frames_ >= kFramesBeforeFill)
    Fill();
}

void LandDots::Fill() {
  if (filled_)
    return;
  // Set before loading, so a map that fails to load isn't tried again every frame.
  filled_ = true;
  GlobeMap world;
  std::string error;
  if (!world.load(mapFile, error))
    return; // the globe's drawer says why
  // Four texels a cell: the land under a dot's middle, smoothed.
  world.buildMask(4 * columns);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // The cell's middle: with 180 rows and 360 columns, the first cell is at 89.5, -179.5.
      float lat = 90 - (r + 0.5f) * 180 / rows, lon = (c + 0.5f) * 360 / columns - 180;
      if (world.landAt(lat, lon) < 0.5f)
        continue;
      GameObject *land = World::get().create("Land", gameObject());
      auto *rect = land->AddComponent<RectTransform>();
      rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
      // Measured from the top left, with rows going down; the half unit centres a dot one unit
      // smaller than its cell.
      rect->anchoredPosition = {c * cell + 0.5f, -(r * cell + 0.5f)};
      rect->sizeDelta = {cell - 1, cell - 1};
      auto *dot = land->AddComponent<Image>();
      dot->color = color;
      dot->cornerRadius = 2;
      dot->raycastTarget = false;
    }
}

} // namespace plv
