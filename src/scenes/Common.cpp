// What the three scenes share: tile prefabs, tap effects, the settings controls, the reset.
#include "board/NumberTile.hpp"
#include "board/PauseBudget.hpp"
#include "board/TileFaces.hpp"
#include "challenge/ChallengeBoard.hpp"
#include "challenge/ChallengeHints.hpp"
#include "leaderboard/JoinToggle.hpp"
#include "levelflow/LevelFlow.hpp"
#include "levelflow/Records.hpp"
#include "presentation/CameraScaler.hpp"
#include "presentation/Dismisser.hpp"
#include "presentation/NoticeLabel.hpp"
#include "presentation/QuitPrompt.hpp"
#include "presentation/SidewaysCard.hpp"
#include "scenes/Content.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/Scenes.hpp"
#include "services/AdvertManager.hpp"
#include "services/AudioManager.hpp"
#include "services/ConsentToggle.hpp"
#include "services/LanguageChoice.hpp"
#include "services/MotionToggle.hpp"
#include "services/MusicHolder.hpp"
#include "services/MuteToggle.hpp"
#include "services/OutsideLinks.hpp"
#include "services/VibrationToggle.hpp"
#include "state/GameState.hpp"

namespace plv {

// The recipe fills in each burst made from this prefab. Every burst carries its own end, so
// whoever spawns one need not keep track of it.
Prefab TapEffect() {
  return {"Boom",
          [](GameObject &o) {
            auto *s = o.AddComponent<SpriteRenderer>();
            s->sprite = Sprite::gen("burst");
            s->sortingOrder = 500;
            o.AddComponent<Dismisser>()->action = Dismisser::Action::Destroy;
            // The event falls at 0.45 s, the full length of the animation, so the burst is drawn
            // to its end before Dismisser destroys it. Change both times together: an earlier
            // event would cut the picture short.
            Node{&o}.animate("burst", 0.45f, false).event(0.45f, "Dismiss");
          },
          {1.6f, 1.6f, 1}};
}

// Stacks the controls down the card from the height given in top. From the link row on, rows are
// 116 apart (160, 276, 392, 508, 624 below top) and 96 high, which leaves 20 between them; a new
// row needs another 116 of card.
void SettingsControls(GameObject *card, float top) {
  const Content &content = Content::get();
  // Clear of the card's title, descenders and all.
  Node sound = Kit::button(card, "SoundToggle", "", palette::Ocean).at(0, top - 14).size(120, 120);
  // The first string is the name of the object that carries the handler, not of its class:
  // MuteToggle sits on the object called SoundToggle. Rename an object and its onClick target must
  // change with it.
  sound.onClick("SoundToggle", "ToggleMute").picture(Sprite::gen("sound-on"));
  auto *toggle = sound.go->AddComponent<MuteToggle>();
  toggle->mutedIcon = Sprite::gen("sound-off");
  toggle->soundIcon = Sprite::gen("sound-on");
  toggle->button = sound.get<Button>();
  // One object serves both link buttons, so it stands apart from either of them and holds both
  // addresses.
  auto *links = Kit::object("OutsideLinks").go->AddComponent<OutsideLinks>();
  links->socialPageUrl = content.text("socialPageUrl");
  links->storePageUrl = content.text("storePageUrl");
  // The outside links side by side, so the world boards' switch has a row of its own.
  Node rate = Kit::button(card, "RateButton", tr("settings.rate"), palette::Sun)
                  .at(-150, top - 160)
                  .size(290, 96)
                  .onClick("OutsideLinks", "RateUs");
  Node follow = Kit::button(card, "FollowButton", tr("settings.follow"), palette::Mint)
                    .at(150, top - 160)
                    .size(290, 96)
                    .onClick("OutsideLinks", "FollowUs");
  // These two are half as wide as the rows below, 290 against 580, and take smaller type for it.
  // Their centres are 300 apart, which leaves a gap of 10.
  for (Node n : {rate, follow})
    n.go->child("Label")->GetComponent<Text>()->fontSize = 34;
  Node join = Kit::button(card, "JoinToggle", tr("player.join_off"), palette::Ocean)
                  .at(0, top - 276)
                  .size(580, 96)
                  .onClick("JoinToggle", "ToggleJoin");
  // The toggle gets the button's own label, so the caption set above is only what it starts with.
  join.go->AddComponent<JoinToggle>()->label = join.go->child("Label")->GetComponent<Text>();
  join.go->child("Label")->GetComponent<Text>()->fontSize = 34;
  Node consent = Kit::button(card, "ConsentToggle", tr("settings.consent_no"), palette::Ocean)
                     .at(0, top - 392)
                     .size(580, 96)
                     .onClick("ConsentToggle", "ToggleConsent");
  consent.go->AddComponent<ConsentToggle>()->label =
      consent.go->child("Label")->GetComponent<Text>();
  Node language = Kit::button(card, "LanguageButton", "", palette::Ocean)
                      .at(0, top - 508)
                      .size(580, 96)
                      .onClick("LanguageButton", "NextLanguage");
  // The button is made with an empty caption and gets its label here, named "Label" like those of
  // the other buttons and stretched over the whole face.
  Node languageLabel = Kit::label(language, "Label", "", 42, palette::White).stretch();
  languageLabel.get<Text>()->bold = true;
  language.go->AddComponent<LanguageChoice>()->label = languageLabel.get<Text>();
  // Comfort, side by side.
  Node motion = Kit::button(card, "MotionToggle", tr("settings.motion_off"), palette::Ocean)
                    .at(-150, top - 624)
                    .size(290, 96)
                    .onClick("MotionToggle", "ToggleMotion");
  motion.go->AddComponent<MotionToggle>()->label = motion.go->child("Label")->GetComponent<Text>();
  Node vibration = Kit::button(card, "VibrationToggle", tr("settings.vibration_on"), palette::Ocean)
                       .at(150, top - 624)
                       .size(290, 96)
                       .onClick("VibrationToggle", "ToggleVibration");
  vibration.go->AddComponent<VibrationToggle>()->label =
      vibration.go->child("Label")->GetComponent<Text>();
  for (Node n : {motion, vibration})
    n.go->child("Label")->GetComponent<Text>()->fontSize = 28;
}

// The burst prefab is built once and captured by value, so the recipe still holds it after this
// function has returned, and each tile gets a copy.
Prefab NumberTilePrefab() {
  Prefab tapBurst = TapEffect();
  return {"block",
          [tapBurst](GameObject &o) {
            o.tag = "Player";
            auto *s = o.AddComponent<SpriteRenderer>();
            s->color = palette::White;
            s->cornerRadius = 0.16f;
            o.AddComponent<BoxCollider2D>();
            auto *p = o.AddComponent<NumberTile>();
            // The finished face comes first and the wrong one second; the renderer's list is
            // copied from this one, so the two keep the same order.
            p->faces = {Sprite::gen("tile-done"), Sprite::gen("tile-wrong")};
            s->next = p->faces;
            p->tapBurst = tapBurst;
            p->swapSeconds = 0.1f;
            o.AddComponent<TileFaces>();
            // ShowFace is sent at 0.25 s, just as the appear animation ends. No sprite is set on
            // the renderer in this recipe.
            Node{&o}.animate("appear", 0.25f, false).event(0.25f, "ShowFace");
            // After a wrong tap, the ring on the tile that was due, as the challenge marks it.
            Node due = Kit::sprite("DueMark", {0, 0, 0}, {1.1f, 1.1f}, palette::Due, 20, &o);
            // The ring is the tile's child, so it moves with it, and at 1.1 times the tile's size
            // its rim shows round the edge. It stays hidden until a tap goes wrong.
            due.picture(Sprite::gen("hint-ring")).hidden();
            p->dueMark = due.go;
          },
          {1, 1, 1}};
}

// The face for number n sits at index n - 1: with a count of 25, tile 25 is faces[24]. A count of
// zero or less gives an empty list.
std::vector<Sprite> TileFacePictures(int count) {
  std::vector<Sprite> faces;
  for (int n = 1; n <= count; ++n)
    faces.push_back(Sprite::gen("tile", n));
  return faces;
}

// Ties each scene name to the function that builds it. The names don't always match the builders:
// "PlayField" is the home scene and "Levels" the tour.
void RegisterScenes() {
  World::get().addScene("Levels", BuildTour);
  World::get().addScene("PlayField", BuildHome);
  World::get().addScene("Challenge", BuildChallenge);
  // Every button answers with the click, as the tiles do.
  Button::onAnyClick = [] {
    // Looked up at each click rather than kept, since BuildCommon makes an AudioManager for the
    // scene it builds; with none there the click is silent.
    if (AudioManager *audio = AudioManager::Instance())
      audio->PlayClick();
  };
}

void BuildNoticeCard() {
  Node overlay = Kit::canvas("NoticeCanvas", 60); // over the consent panel too
  Node notice = Kit::rect(overlay, "Notice").stretch();
  Node noticeCard = Kit::panel(notice, "NoticeCard", palette::Night).anchor(0.5f, 1).at(0, -16);
  noticeCard.size(680, 170).rounded(30).hidden().traceShown();
  // The card lies over the top of the screen, so it must let taps through to whatever is under it.
  noticeCard.get<Image>()->raycastTarget = false;
  Node noticeText = Kit::label(noticeCard, "NoticeText", "", 28, palette::White).stretch(16);
  // NoticeLabel sits on the parent, which stays active, and not on the card, which starts hidden.
  auto *noticeLabel = notice.go->AddComponent<NoticeLabel>();
  noticeLabel->card = noticeCard.go;
  noticeLabel->text = noticeText.get<Text>();
}

// Returns the shade, not the card: showing or hiding it takes the card along. Callers reach the
// card with child("Card"), so that name must stay. It starts hidden.
Node DimmedCard(GameObject *parent, const char *name, const Message &title, float height) {
  Node dim = Kit::panel(parent, name, palette::Shade).stretch().rounded(0).hidden().traceShown();
  Node c = Kit::panel(dim, "Card").size(640, height).rounded(48);
  c.get<Image>()->outline = palette::Night;
  Node heading = Kit::label(c, "Title", title, 58, palette::Night).anchor(0.5f, 1).at(0, -40);
  heading.get<Text>()->bold = true;
  // Set on the card alone, so the shade keeps covering the whole screen while the card pops.
  c.animate("pop", 0.3f, false);
  return dim;
}

// Canvas order 800 puts the question over the notices at 60 and under the sideways card at 2000.
void BuildQuitPrompt() {
  Node canvas = Kit::canvas("QuitCanvas", 800);
  // Nothing behind the card takes a tap, and the board or the quiz under it cannot be read:
  // a frozen clock is no time to think, as with the pause.
  canvas.get<Canvas>()->blocksWorld = true;
  Node dim = DimmedCard(canvas, "QuitPanel", tr("quit.question"), 310);
  dim.color(Color::Hex(0x41758e)); // the shade over the pause's sky, opaque
  Node card{dim.go->child("Card")};
  // The game is frozen behind the card, so the card's own motion runs on unscaled time.
  card.get<Animator>()->unscaled = true;
  Kit::button(card, "Yes", tr("quit.yes"), palette::Rose)
      .anchor(0.5f, 0)
      .at(-150, 50)
      .size(260, 96)
      .onClick("QuitPrompt", "QuitGame");
  Kit::button(card, "No", tr("quit.no"), palette::Mint)
      .anchor(0.5f, 0)
      .at(150, 50)
      .size(260, 96)
      .onClick("QuitPrompt", "AbortQuit");
  // The handler has an object of its own, outside the hidden panel, under the name both buttons
  // send their clicks to.
  Kit::object("QuitPrompt").go->AddComponent<QuitPrompt>()->card = dim.go;
}

// Order 2000 lays this over the quit question too, at 800. The shade has no buttons: only the
// watcher made at the end holds the card.
void BuildSidewaysCard() {
  Node canvas = Kit::canvas("SidewaysCanvas", 2000);
  canvas.get<Canvas>()->blocksWorld = true;
  // Big type: the upright column on a sideways screen is a third of the usual width.
  Node dim = Kit::panel(canvas, "SidewaysCard", palette::Night).stretch().rounded(0);
  dim.hidden().traceShown();
  Kit::image(dim, "Picture", Sprite::gen("globe")).at(0, 300).size(300, 300);
  Node title = Kit::label(dim, "Title", tr("sideways.title"), 96, palette::White).at(0, 20);
  title.size(680, 240).get<Text>()->bold = true;
  Kit::label(dim, "Text", tr("sideways.text"), 64, palette::White).at(0, -300).size(660, 360);
  // The watcher is kept off the card, which starts hidden, so that it is active while the card is
  // not.
  Kit::object("SidewaysWatch").go->AddComponent<SidewaysCard>()->card = dim.go;
}

// Sets up the camera, the sound and the adverts. BuildChallenge calls it before adding anything of
// its own.
void BuildCommon() {
  Node camera = Kit::object("Main Camera");
  camera.go->tag = "MainCamera";
  camera.go->transform.localPosition = {0, 0, -10};
  auto *cam = camera.go->AddComponent<Camera>();
  // Half the height of the view in world units: 7.74 shows 15.48 from top to bottom, about 8.7
  // across on a 9:16 screen, unless CameraScaler alters it.
  cam->orthographicSize = 7.74f;
  cam->backgroundColor = palette::Sky;
  camera.go->AddComponent<CameraScaler>();

  Node audio = Kit::object("AudioManager");
  auto *am = audio.go->AddComponent<AudioManager>();
  am->music = {"sounds/music.ogg"};
  am->popupSound = {"sounds/popup.wav"};
  am->winSound = {"sounds/win.wav"};
  am->gameOverSound = {"sounds/gameover.wav"};
  am->readySound = {"sounds/ready.wav"};
  am->clickSound = {"sounds/click.wav"};
  am->tourEndSound = {"sounds/tourend.wav"};
  am->wrongSound = {"sounds/wrong.wav"};
  am->timeUpSound = {"sounds/timeup.wav"};
  // Music and effects have a source each, so that looping applies to the music alone and an effect
  // need not take over the player the music runs on.
  auto *music = Kit::object("Music", audio).go->AddComponent<AudioSource>();
  music->loop = true;
  am->musicPlayer = music;
  am->effectsPlayer = Kit::object("Effects", audio).go->AddComponent<AudioSource>();

  Kit::object("MusicHolder").go->AddComponent<MusicHolder>();
  auto *ads = Kit::object("AdvertManager").go->AddComponent<AdvertManager>();
  const Content &content = Content::get();
  ads->appId = content.text("adAppId");
  ads->bannerId = content.text("adBannerId");
  ads->interstitialId = content.text("adInterstitialId");
  ads->rewardedVideoId = content.text("adRewardedId");
  // The keywords are optional: a missing entry, or one that is not an array, leaves the list
  // empty, and items that are not strings are passed over, so ["flags", 7, "quiz"] gives two.
  if (const Json *keywords = content.settings.find("adKeywords"); keywords && keywords->isArray())
    for (const Json &k : keywords->items())
      if (k.isString())
        ads->keywords.push_back(k.string());
}

} // namespace plv
