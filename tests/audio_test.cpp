// The process-wide audio manager, the sound switch and the mute toggle.
#include "services/AudioManager.hpp"
#include "services/MusicHolder.hpp"
#include "services/MuteToggle.hpp"
#include "state/GameState.hpp"

#include "LevelsGame.hpp"

#include <gtest/gtest.h>

using namespace plv;
using fixture::LevelsGame;

namespace {

// Muting works through the volume: the music keeps its one start and both players go to 0. The
// flag is set directly on the game state, so a frame is stepped before the volumes are read.
TEST(Audio, MusicStartsOnceAndMutingSilencesWithoutStopping) {
  LevelsGame game;
  game.load("Levels");
  game.step();
  auto *audio = AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  // This is the baseline for the later check. A count still at 1 after unmuting shows that the
  // music was neither stopped and started again nor started twice.
  EXPECT_EQ(audio->musicPlayer->plays(), 1);
  EXPECT_EQ(audio->musicPlayer->playingClip(), audio->music);
  GameState::current().soundOn = false;
  game.step();
  EXPECT_EQ(audio->musicPlayer->volume(), 0);
  EXPECT_EQ(audio->effectsPlayer->volume(), 0);
  audio->PlayClick();
  EXPECT_EQ(audio->effectsPlayer->plays(), 0) << "no effect starts while muted";
  GameState::current().soundOn = true;
  game.step();
  EXPECT_EQ(audio->musicPlayer->volume(), 1);
  EXPECT_EQ(audio->musicPlayer->plays(), 1) << "the music goes on where it was";
  EXPECT_EQ(audio->effectsPlayer->plays(), 0) << "and the muted click is not played late";
}

TEST(Audio, EachEffectPlaysItsClipAndCutsOffThePreviousOne) {
  LevelsGame game;
  game.load("Levels");
  game.step();
  auto *a = AudioManager::Instance();
  // Pairs a play method with the clip field it must put on the effects player, so one loop covers
  // the five effects through member pointers.
  struct Case {
    void (AudioManager::*op)();
    AudioClip AudioManager::*clip;
  };
  for (auto c : {Case{&AudioManager::PlayClick, &AudioManager::clickSound},
                 Case{&AudioManager::PlayPopup, &AudioManager::popupSound},
                 Case{&AudioManager::PlayGameOver, &AudioManager::gameOverSound},
                 Case{&AudioManager::PlayWin, &AudioManager::winSound},
                 Case{&AudioManager::PlayReady, &AudioManager::readySound}}) {
    (a->*c.op)();
    // No frame runs between the call and this check, so the clip has to be in place when the
    // method returns.
    EXPECT_EQ(a->effectsPlayer->playingClip(), a->*c.clip);
  }
  // The five calls give five starts, which also shows that loading the scene played no effect of
  // its own.
  EXPECT_EQ(a->effectsPlayer->plays(), 5) << "one player: each effect replaces the last";
}

TEST(Audio, ALaterManagerAndMusicHolderStepAside) {
  LevelsGame game;
  game.load("Levels");
  game.step();
  auto *first = AudioManager::Instance();
  // Taken before the reload, because a second scene load brings its own manager, which must not
  // start the music again.
  int musicPlays = first->musicPlayer->plays();
  SceneManager::LoadScene("Levels");
  game.step(3);
  EXPECT_EQ(AudioManager::Instance(), first);
  EXPECT_EQ(FindObjectsOfType<AudioManager>().size(), 1u);
  EXPECT_EQ(first->musicPlayer->plays(), musicPlays) << "no restart of the music";
  EXPECT_EQ(FindObjectsOfType<MusicHolder>().size(), 1u)
      << "a reload must not pile up kept music holders";
}

// Muted on the home scene, the next scene's toggle shows it, and its first press turns the
// sound back on.
TEST(Audio, EveryMuteToggleShowsTheStateTheGameIsIn) {
  LevelsGame game;
  game.prefs().setInt("seen", 1); // no consent question in the way
  game.load("PlayField");
  game.step(30);
  auto *toggle = game.anyObject("SoundToggle")->GetComponent<MuteToggle>();
  // The lambda holds toggle by reference, so once toggle is reassigned after the second load,
  // face() reads the new scene's image.
  auto face = [&] { return toggle->gameObject()->GetComponent<Image>()->sprite; };
  EXPECT_EQ(face(), toggle->soundIcon);
  ASSERT_TRUE(game.tap("SettingsButton"));
  game.step(30);
  ASSERT_TRUE(game.tap("SoundToggle"));
  EXPECT_FALSE(GameState::current().soundOn);
  EXPECT_EQ(face(), toggle->mutedIcon);

  // The game state is not reset here: soundOn stays false across the load, and the new toggle has
  // to pick its icon from it.
  game.load("Levels");
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("StartButton"); }));
  ASSERT_TRUE(game.tap("SettingsButton"));
  game.step(30);
  toggle = game.object("SoundToggle")->GetComponent<MuteToggle>();
  EXPECT_EQ(face(), toggle->mutedIcon) << "the game is muted: the toggle says so";
  ASSERT_TRUE(game.tap("SoundToggle"));
  EXPECT_TRUE(GameState::current().soundOn) << "the first press turns the sound on";
  EXPECT_EQ(face(), toggle->soundIcon);
}

TEST(Audio, EveryButtonClicks) {
  LevelsGame game;
  game.load("Levels");
  game.stepUntil([&] { return game.shown("StartButton"); });
  auto *audio = AudioManager::Instance();
  // The tap is measured as a difference, so effects played while the scene was starting do not
  // matter.
  int before = audio->effectsPlayer->plays();
  game.tap("SettingsButton");
  EXPECT_TRUE(game.shown("SettingsPanel"));
  EXPECT_EQ(audio->effectsPlayer->plays(), before + 1);
  EXPECT_EQ(audio->effectsPlayer->playingClip(), audio->clickSound);
}

TEST(Audio, WithoutAManagerTapsLogAndGoOn) {
  LevelsGame game;
  game.toBoard();
  // The step after this lets the destruction take effect before the tap. The tap must then log
  // once and still advance the number from 1 to 2.
  Destroy(AudioManager::Instance()->gameObject());
  game.step();
  game.tap("1");
  EXPECT_EQ(GameState::current().nextNumber, 2);
  EXPECT_EQ(game.logged("No Audio Manager in The Scene"), 1);
}

} // namespace
