// Seeded random input over the three scenes: taps, drags, two fingers and keys anywhere on
// the screen, a bounded number of frames, with the game's invariants checked as it goes.
#include "challenge/ChallengeHints.hpp"
#include "levelflow/LevelFlow.hpp"
#include "platform/Engine.hpp"
#include "testing/Driver.hpp"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

using namespace plv;

namespace {

// One finger at a time, pressed for a few frames, sometimes dragged; now and then a second
// finger or a key.
class RandomPlayer {
public:
  explicit RandomPlayer(uint32_t seed) : rng_(seed) {}
  void act(Driver &game) {
    if (held_ > 0) {
      if (chance(0.3))
        game.moveTo(at_ = near(at_));
      if (--held_ == 0)
        game.releaseAt(at_);
    } else if (chance(0.1)) {
      at_ = anywhere();
      held_ = 1 + static_cast<int>(rng_() % 12);
      game.pressAt(at_);
    }
    if (chance(0.01))
      game.touches(chance(0.5) ? 1 : 0);
    if (chance(0.004))
      game.key(KeyCode::Escape);
    if (chance(0.004))
      game.key(KeyCode::Space);
  }

private:
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  Vec2 anywhere() {
    return {std::uniform_real_distribution<float>(0, static_cast<float>(Screen::width()))(rng_),
            std::uniform_real_distribution<float>(0, static_cast<float>(Screen::height()))(rng_)};
  }
  Vec2 near(Vec2 p) {
    std::uniform_real_distribution<float> step(-40, 40);
    return {p.x + step(rng_), p.y + step(rng_)};
  }
  std::mt19937 rng_;
  Vec2 at_{};
  int held_ = 0;
};

TEST(RandomInput, ThreeScenesKeepTheirInvariantsUnderSeededRandomInput) {
  const char *const scenes[] = {"PlayField", "Levels", "Challenge"};
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Driver game;
    RandomPlayer player(seed);
    // Objects that outlive a scene load are the ones kept on purpose (the audio, the advert
    // manager and its banner, an advert still open): one of each, however many loads.
    for (int round = 0; round < 3; ++round) {
      for (const char *scene : scenes) {
        std::vector<Ref<GameObject>> before;
        for (const auto &o : World::get().objects())
          if (!o->parent())
            before.emplace_back(o.get());
        if (before.empty()) {
          game.load(scene);
        } else {
          World::get().loadScene(scene);
          game.step(2);
        }
        std::map<std::string, int> kept;
        for (const Ref<GameObject> &o : before)
          if (GameObject *g = o.get())
            ++kept[g->name];
        for (const auto &[name, copies] : kept)
          EXPECT_EQ(copies, 1) << scene << ": " << name << " left behind by an earlier scene";
        EXPECT_LE(kept.size(), 6u) << scene;
        for (int frame = 0; frame < 4000; ++frame) {
          player.act(game);
          game.step();
          if (frame % 10)
            continue;
          int level = PlayerPrefs::GetInt("level");
          ASSERT_TRUE(GameState::current().levelIndex >= 0 && GameState::current().levelIndex <= 49)
              << scene << " frame " << frame << ": counter " << GameState::current().levelIndex;
          ASSERT_TRUE(level >= 0 && level <= 49) << scene << " frame " << frame << ": " << level;
          ASSERT_GE(GameState::current().hintsLeft, 0) << scene << " frame " << frame;
          ASSERT_GE(PlayerPrefs::GetInt("_helps"), 0) << scene << " frame " << frame;
        }
      }
    }
  }
}

} // namespace
