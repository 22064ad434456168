// Where SDL's software renderer lands a draw (SdlExecutor::landing): any two draws that the
// executor says land alike set the same pixels, drawn straight into a surface as the game's
// window is or into a frame texture as a wide window's is; and a shape one edge of which moved
// changes no pixel outside the part that SdlExecutor::changedPart names. Draws at random
// places, sizes, corners, colours and tints over a backdrop of random pixels, each beside the
// same draw moved by fractions of a pixel.
#include "platform/sdl/SdlExecutor.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace plv {
namespace {

constexpr int kW = 200, kH = 160;

class Landing : public ::testing::TestWithParam<bool> {
public:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    executor = std::make_unique<SdlExecutor>(renderer, PLV_CONTENT_DIR);
    if (GetParam()) {
      executor->drawInto(surface);
    } else {
      frame =
          SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kW, kH);
      ASSERT_NE(frame, nullptr);
      SDL_SetRenderTarget(renderer, frame);
    }
    Pixels noise{kW, kH, std::vector<uint32_t>(static_cast<size_t>(kW) * kH)};
    for (uint32_t &p : noise.argb)
      p = 0xff000000u | (random() & 0xffffffu);
    backdrop = executor->upload(noise).id;
    // A picture with clear, faint, half and opaque texels.
    Pixels pic{37, 23, std::vector<uint32_t>(37 * 23)};
    const uint32_t alphas[] = {0, 0x10, 0x80, 0xff, 0xff};
    for (uint32_t &p : pic.argb)
      p = (alphas[random() % 5] << 24) | (random() & 0xffffffu);
    picture = executor->upload(pic);
    Pixels solid{31, 19, std::vector<uint32_t>(31 * 19)};
    for (uint32_t &p : solid.argb)
      p = 0xff000000u | (random() & 0xffffffu);
    opaquePicture = executor->upload(solid);
  }
  void TearDown() override {
    executor.reset();
    if (frame)
      SDL_DestroyTexture(frame);
    if (renderer)
      SDL_DestroyRenderer(renderer);
    if (surface)
      SDL_FreeSurface(surface);
  }

  // The target's pixels after the backdrop and then `d`.
  std::vector<Uint32> drawn(const DrawCall &d) {
    executor->quad(backdrop, nullptr, {0, 0, kW, kH}, 0, false, Color::White(), true, true);
    switch (d.kind) {
    case DrawCall::Kind::Gradient:
      executor->gradient(d.r, d.c1, d.c2);
      break;
    case DrawCall::Kind::RoundRect:
      executor->roundRect(d.r, d.a, d.c1);
      break;
    case DrawCall::Kind::Outline:
      executor->outline(d.r, d.a, d.b, d.c1);
      break;
    case DrawCall::Kind::Shadow:
      executor->shadow(d.r, d.a, d.b, d.c1);
      break;
    case DrawCall::Kind::Quad:
      executor->quad(d.texture, d.hasSrc ? &d.src : nullptr, d.r, d.a, d.flipX, d.c1, d.opaque,
                     d.snap);
      break;
    case DrawCall::Kind::Pie:
      executor->pie(d.texture, d.r, d.a, d.c1);
      break;
    }
    std::vector<Uint32> px(static_cast<size_t>(kW) * kH);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kW * 4);
    return px;
  }

  float uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  }
  // Within a pixel or so of v.
  float near(float v) { return v + uniform(-0.45f, 0.45f); }
  Color colour() {
    const float alphas[] = {1, 1, 0.999f, 0.5f, 0.2f, 0.0015f};
    return {uniform(0, 1), uniform(0, 1), uniform(0, 1), alphas[random() % 6]};
  }
  Color nearly(Color c) {
    auto by = [&](float v) {
      return random() % 2 ? v : std::clamp(v + uniform(-0.002f, 0.002f), 0.0f, 1.0f);
    };
    return {by(c.r), by(c.g), by(c.b), c.a >= 1 && random() % 2 ? 1 : by(c.a)};
  }

  std::mt19937 random{27};
  SDL_Surface *surface = nullptr;
  SDL_Renderer *renderer = nullptr;
  SDL_Texture *frame = nullptr;
  std::unique_ptr<SdlExecutor> executor;
  DrawExecutor::TextureId backdrop = 0;
  DrawExecutor::Texture picture, opaquePicture;
};

