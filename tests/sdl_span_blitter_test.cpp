// The software renderer's own blending gives SDL's bytes: the span blitter against SDL's blits
// on a table of texels, tints and clips, and the painter drawing straight into a surface (the
// window's pixels, 32 bits with or without alpha) against the same draws through SDL into a
// target texture, as the frame was drawn before.
#include "platform/sdl/Painter.hpp"
#include "platform/sdl/SpanBlitter.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace plv {
namespace {

using SpanBlitter::Plane;
using SpanBlitter::Rounding;
using SpanBlitter::Tint;

// Texels of every kind a picture has: clear, faint, half, nearly and fully opaque, in runs
// (as a shape's edge has them) and alone.
void fillTexels(SDL_Surface *s, std::mt19937 &rng) {
  const Uint8 alphas[] = {0, 1, 2, 127, 128, 129, 254, 255};
  auto *p = static_cast<Uint32 *>(s->pixels);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      Uint32 a = y % 3 == 0 ? alphas[(x / 5) % 8] : y % 3 == 1 ? alphas[x % 8] : rng() >> 24;
      p[y * s->pitch / 4 + x] = a << 24 | (rng() & 0xffffff);
    }
}

Plane planeOf(SDL_Surface *s) {
  return {static_cast<uint32_t *>(s->pixels), s->pitch / 4, s->w, s->h};
}

struct Case {
  const char *what;
  SDL_Rect src, dst;
  bool clipped;
  SDL_Rect clip;
};

TEST(SpanBlitter, BlendsAsSdlsSoftwareRendererOnATableOfTexelsTintsAndClips) {
  // This machine's SDL rounds as the blitter does, so every case below is the blitter's.
  ASSERT_TRUE(SpanBlitter::agrees(Rounding::Divide));
  ASSERT_TRUE(SpanBlitter::agrees(Rounding::Shift));
  constexpr int kW = 96, kH = 80;
  std::mt19937 rng(7);
  SDL_Surface *texels = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
  fillTexels(texels, rng);
  SDL_Surface *theirs = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer *r = SDL_CreateSoftwareRenderer(theirs);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  SDL_Texture *t = SDL_CreateTextureFromSurface(r, texels);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  std::vector<Uint32> under(kW * kH), ours(kW * kH);
  for (Uint32 &p : under)
    p = rng();
  const Tint tints[] = {{255, 255, 255, 255}, {51, 51, 178, 255}, {255, 255, 255, 66},
                        {149, 77, 227, 223},  {0, 0, 0, 1},       {255, 255, 255, 0}};
  const Case cases[] = {
      {"at its size", {0, 0, 40, 30}, {10, 12, 40, 30}, false, {}},
      {"a part at its size", {7, 3, 21, 17}, {50, 40, 21, 17}, false, {}},
      {"cut by a clip", {0, 0, 40, 30}, {10, 12, 40, 30}, true, {20, 15, 13, 40}},
      {"past the target's corner", {0, 0, 40, 30}, {-9, -7, 40, 30}, false, {}},
      {"past the far edges", {0, 0, 40, 30}, {70, 60, 40, 30}, false, {}},
      {"one texel wide, stretched across", {5, 0, 1, 30}, {3, 20, 77, 30}, false, {}},
      {"one texel tall, stretched down", {0, 9, 40, 1}, {30, 2, 40, 61}, false, {}},
      {"one texel, stretched both ways", {11, 4, 1, 1}, {4, 4, 50, 33}, false, {}},
      {"stretched past the target", {5, 0, 1, 30}, {60, 20, 50, 30}, false, {}},
      // SDL resamples a stretch that a clip cuts from a rounded texel; the painter cuts its
      // stretches to the clip itself, so a clip never cuts one.
      {"stretched within a clip", {0, 9, 40, 1}, {30, 20, 40, 30}, true, {25, 15, 60, 50}},
  };
  for (const Case &c : cases)
    for (const Tint &tint : tints) {
      SCOPED_TRACE(std::string(c.what) + ", tint " + std::to_string(tint.r) + " " +
                   std::to_string(tint.g) + " " + std::to_string(tint.b) + " " +
                   std::to_string(tint.a));
      std::memcpy(theirs->pixels, under.data(), under.size() * 4);
      SDL_RenderSetClipRect(r, c.clipped ? &c.clip : nullptr);
      SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
      SDL_SetTextureAlphaMod(t, tint.a);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_RenderCopy(r, t, &c.src, &c.dst);
      SDL_RenderFlush(r);
      ours = under;
      Plane to{ours.data(), kW, kW, kH};
      bool stretched = c.src.w != c.dst.w || c.src.h != c.dst.h;
      bool inside =
          c.dst.x >= 0 && c.dst.y >= 0 && c.dst.x + c.dst.w <= kW && c.dst.y + c.dst.h <= kH;
      SpanBlitter::blend(to, c.clipped ? c.clip : SDL_Rect{0, 0, kW, kH}, planeOf(texels), c.src,
                         c.dst, tint, SpanBlitter::RoundingOf(tint, stretched, inside));
      EXPECT_EQ(std::memcmp(theirs->pixels, ours.data(), ours.size() * 4), 0);

      // A fill of the tint's colour, blended, over the same place.
      std::memcpy(theirs->pixels, under.data(), under.size() * 4);
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(r, tint.r, tint.g, tint.b, tint.a);
      SDL_RenderFillRect(r, &c.dst);
      SDL_RenderFlush(r);
      ours = under;
      SpanBlitter::fill(to, c.clipped ? c.clip : SDL_Rect{0, 0, kW, kH}, c.dst, tint);
      EXPECT_EQ(std::memcmp(theirs->pixels, ours.data(), ours.size() * 4), 0) << "fill";
    }
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(theirs);
  SDL_FreeSurface(texels);
}

