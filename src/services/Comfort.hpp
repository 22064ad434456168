// Comfort: the player's comfort settings, kept in the store.
//
//   "reduceMotion"  1: no balloons, clouds, planes or sparkles drift by, titles and buttons
//                   stand in their places, the globe turns only under the finger, the level's
//                   cloud veil is left out and a route's plane lands at once
#pragma once

namespace plv {

class Comfort {
public:
  static bool reduceMotion();
  static void setReduceMotion(bool on);
};

} // namespace plv
