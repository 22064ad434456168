// Time: frame time, time scale and the frame counter.
#pragma once

#include <set>
#include <string>

namespace plv {

class Time {
public:
  // Scaled frame time of the current frame.
  static float deltaTime() { return delta_ * timeScale; }
  static float unscaledDeltaTime() { return delta_; }
  // Scaled seconds since start.
  static double time() { return time_; }
  static double unscaledTime() { return unscaledTime_; }
  static long long frameCount() { return frame_; }
  static constexpr float fixedDeltaTime = 0.02f;
  static inline float timeScale = 1.0f;
  // The reasons that stop game time right now (a pause, a video, a card): each sets or lifts
  // its own, and time runs again only once none is left, in whatever order they go.
  static void hold(const std::string &reason, bool on);
  static bool held(const std::string &reason) { return holds_.count(reason) > 0; }

  // Called by the frame loop.
  static void beginFrame(float unscaledDelta);
  static void reset();

private:
  static inline float delta_ = 0;
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline long long frame_ = 0;
  static inline std::set<std::string> holds_;
};

} // namespace plv