// A frame's worth of the painter's draws: shapes, outlines, soft shadows, see-through fills and
// pictures, tinted and not, inside, across the edges and under clips.
void paintTable(Painter &p, SDL_Texture *picture, const Plane *texels) {
  const Color colours[] = {{1, 1, 1, 1},
                           {0.2f, 0.6f, 0.9f, 1},
                           {1, 1, 1, 0.4f},
                           {0.9f, 0.3f, 0.1f, 0.75f},
                           {0, 0, 0, 0.2f}};
  const SDL_Rect clips[] = {{0, 0, 0, 0}, {30, 40, 150, 90}, {-10, 150, 60, 200}};
  p.clear({0.1f, 0.2f, 0.3f, 1});
  p.gradient({0, 0, 200, 300}, {0.0f, 0.2f, 0.3f, 1}, {0.5f, 0.1f, 0.2f, 1});
  int i = 0;
  for (const SDL_Rect &clip : clips) {
    p.clip(clip.w > 0 ? &clip : nullptr);
    for (const Color &c : colours) {
      float x = static_cast<float>((i * 37) % 220) - 20,
            y = static_cast<float>((i * 53) % 320) - 20;
      p.shadow({x, y, 90, 60}, 14, 9, c);
      p.roundRect({x + 5, y + 5, 80, 50}, 12.4f, c);
      p.outline({x + 2, y + 30, 70, 40}, 10, 3, c);
      p.roundRect({x - 30, y + 60, 300, 20}, 4, c); // wider than the target
      p.picture(picture, nullptr, {x + 20, y + 10, 40, 30}, 0, false, c, false, true, texels);
      SDL_Rect part{5, 5, 20, 12};
      p.picture(picture, &part, {x - 15.5f, y + 40.7f, 20, 12}, 0, false, c, false, true, texels);
      // Stretched smoothly: larger, smaller, a part, across the target's edges.
      p.picture(picture, nullptr, {x + 3.3f, y + 7.8f, 57.6f, 43.2f}, 0, false, c, false, false,
                texels);
      p.picture(picture, nullptr, {x + 50, y - 4, 23, 17}, 0, false, c, false, false, texels);
      p.picture(picture, &part, {x - 40, y + 120, 45, 33}, 0, false, c, false, false, texels);
      // Mirrored (a tile halfway through its turn): at its size, and narrowed.
      p.picture(picture, nullptr, {x - 7, y + 90, 40, 30}, 0, true, c, false, true, texels);
      p.picture(picture, nullptr, {x + 60.4f, y + 70.2f, 13.7f, 30}, 0, true, c, false, false,
                texels);
      ++i;
    }
  }
  p.clip(nullptr);
}

