// LandDots: the records screen's flat world map as a field of dots, one a cell where the
// globe's map has land. Made when the screen first opens (Fill), or a second after the home
// comes up, whichever is first: the home's first frames never wait for it, and the screen opens
// with its map already there.
#pragma once

#include "platform/Engine.hpp"
#include "platform/Math.hpp"

#include <string>

namespace plv {

class LandDots : public Behaviour {
public:
  std::string mapFile; // the globe's map (content/globe/world.bin)
  int columns = 50, rows = 25;
  float cell = 8; // canvas units, a dot a pixel short of it
  Color color;
  // Frames after it starts that it fills itself, unasked.
  static constexpr int kFramesBeforeFill = 60;

  // Makes the dots under this object, once; a missing map leaves the field empty.
  void Fill();

private:
  void Update() override;
  bool filled_ = false;
  int frames_ = 0;
};

} // namespace plv
