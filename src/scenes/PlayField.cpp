#include "scenes/SceneKit.hpp"
#include "scenes/Scenes.hpp"

namespace plv {

// The home scene: menu, globe and demonstration board.
void BuildPlayField() {
  BuildCommon();
  Node ui = Kit::canvas("Canvas");
  Kit::label(ui, "Title", "Plovrantis", 96, palette::Night).at(0, 420);
}

} // namespace plv