// The table painted into a target texture through SDL, and straight into a surface of `format`.
void compareStraightAndThroughSdl(Uint32 format) {
  constexpr int kW = 200, kH = 300;
  std::mt19937 rng(3);
  SDL_Surface *texels = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
  fillTexels(texels, rng);

  SDL_Surface *window = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer *r = SDL_CreateSoftwareRenderer(window);
  SDL_Texture *frame =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kW, kH);
  SDL_Texture *picture = SDL_CreateTextureFromSurface(r, texels);
  SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
  std::vector<Uint32> before(kW * kH);
  {
    Painter p(r);
    SDL_SetRenderTarget(r, frame);
    paintTable(p, picture, nullptr);
    SDL_Rect all{0, 0, kW, kH};
    ASSERT_EQ(SDL_RenderReadPixels(r, &all, SDL_PIXELFORMAT_ARGB8888, before.data(), kW * 4), 0);
  }

  SDL_Surface *straight = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
  SDL_Renderer *r2 = SDL_CreateSoftwareRenderer(straight);
  SDL_Texture *streaming =
      SDL_CreateTexture(r2, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 40, 30);
  SDL_UpdateTexture(streaming, nullptr, texels->pixels, texels->pitch);
  SDL_SetTextureScaleMode(streaming, SDL_ScaleModeLinear);
  void *pixels = nullptr;
  int pitch = 0;
  ASSERT_EQ(SDL_LockTexture(streaming, nullptr, &pixels, &pitch), 0);
  SDL_UnlockTexture(streaming);
  Plane plane{static_cast<uint32_t *>(pixels), pitch / 4, 40, 30};
  std::vector<Uint32> after(kW * kH);
  {
    Painter p(r2);
    p.drawInto(straight);
    paintTable(p, streaming, &plane);
    SDL_Rect all{0, 0, kW, kH};
    ASSERT_EQ(SDL_RenderReadPixels(r2, &all, SDL_PIXELFORMAT_ARGB8888, after.data(), kW * 4), 0);
  }
  // A surface without alpha keeps the colours only (as the window shows them).
  const bool alpha = SDL_ISPIXELFORMAT_ALPHA(format);
  long differing = 0;
  for (size_t i = 0; i < before.size(); ++i)
    differing += (alpha ? before[i] : before[i] | 0xff000000u) !=
                 (alpha ? after[i] : after[i] | 0xff000000u);
  EXPECT_EQ(differing, 0) << SDL_GetPixelFormatName(format);

  SDL_DestroyTexture(streaming);
  SDL_DestroyRenderer(r2);
  SDL_FreeSurface(straight);
  SDL_DestroyTexture(picture);
  SDL_DestroyTexture(frame);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(window);
  SDL_FreeSurface(texels);
}

TEST(SpanBlitter, ThePainterDrawingStraightLeavesTheBytesOfItsDrawsThroughSdl) {
  compareStraightAndThroughSdl(SDL_PIXELFORMAT_ARGB8888);
  compareStraightAndThroughSdl(SDL_PIXELFORMAT_RGB888); // a window's pixels
}

