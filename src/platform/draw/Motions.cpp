#include "platform/draw/Motions.hpp"
#include "platform/Sprite.hpp"

#include <cmath>
#include <cstdio>
#include <set>

namespace plv {

namespace {

float easeOutCubic(float t) {
  t = Clamp01(t);
  float u = 1 - t;
  return 1 - u * u * u;
}

// Overshoots a little past 1 before settling, like a card landing.
float easeOutBack(float t, float overshoot = 1.7f) {
  t = Clamp01(t);
  float u = t - 1;
  return 1 + (overshoot + 1) * u * u * u + overshoot * u * u;
}

float smooth(float t) {
  t = Clamp01(t);
  return t * t * (3 - 2 * t);
}

struct Clip {
  const char *name;
  // t: 0..1 through the clip; time, length in seconds.
  Motion (*pose)(float t, float time, float length);
};

const Clip kClips[] = {
    {"hold", [](float, float, float) { return Motion{}; }},
    // A tile grows in from nothing, a touch too far, and settles.
    {"appear",
     [](float t, float, float) {
       Motion m;
       m.scale = easeOutBack(t, 2.2f);
       return m;
     }},
    // The tap sparkle: flies outward past the tile and fades.
    {"burst",
     [](float t, float, float) {
       Motion m;
       m.scale = 0.6f + 1.3f * easeOutCubic(t);
       m.alpha = 1 - smooth((t - 0.2f) / 0.8f);
       m.angle = -30 * t;
       return m;
     }},
    // A panel or card lands: from 0.6 to full size with a little overshoot, fading in.
    {"pop",
     [](float t, float, float) {
       Motion m;
       m.scale = 0.6f + 0.4f * easeOutBack(t);
       m.alpha = smooth(t * 2.5f);
       return m;
     }},
    // The get-ready card: lands, beats once a second (3, 2, 1), then leaves.
    {"countdown",
     [](float, float time, float length) {
       Motion m;
       float in = Clamp01(time / 0.4f);
       m.scale = 0.6f + 0.4f * easeOutBack(in);
       m.alpha = smooth(in * 2);
       if (time >= 1) {
         float beat = time - std::floor(time);
         m.scale *= 1 + 0.12f * std::exp(-beat * 7);
       }
       float out = Clamp01((length - time) / 0.35f);
       m.scale *= 0.7f + 0.3f * smooth(out);
       m.alpha *= smooth(out);
       return m;
     }},
    // The points pop-up: rises 60 units and fades out.
    {"rise",
     [](float t, float, float) {
       Motion m;
       m.offset = {0, 60 * easeOutCubic(t)};
       m.scale = 0.8f + 0.2f * easeOutBack(t * 3);
       m.alpha = 1 - smooth((t - 0.6f) / 0.4f);
       return m;
     }},
    // The transition veil: fades in, holds a moment, fades out.
    {"clouds",
     [](float t, float, float) {
       Motion m;
       m.alpha = t < 0.5f ? smooth(t / 0.4f) : smooth((1 - t) / 0.4f);
       return m;
     }},
    // Gentle breathing.
    {"pulse",
     [](float t, float, float) {
       Motion m;
       m.scale = 1 + 0.05f * std::sin(t * 2 * kPi);
       return m;
     }},
    // One clockwise turn per clip.
    {"spin",
     [](float t, float, float) {
       Motion m;
       m.angle = -360 * t;
       return m;
     }},
};

const Clip *find(const std::string &name) {
  for (const Clip &c : kClips)
    if (name == c.name)
      return &c;
  return nullptr;
}

} // namespace

bool Motions::known(const std::string &clip) { return find(clip) != nullptr; }

Motion Motions::pose(const std::string &clip, float time, float length) {
  const Clip *c = find(clip);
  if (!c) {
    static std::set<std::string> told;
    if (!clip.empty() && told.insert(clip).second)
      std::fprintf(stderr, "plovrantis: no motion for animation clip '%s'; drawn still\n",
                   clip.c_str());
    return {};
  }
  float t = length > 0 ? Clamp01(time / length) : 1;
  return c->pose(t, Clamp(time, 0.0f, length > 0 ? length : time), length);
}

Motion Motions::of(const Animator &a) { return pose(a.clip, a.time, a.length); }

} // namespace plv
