#include "scenes/SceneKit.hpp"
#include "scenes/Scenes.hpp"

namespace plv {

// The timed challenge after the tour.
void BuildChallenge() {
  BuildCommon();
  Node ui = Kit::canvas("Canvas");
  Kit::label(ui, "Title", "Challenge", 80, palette::Night).at(0, 420);
}

} // namespace plv