TEST_P(Landing, DrawsThatLandAlikeSetTheSamePixels) {
  struct Kind {
    const char *name;
    std::function<DrawCall()> make;          // a draw somewhere
    std::function<DrawCall(DrawCall)> moved; // the same, moved by fractions
  };
  auto place = [&] {
    float x = uniform(-30, kW - 10), y = uniform(-30, kH - 10);
    return ScreenRect{x, y, uniform(0.5f, 120), uniform(0.5f, 90)};
  };
  auto nearPlace = [&](ScreenRect r) {
    return ScreenRect{near(r.x), near(r.y), near(r.w), near(r.h)};
  };
  auto shape = [&](DrawCall::Kind k) {
    DrawCall d;
    d.kind = k;
    d.r = place();
    d.a = uniform(0, 40);
    d.b = uniform(0.3f, 12);
    d.c1 = colour();
    return d;
  };
  auto nearShape = [&](DrawCall d) {
    d.r = nearPlace(d.r);
    d.a = std::max(0.0f, near(d.a));
    d.b = std::max(0.0f, near(d.b));
    d.c1 = nearly(d.c1);
    return d;
  };
  const std::vector<Kind> kinds = {
      {"gradient",
       [&] {
         DrawCall d;
         d.kind = DrawCall::Kind::Gradient;
         d.r = place();
         d.c1 = colour(), d.c2 = random() % 2 ? colour() : Color{0.2f, 0.5f, 0.7f, 1};
         return d;
       },
       [&](DrawCall d) {
         d.r = nearPlace(d.r);
         return d;
       }},
      {"rounded shape", [&] { return shape(DrawCall::Kind::RoundRect); }, nearShape},
      {"outline", [&] { return shape(DrawCall::Kind::Outline); }, nearShape},
      {"shadow", [&] { return shape(DrawCall::Kind::Shadow); },
       [&](DrawCall d) {
         Color c = d.c1;
         d = nearShape(d);
         d.c1 = c; // a shadow's colour counts to the last fraction
         return d;
       }},
      {"picture",
       [&] {
         DrawCall d;
         d.kind = DrawCall::Kind::Quad;
         const DrawExecutor::Texture &t = random() % 3 ? picture : opaquePicture;
         d.texture = t.id;
         d.opaque = t.opaque && random() % 2;
         d.snap = random() % 4 != 0;
         switch (random() % 4) {
         case 0: // at its own size, give or take a pixel
           d.r = {uniform(-20, kW - 10), uniform(-20, kH - 10), t.w + uniform(-1, 1),
                  t.h + uniform(-1, 1)};
           break;
         case 1: // a part of it
           d.hasSrc = true;
           d.src = {static_cast<int>(random() % 8), static_cast<int>(random() % 6), 20, 12};
           d.r = place();
           break;
         default:
           d.r = place();
         }
         d.c1 = random() % 2 ? Color::White() : colour();
         return d;
       },
       [&](DrawCall d) {
         d.r = nearPlace(d.r);
         d.c1 = nearly(d.c1);
         return d;
       }},
  };
  for (const Kind &k : kinds) {
    int alike = 0;
    for (int n = 0; n < 1000; ++n) {
      DrawCall a = k.make(), b = k.moved(a);
      if (!(executor->landing(a) == executor->landing(b)))
        continue;
      ++alike;
      std::vector<Uint32> pa = drawn(a), pb = drawn(b);
      long differing = 0;
      for (size_t i = 0; i < pa.size(); ++i)
        differing += pa[i] != pb[i];
      ASSERT_EQ(differing, 0) << k.name << ": " << a.r.x << " " << a.r.y << " " << a.r.w << " "
                              << a.r.h << " and " << b.r.x << " " << b.r.y << " " << b.r.w << " "
                              << b.r.h;
    }
    EXPECT_GT(alike, 40) << k.name << ": too few draws landed alike to tell";
  }
}

TEST_P(Landing, TurnedMirroredAndSweptDrawsKeepEveryFraction) {
  DrawCall turned;
  turned.kind = DrawCall::Kind::Quad;
  turned.texture = picture.id;
  turned.r = {40.2f, 30.3f, 60, 40};
  turned.a = 12.5f;
  DrawCall mirrored = turned;
  mirrored.a = 0, mirrored.flipX = true;
  DrawCall pie;
  pie.kind = DrawCall::Kind::Pie;
  pie.r = {40.2f, 30.3f, 60, 40};
  pie.a = 0.4f;
  for (DrawCall d : {turned, mirrored, pie}) {
    DrawCall e = d;
    e.r.x += 0.01f;
    EXPECT_FALSE(executor->landing(d) == executor->landing(e));
  }
}

TEST_P(Landing, AShapeWhoseEdgeMovedChangesOnlyThePartNamed) {
  int parts = 0;
  for (int n = 0; n < 600; ++n) {
    DrawCall a;
    a.kind = random() % 3 ? DrawCall::Kind::RoundRect : DrawCall::Kind::Outline;
    a.r = {uniform(1, 60), uniform(1, 50), uniform(10, 130), uniform(6, 100)};
    a.a = uniform(0, 20);
    a.b = uniform(0.5f, 6);
    a.c1 = colour();
    DrawCall b = a;
    float by = uniform(-12, 12);
    switch (random() % 4) {
    case 0:
      b.r.x += by, b.r.w -= by; // the left edge
      break;
    case 1:
      b.r.w += by; // the right edge
      break;
    case 2:
      b.r.y += by, b.r.h -= by;
      break;
    default:
      b.r.h += by;
    }
    PixelRect part;
    if (!executor->changedPart(executor->landing(a), executor->landing(b), part))
      continue;
    ++parts;
    std::vector<Uint32> pa = drawn(a), pb = drawn(b);
    long outside = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        size_t i = static_cast<size_t>(y) * kW + x;
        bool in = x >= part.x && x < part.x + part.w && y >= part.y && y < part.y + part.h;
        outside += !in && pa[i] != pb[i];
      }
    ASSERT_EQ(outside, 0) << a.r.x << " " << a.r.y << " " << a.r.w << " " << a.r.h << " to "
                          << b.r.x << " " << b.r.y << " " << b.r.w << " " << b.r.h;
  }
  EXPECT_GT(parts, 150) << "too few shapes changed in a part to tell";
}

INSTANTIATE_TEST_SUITE_P(StraightAndThroughATexture, Landing, ::testing::Values(true, false),
                         [](const auto &info) {
                           return std::string(info.param ? "Straight" : "FrameTexture");
                         });

} // namespace
} // namespace plv
