#include "board/NumberBoard.hpp"
#include "board/NumberTile.hpp"
#include "board/TileFaces.hpp"
#include "platform/Camera.hpp"
#include "platform/Random.hpp"

#include <algorithm>
#include <cmath>

namespace plv {

void NumberBoard::ShowFlag(const LevelRecord &level) {
  if (GameObject *bg = background.get())
    if (auto *view = bg->GetComponent<SpriteRenderer>())
      view->sprite = level.FlagBackground;
}

void NumberBoard::readLevel(const LevelRecord &level) {
  ShowFlag(level);
  tileCount = level.NumberOfButtons;
  numberOffset = level.Startfrom > 0 ? level.Startfrom - 1 : 0;
}

void NumberBoard::SetUp(float tileWait) {
  // A build cut short leaves numbers behind; a board that reused them could repeat or miss
  // numbers and never be won.
  numbers.clear();
  for (int i = 0; i < tileCount; ++i)
    numbers.insert(numbers.begin() + i, i + numberOffset + 1);
  if (FullScreen) {
    Camera *cam = Camera::main();
    H = cam ? cam->orthographicSize : 5;
    W = H * (cam ? cam->aspect() : 9.0f / 16.0f);
    topLeft = {-W, H};
  } else if (GameObject *g = Ground.get()) {
    Vec3 s = g->transform.localScale, p = g->transform.position();
    H = 0.5f * s.y;
    W = 0.5f * s.x;
    topLeft = {p.x - 0.5f * s.x, p.y + 0.5f * s.y};
  }
  StartCoroutine("placeTiles", placeTiles(tileWait));
}

Task NumberBoard::placeTiles(float tileWait) {
  const float s = std::sqrt(static_cast<float>(tileCount));
  const Vec3 t = block.localScale;
  for (float x = 0; x < s; ++x) {
    for (float y = 0; y < s; ++y) {
      GameObject *tile = Instantiate(block);
      tile->transform.localScale = {2 * W / s - offset, 2 * H / s - offset, 1};
      Vec3 pos{topLeft.x + 2 * W * x * t.x / s, topLeft.y - 2 * H * y * t.y / s, 0};
      Vec3 sc = tile->transform.localScale;
      tile->transform.setPosition({pos.x + 0.5f * sc.x, pos.y - 0.5f * sc.y, 0});
      int k = number();
      if (auto *p = tile->GetComponent<NumberTile>())
        p->number.insert(p->number.begin(), k);
      Sprite face = faceOf(k);
      if (auto *view = tile->GetComponent<SpriteRenderer>()) {
        view->sprite = face;
        view->sortingOrder = k;
      }
      tile->name = std::to_string(k);
      tile->SetParent(Ground.get(), true);
      if (auto *holder = tile->GetComponent<TileFaces>())
        holder->image.push_back(face);
      co_await seconds(tileWait);
    }
  }
}

int NumberBoard::number() {
  if (numbers.empty())
    return 0;
  int index = Random::Range(0, static_cast<int>(numbers.size()));
  int v = numbers[static_cast<size_t>(index)];
  numbers.erase(std::find(numbers.begin(), numbers.end(), v));
  return v;
}

Sprite NumberBoard::faceOf(int n) const {
  if (n < 1 || n > static_cast<int>(faces.size()))
    return {}; // no face for it: the catalogue's checks keep boards from asking
  return faces[static_cast<size_t>(n - 1)];
}

} // namespace plv
