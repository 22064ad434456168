// Comfort: the player's comfort settings, kept in the store.
//
//   "reduceMotion"  1: no balloons, clouds, planes or sparkles drift by, titles and buttons
//                   stand in their places, the globe turns only under the finger, the level's
//                   cloud veil is left out and a route's plane lands at once
//   "vibration"     0: a wrong tap does not buzz; anything else (or nothing stored) buzzes,
//                   where the device has a vibrator
#pragma once

namespace plv {

class Comfort {
public:
  static bool reduceMotion();
  static void setReduceMotion(bool on);
  static bool vibration();
  static void setVibration(bool on);
  // A wrong tap's buzz, when the device has one and the player wants it.
  static void wrongTapBuzz();
};

} // namespace plv
