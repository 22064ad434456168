// Fingers: touches on a screen turned into the engine's input. The first finger down acts
// as the pointer (press, drag, release); every finger down counts in the touch count.
#pragma once

#include "platform/Math.hpp"

#include <cstdint>
#include <map>

namespace plv {

class Fingers {
public:
  // `id` tells fingers apart while they are down; positions are the view's pixels.
  void down(int64_t id, Vec2 at);
  void move(int64_t id, Vec2 at);
  void up(int64_t id, Vec2 at);
  int count() const { return static_cast<int>(down_.size()); }

private:
  void tell() const;
  std::map<int64_t, Vec2> down_;
  int64_t primary_ = 0;
  bool primaryDown_ = false;
};

} // namespace plv
