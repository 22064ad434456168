/*
 * Runs one timed attempt: it lays a square grid of tiles with consecutive numbers in random order
 * and counts the seconds until the attempt ends. Each activation of the object draws a new grid
 * size and starting number. The tiles (ObjectA) compare themselves with guider, raise it on a
 * correct tap, set stop at the end and then call ShowWin or ShowGameOver here. These counters
 * belong to the class, not to an instance.
 */
#include "challenge/ChallengeManager.hpp"
#include "services/AdmobManagerGo.hpp"

#include <cmath>

namespace plv {

ChallengeManager::ChallengeManager() {
  expose("ShowGameOver", &ChallengeManager::ShowGameOver);
  expose("ShowWin", &ChallengeManager::ShowWin);
  expose("UpdateBoard", &ChallengeManager::UpdateBoard);
}

void ChallengeManager::resetShared() {
  guider = 0;
  stop = false;
  WinSituation = 0;
}

void ChallengeManager::OnEnable() {
  Starttheplay();
  if (GameObject *w = WinUi.get())
    w->SetActive(false);
  if (GameObject *g = GameoverUi.get())
    g->SetActive(false);
}

void ChallengeManager::Starttheplay() {
  // The upper bound is exclusive, so the draw is 0 or 1: a 4 x 4 or a 5 x 5 grid.
  GridSize = Random::Range(0, 2) == 0 ? 16 : 25;
  for (int i = 0; i < GridSize; ++i)
    source.push_back(i);
  setupscene();
  CreateGridOfButton(GridSize);
}

void ChallengeManager::setupscene() {
  S = Random::Range(0, 26);
  stop = false;
  guider = S + 1;
  // One past the last number, because tiles compare after raising guider. With S = 4 and 16 tiles
  // the numbers are 5 to 20, and the win comes at 21.
  WinSituation = GridSize + guider;
  Debug::Log("Guider " + std::to_string(guider) + "Winstatus " + std::to_string(WinSituation));
  timer = 0;
  GameObject *g = Ground.get();
  if (!g)
    return;
  Vec3 scale = g->transform.localScale;
  Vec3 at = g->transform.position();
  H = scale.y * 0.5f;
  W = scale.x * 0.5f;
  StartPos = {at.x - scale.x * 0.5f, at.y + scale.y * 0.5f};
}

void ChallengeManager::CreateGridOfButton(int maxblocks) {
  const float n = std::sqrt(static_cast<float>(maxblocks));
  const Vec3 t = block.localScale;
  for (int c = 0; c < n; ++c) {
    for (int r = 0; r < n; ++r) {
      Vec3 size{W / n * 2 - offset, H / n * 2 - offset, 1};
      GameObject *tile = Instantiate(block);
      tile->transform.localScale = size;
      Vec3 p{StartPos.x + W * c / n * t.x * 2, StartPos.y + H * -r / n * t.y * 2, 0};
      // p is the cell's top-left corner, while the position set is the tile's middle, hence half a
      // size right and down.
      tile->transform.setPosition({p.x + size.x * 0.5f, p.y - size.y * 0.5f, 0});
      int index = Random::Range(0, static_cast<int>(source.size()));
      int v = source[static_cast<size_t>(index)];
      // Taking the drawn value out keeps numbers from repeating within the grid.
      source.erase(source.begin() + index);
      if (auto *view = tile->GetComponent<SpriteRenderer>())
        view->sprite = image(v + S, numbers);
      tile->name = std::to_string(v + S + 1);
    }
  }
}

Sprite ChallengeManager::image(int i, const std::vector<Sprite> &pics) const {
  return i >= 0 && i < static_cast<int>(pics.size()) ? pics[static_cast<size_t>(i)] : Sprite{};
}

std::string ChallengeManager::newname(int a) const { return std::to_string(a + 1); }

std::string ChallengeManager::Reading(float seconds) {
  // Whole seconds first, so that no reading shows 60 seconds.
  long long whole = std::llround(seconds);
  // 59.6 rounds to 60 and reads 01:00; 125 reads 02:05.
  return FormatComposite("{0}:{1}", Format00(static_cast<double>(whole / 60)),
                         Format00(static_cast<double>(whole % 60)));
}

void ChallengeManager::Update() {
  if (!stop) {
    timer += Time::deltaTime();
    if (Text *t = Tempo.get())
      t->text = Reading(timer);
  }
  if (Input::GetKeyDown(KeyCode::Escape))
    Application::Quit();
}

void ChallengeManager::ShowGameOver() {
  if (auto *ads = FindObjectOfType<AdmobManagerGo>())
    ads->ShowInterstitial();
  if (GameObject *g = GameoverUi.get())
    g->SetActive(true);
  if (GameObject *w = WinUi.get())
    w->SetActive(false);
  gameObject()->SetActive(false);
}

void ChallengeManager::ShowWin() {
  if (GameObject *g = GameoverUi.get())
    g->SetActive(false);
  if (GameObject *w = WinUi.get())
    w->SetActive(true);
  gameObject()->SetActive(false);
}

void ChallengeManager::UpdateBoard() {
  if (Text *b = Board.get())
    if (Text *t = Tempo.get())
      b->text = t->text;
}

} // namespace plv