// Turned pictures (a tapped tile's sparkle, the home's turning one) are ours where the painter
// draws straight: each random case through SDL's rotation and through ours, onto the same
// pixels, must leave the same bytes. Half the pictures are mostly clear, whose clear blocks the
// turn skips.
void compareTurnedWithSdls(Uint32 format, int cases) {
  constexpr int kW = 160, kH = 140;
  std::mt19937 rng(format);
  auto uniform = [&rng](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  SDL_Surface *theirs = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
  SDL_Surface *ours = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
  SDL_Renderer *sdl = SDL_CreateSoftwareRenderer(theirs);
  SDL_Renderer *straight = SDL_CreateSoftwareRenderer(ours);
  ASSERT_TRUE(sdl && straight) << SDL_GetError();
  std::vector<Uint32> under(kW * kH);
  const float quarter[] = {0.38f,  -0.77f, 1,       12.5f, -30,    45,     89.99f,
                           90.01f, 135,    -179.5f, 181,   270.2f, 359.6f, 400};
  const Color tints[] = {
      {1, 1, 1, 1}, {1, 1, 1, 0.5f}, {0.2f, 0.6f, 0.9f, 1}, {0.9f, 0.3f, 0.1f, 0.7f}};
  long differing = 0;
  for (int n = 0; n < cases && differing == 0; ++n) {
    const int tw = pick(1, 64), th = pick(1, 64);
    SDL_Surface *texels = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_ARGB8888);
    fillTexels(texels, rng);
    if (pick(0, 1) == 0) {
      // Mostly clear, as a sparkle's rays are: a few patches and lone texels left.
      auto *p = static_cast<Uint32 *>(texels->pixels);
      std::vector<bool> kept(static_cast<size_t>(tw * th));
      for (int patch = pick(0, 4); patch > 0; --patch) {
        int x0 = pick(0, tw - 1), y0 = pick(0, th - 1), pw = pick(1, 12), ph = pick(1, 12);
        for (int y = y0; y < std::min(th, y0 + ph); ++y)
          for (int x = x0; x < std::min(tw, x0 + pw); ++x)
            kept[static_cast<size_t>(y * tw + x)] = true;
      }
      for (int lone = pick(0, 3); lone > 0; --lone)
        kept[static_cast<size_t>(pick(0, tw * th - 1))] = true;
      for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x)
          if (!kept[static_cast<size_t>(y * tw + x)])
            p[y * texels->pitch / 4 + x] &= 0x00ffffffu; // clear, its colour left
    }
    SDL_Texture *plain = SDL_CreateTextureFromSurface(sdl, texels);
    SDL_Texture *streaming =
        SDL_CreateTexture(straight, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, tw, th);
    SDL_UpdateTexture(streaming, nullptr, texels->pixels, texels->pitch);
    void *pixels = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(streaming, nullptr, &pixels, &pitch), 0);
    SDL_UnlockTexture(streaming);
    Plane plane{static_cast<uint32_t *>(pixels), pitch / 4, tw, th};
    SDL_SetTextureScaleMode(plain, SDL_ScaleModeLinear);
    SDL_SetTextureScaleMode(streaming, SDL_ScaleModeLinear);

    // Its own size or stretched, whole or a part, on whole pixels or between them, partly off
    // the target; turned a little, a lot, either way, nearly a quarter; mirrored or not.
    const int sizing = pick(0, 2);
    float w = sizing == 0 ? static_cast<float>(tw) : static_cast<float>(tw) * uniform(0.2f, 2.5f);
    float h = sizing == 0 ? static_cast<float>(th) : static_cast<float>(th) * uniform(0.2f, 2.5f);
    SDL_FRect dst{uniform(-40, kW), uniform(-40, kH), w, h};
    if (pick(0, 2) == 0)
      dst.x = std::round(dst.x), dst.y = std::round(dst.y);
    SDL_Rect part{pick(0, tw - 1), pick(0, th - 1), 0, 0};
    part.w = pick(1, tw - part.x), part.h = pick(1, th - part.y);
    const bool cut = pick(0, 3) == 0;
    const float angle = pick(0, 1) ? quarter[pick(0, 13)] : uniform(-720, 720);
    const bool flip = pick(0, 3) == 0;
    const Color tint = tints[pick(0, 3)];
    SDL_Rect clip{pick(-20, kW), pick(-20, kH), pick(1, kW), pick(1, kH)};
    const bool clipped = pick(0, 1) == 0;
    for (Uint32 &p : under)
      p = rng();
    std::memcpy(theirs->pixels, under.data(), under.size() * 4);
    std::memcpy(ours->pixels, under.data(), under.size() * 4);
    {
      Painter p(sdl);
      p.clip(clipped ? &clip : nullptr);
      p.picture(plain, cut ? &part : nullptr, dst, angle, flip, tint, false, sizing == 0);
      SDL_RenderFlush(sdl);
    }
    {
      Painter p(straight);
      p.drawInto(ours);
      p.clip(clipped ? &clip : nullptr);
      p.picture(streaming, cut ? &part : nullptr, dst, angle, flip, tint, false, sizing == 0,
                &plane);
      SDL_RenderFlush(straight);
    }
    const bool alpha = SDL_ISPIXELFORMAT_ALPHA(format);
    const auto *a = static_cast<const Uint32 *>(theirs->pixels);
    const auto *b = static_cast<const Uint32 *>(ours->pixels);
    for (int i = 0; i < kW * kH; ++i)
      differing += (alpha ? a[i] : a[i] | 0xff000000u) != (alpha ? b[i] : b[i] | 0xff000000u);
    EXPECT_EQ(differing, 0) << "case " << n << ": " << tw << " x " << th << " to " << dst.x << ", "
                            << dst.y << " " << dst.w << " x " << dst.h << ", angle " << angle
                            << (flip ? ", mirrored" : "") << (cut ? ", a part" : "")
                            << (clipped ? ", clipped" : "");
    SDL_DestroyTexture(plain);
    SDL_DestroyTexture(streaming);
    SDL_FreeSurface(texels);
  }
  SDL_DestroyRenderer(sdl);
  SDL_DestroyRenderer(straight);
  SDL_FreeSurface(theirs);
  SDL_FreeSurface(ours);
}

TEST(SpanBlitter, TurnedPicturesLeaveTheBytesOfSdlsRotation) {
  compareTurnedWithSdls(SDL_PIXELFORMAT_ARGB8888, 400);
  compareTurnedWithSdls(SDL_PIXELFORMAT_RGB888, 400); // a window's pixels
}

} // namespace
} // namespace plv
