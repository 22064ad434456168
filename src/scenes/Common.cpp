#include "board/Parametres.hpp"
#include "board/spriteHolder.hpp"
#include "challenge/AdsManager.hpp"
#include "challenge/ChallengeManager.hpp"
#include "levelflow/GManager.hpp"
#include "levelflow/SystemManager.hpp"
#include "presentation/CameraScaler.hpp"
#include "presentation/SmallBehaviours.hpp"
#include "scenes/Content.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/Scenes.hpp"
#include "services/AdmobManagerGo.hpp"
#include "services/AudioManager.hpp"
#include "services/BackgroundMusic.hpp"
#include "services/FindAudio.hpp"
#include "services/SettinsPara.hpp"

namespace plv {

Prefab TapEffect() {
  return {"Boom",
          [](GameObject &o) {
            auto *s = o.AddComponent<SpriteRenderer>();
            s->sprite = Sprite::gen("burst");
            s->sortingOrder = 500;
            o.AddComponent<destroy>();
            Node{&o}.animate("burst", 0.45f, false).event(0.45f, "DestroyMe");
          },
          {1.6f, 1.6f, 1}};
}

void SettingsControls(GameObject *card, float top) {
  const Content &content = Content::get();
  Node sound = Kit::button(card, "SoundToggle", "", palette::Ocean).at(0, top).size(140, 140);
  sound.onClick("SoundToggle", "MuteController").picture(Sprite::gen("sound-on"));
  auto *toggle = sound.go->AddComponent<FindAudio>();
  toggle->m = Sprite::gen("sound-off");
  toggle->u = Sprite::gen("sound-on");
  toggle->aa = sound.get<Button>();
  auto *links = Kit::object("SettinsPara").go->AddComponent<SettinsPara>();
  links->FacebookPageLien = content.text("socialPageUrl");
  links->ApplicationPlaystoreLien = content.text("storePageUrl");
  Kit::button(card, "RateButton", "Rate us", palette::Sun)
      .at(0, top - 160)
      .size(420, 96)
      .onClick("SettinsPara", "RateUs");
  Kit::button(card, "FollowButton", "Follow us", palette::Mint)
      .at(0, top - 276)
      .size(420, 96)
      .onClick("SettinsPara", "FollowUs");
}

Prefab NumberTile() {
  Prefab boom = TapEffect();
  return {"block",
          [boom](GameObject &o) {
            o.tag = "Player";
            auto *s = o.AddComponent<SpriteRenderer>();
            s->color = palette::White;
            s->cornerRadius = 0.16f;
            o.AddComponent<BoxCollider2D>();
            auto *p = o.AddComponent<Parametres>();
            p->YN = {Sprite::gen("tile-done"), Sprite::gen("tile-wrong")};
            p->boom = boom;
            p->tii = 0.1f;
            o.AddComponent<spriteHolder>();
            Node{&o}.animate("appear", 0.25f, false).event(0.25f, "Setpicture");
          },
          {1, 1, 1}};
}

std::vector<Sprite> TileFaces(int count) {
  std::vector<Sprite> faces;
  for (int n = 1; n <= count; ++n)
    faces.push_back(Sprite::gen("tile", n));
  return faces;
}

void RegisterScenes() {
  World::get().addScene("Levels", BuildLevels);
  World::get().addScene("PlayField", BuildPlayField);
  World::get().addScene("Challenge", BuildChallenge);
  // Every button answers with the click, as the tiles do.
  Button::onAnyClick = [] {
    if (AudioManager *audio = AudioManager::Instance())
      audio->Click();
  };
}

void ResetSharedState() {
  SystemManager::resetShared();
  GManager::C = 0;
  AudioManager::resetShared();
  BackgroundMusic::resetShared();
  ChallengeManager::resetShared();
  AdsManager::resetShared();
  AdmobManagerGo::resetShared();
}

void BuildCommon() {
  Node camera = Kit::object("Main Camera");
  camera.go->tag = "MainCamera";
  camera.go->transform.localPosition = {0, 0, -10};
  auto *cam = camera.go->AddComponent<Camera>();
  cam->orthographicSize = 7.74f;
  cam->backgroundColor = palette::Sky;
  camera.go->AddComponent<CameraScaler>();

  Node audio = Kit::object("AudioManager");
  auto *am = audio.go->AddComponent<AudioManager>();
  am->BackgroundMusic = {"sounds/music.ogg"};
  am->PopUp = {"sounds/popup.wav"};
  am->Win = {"sounds/win.wav"};
  am->GameOver = {"sounds/gameover.wav"};
  am->ready = {"sounds/ready.wav"};
  am->click = {"sounds/click.wav"};
  auto *music = Kit::object("Music", audio).go->AddComponent<AudioSource>();
  music->loop = true;
  am->Music = music;
  am->fx = Kit::object("Effects", audio).go->AddComponent<AudioSource>();

  Kit::object("BackgroundMusic").go->AddComponent<BackgroundMusic>();
  auto *ads = Kit::object("AdmobManagerGo").go->AddComponent<AdmobManagerGo>();
  const Content &content = Content::get();
  ads->Appid = content.text("adAppId");
  ads->idBanner = content.text("adBannerId");
  ads->idInterstetial = content.text("adInterstitialId");
  ads->idRewardedVideo = content.text("adRewardedId");
  if (const Json *keywords = content.settings.find("adKeywords"); keywords && keywords->isArray())
    for (const Json &k : keywords->items())
      if (k.isString())
        ads->Keywords.push_back(k.string());
}

} // namespace plv
