#include "challenge/ChallengeBoard.hpp"
#include "levelflow/GameState.hpp"
#include "services/AdvertManager.hpp"

#include <cmath>

namespace plv {

ChallengeBoard::ChallengeBoard() {
  expose("ShowGameOver", &ChallengeBoard::ShowGameOver);
  expose("ShowWin", &ChallengeBoard::ShowWin);
  expose("UpdateBoard", &ChallengeBoard::UpdateBoard);
}

void ChallengeBoard::OnEnable() {
  startAttempt();
  if (GameObject *w = winPanel.get())
    w->SetActive(false);
  if (GameObject *g = gameOverPanel.get())
    g->SetActive(false);
}

void ChallengeBoard::startAttempt() {
  gridSize = Random::Range(0, 2) == 0 ? 16 : 25;
  for (int i = 0; i < gridSize; ++i)
    source.push_back(i);
  measureBoard();
  createTiles(gridSize);
}

void ChallengeBoard::measureBoard() {
  S = Random::Range(0, 26);
  GameState::current().challengeStopped = false;
  GameState::current().challengeNextNumber = S + 1;
  GameState::current().challengeWinNumber = gridSize + GameState::current().challengeNextNumber;
  Debug::Log("Guider " + std::to_string(GameState::current().challengeNextNumber) + "Winstatus " +
             std::to_string(GameState::current().challengeWinNumber));
  timer = 0;
  GameObject *g = Ground.get();
  if (!g)
    return;
  Vec3 scale = g->transform.localScale;
  Vec3 at = g->transform.position();
  H = scale.y * 0.5f;
  W = scale.x * 0.5f;
  topLeft = {at.x - scale.x * 0.5f, at.y + scale.y * 0.5f};
}

void ChallengeBoard::createTiles(int tileCount) {
  const float n = std::sqrt(static_cast<float>(tileCount));
  const Vec3 t = block.localScale;
  for (int c = 0; c < n; ++c) {
    for (int r = 0; r < n; ++r) {
      Vec3 size{W / n * 2 - offset, H / n * 2 - offset, 1};
      GameObject *tile = Instantiate(block);
      tile->transform.localScale = size;
      Vec3 p{topLeft.x + W * c / n * t.x * 2, topLeft.y + H * -r / n * t.y * 2, 0};
      tile->transform.setPosition({p.x + size.x * 0.5f, p.y - size.y * 0.5f, 0});
      int index = Random::Range(0, static_cast<int>(source.size()));
      int v = source[static_cast<size_t>(index)];
      source.erase(source.begin() + index);
      if (auto *view = tile->GetComponent<SpriteRenderer>())
        view->sprite = image(v + S, numbers);
      tile->name = std::to_string(v + S + 1);
    }
  }
}

Sprite ChallengeBoard::image(int i, const std::vector<Sprite> &pics) const {
  return i >= 0 && i < static_cast<int>(pics.size()) ? pics[static_cast<size_t>(i)] : Sprite{};
}

std::string ChallengeBoard::tileName(int a) const { return std::to_string(a + 1); }

std::string ChallengeBoard::Reading(float seconds) {
  // Whole seconds first, so that no reading shows 60 seconds.
  long long whole = std::llround(seconds);
  return FormatComposite("{0}:{1}", Format00(static_cast<double>(whole / 60)),
                         Format00(static_cast<double>(whole % 60)));
}

void ChallengeBoard::Update() {
  if (!GameState::current().challengeStopped) {
    timer += Time::deltaTime();
    if (Text *t = Tempo.get())
      t->text = Reading(timer);
  }
  if (Input::GetKeyDown(KeyCode::Escape))
    Application::Quit();
}

void ChallengeBoard::ShowGameOver() {
  if (auto *ads = FindObjectOfType<AdvertManager>())
    ads->ShowInterstitial();
  if (GameObject *g = gameOverPanel.get())
    g->SetActive(true);
  if (GameObject *w = winPanel.get())
    w->SetActive(false);
  gameObject()->SetActive(false);
}

void ChallengeBoard::ShowWin() {
  if (GameObject *g = gameOverPanel.get())
    g->SetActive(false);
  if (GameObject *w = winPanel.get())
    w->SetActive(true);
  gameObject()->SetActive(false);
}

void ChallengeBoard::UpdateBoard() {
  if (Text *b = Board.get())
    if (Text *t = Tempo.get())
      b->text = t->text;
}

} // namespace plv
