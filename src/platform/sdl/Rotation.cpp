#include "platform/sdl/Rotation.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace plv::Rotation {

Turn Of(SDL_Rect place, SDL_FPoint centre, double angle) {
  Turn t;
  // A whole number of quarter turns takes another way through SDL.
  if (place.w <= 0 || place.h <= 0 || !std::isfinite(angle) || std::fabs(angle) > 1e6 ||
      static_cast<int>(angle / 90) == angle / 90)
    return t;
  const double radians = angle * (std::numbers::pi / 180.0);
  const double sin = std::sin(radians), cos = std::cos(radians);
  // The box round the outer texels' centres, turned.
  const double cx = centre.x, cy = centre.y;
  const double xs[2] = {0.5 - cx, place.w - 0.5 - cx}, ys[2] = {0.5 - cy, place.h - 0.5 - cy};
  double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
  for (double x : xs)
    for (double y : ys) {
      const double tx = x * cos - y * sin, ty = x * sin + y * cos;
      minX = std::min(minX, tx), maxX = std::max(maxX, tx);
      minY = std::min(minY, ty), maxY = std::max(maxY, ty);
    }
  const int x0 = static_cast<int>(std::floor(cx + minX)),
            x1 = static_cast<int>(std::ceil(cx + maxX));
  const int y0 = static_cast<int>(std::floor(cy + minY)),
            y1 = static_cast<int>(std::ceil(cy + maxY));
  if (x1 <= x0 || y1 <= y0)
    return t;
  t.ok = true;
  t.box = {place.x + x0, place.y + y0, x1 - x0, y1 - y0};
  t.w = place.w, t.h = place.h;
  // Turned back: clockwise on screen is the other way round in the picture.
  t.cos16 = static_cast<int>(cos * 65536.0);
  t.sin16 = static_cast<int>(-sin * 65536.0);
  t.centreX16 = static_cast<int>(cx * 65536.0);
  t.centreY16 = static_cast<int>(cy * 65536.0);
  t.centreX = cx, t.centreY = cy;
  t.boxX = x0, t.boxY = y0;
  return t;
}

namespace {

// Between a and b by `f` of 65536, as SDL weighs a channel (rounded towards the lower value).
inline int between(int a, int b, int f) { return a + (((b - a) * f) >> 16); }

// The four texels c00 c01 / c10 c11 weighted by ex across and ey down, channel by channel.
inline uint32_t sample(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int ex, int ey) {
  uint32_t out = 0;
  for (int k = 0; k < 32; k += 8) {
    const int top = between(c00 >> k & 255, c01 >> k & 255, ex);
    const int bottom = between(c10 >> k & 255, c11 >> k & 255, ex);
    out |= static_cast<uint32_t>(between(top, bottom, ey) & 255) << k;
  }
  return out;
}

// Which blocks of kBlock × kBlock texels of a picture hold one that is not clear: a run of pixels
// whose samples reach only clear blocks is clear, and its texels need not be read.
constexpr int kBlock = 8;
struct Blocks {
  const std::vector<uint8_t> &any;
  int cols;
  // Whether any texel in x0..x1, y0..y1 (inclusive, inside the picture) is not clear.
  bool reached(int x0, int y0, int x1, int y1) const {
    for (int by = y0 / kBlock; by <= y1 / kBlock; ++by)
      for (int bx = x0 / kBlock; bx <= x1 / kBlock; ++bx)
        if (any[static_cast<size_t>(by) * cols + bx])
          return true;
    return false;
  }
};

Blocks blocksOf(const SpanBlitter::Plane &from, std::vector<uint8_t> &any) {
  const int cols = (from.w + kBlock - 1) / kBlock, rows = (from.h + kBlock - 1) / kBlock;
  any.assign(static_cast<size_t>(cols) * rows, 0);
  for (int y = 0; y < from.h; ++y) {
    const uint32_t *p = from.pixels + static_cast<size_t>(y) * from.pitch;
    uint8_t *marks = any.data() + static_cast<size_t>(y / kBlock) * cols;
    const int whole = from.w / kBlock;
    for (int bx = 0; bx < whole; ++bx) {
      uint32_t seen = 0;
      for (int k = 0; k < kBlock; ++k)
        seen |= p[bx * kBlock + k];
      marks[bx] |= (seen >> 24) != 0;
    }
    if (whole < cols) {
      uint32_t seen = 0;
      for (int x = whole * kBlock; x < from.w; ++x)
        seen |= p[x];
      marks[whole] |= (seen >> 24) != 0;
    }
  }
  return {any, cols};
}

// Where a row's texels are not all clear: from `first` to before `end` (first >= end: nowhere).
struct Span {
  int first = 0, end = 0;
  void add(int from, int to) {
    if (first >= end)
      first = from;
    end = to;
  }
};

// One row's texels from u, v on, stepping du, dv each pixel; n of them into out.
Span sampleRow(uint32_t *out, int n, int u, int v, int du, int dv, const SpanBlitter::Plane &from,
               int w, int h, bool flipX, const Blocks &blocks);

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define PLV_TURN_AVX2 __attribute__((target("avx2")))

PLV_TURN_AVX2 inline __m256i between8(__m256i a, __m256i b, __m256i f) {
  return _mm256_add_epi32(a, _mm256_srai_epi32(_mm256_mullo_epi32(_mm256_sub_epi32(b, a), f), 16));
}
PLV_TURN_AVX2 inline __m256i channel8(__m256i c, __m128i shift) {
  return _mm256_and_si256(_mm256_srl_epi32(c, shift), _mm256_set1_epi32(255));
}

// The texels at `at` and the ones after them, where `inside`, as two rows of eight.
PLV_TURN_AVX2 inline void pairs8(const int *texels, __m256i at, __m256i inside, __m256i &left,
                                 __m256i &right) {
  const __m256i zero = _mm256_setzero_si256();
  const auto *base = reinterpret_cast<const long long *>(texels);
  const __m256i low =
      _mm256_mask_i32gather_epi64(zero, base, _mm256_castsi256_si128(at),
                                  _mm256_cvtepi32_epi64(_mm256_castsi256_si128(inside)), 4);
  const __m256i high =
      _mm256_mask_i32gather_epi64(zero, base, _mm256_extracti128_si256(at, 1),
                                  _mm256_cvtepi32_epi64(_mm256_extracti128_si256(inside, 1)), 4);
  // Lanes 0 1 4 5 | 2 3 6 7 after the shuffle, put back in order.
  const __m256 lo = _mm256_castsi256_ps(low), hi = _mm256_castsi256_ps(high);
  left = _mm256_permute4x64_epi64(_mm256_castps_si256(_mm256_shuffle_ps(lo, hi, 0x88)), 0xd8);
  right = _mm256_permute4x64_epi64(_mm256_castps_si256(_mm256_shuffle_ps(lo, hi, 0xdd)), 0xd8);
}

// The same eight pixels at once: each channel weighed in 32-bit lanes, the texels gathered.
// Returns how many it did (a multiple of 8); the caller does the rest.
PLV_TURN_AVX2 int sampleRow8(uint32_t *out, int n, int u, int v, int du, int dv,
                             const SpanBlitter::Plane &from, int w, int h, bool flipX,
                             const Blocks &blocks, Span &span) {
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i uu =
      _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(du)));
  __m256i vv =
      _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(dv)));
  const __m256i du8 = _mm256_set1_epi32(du * 8), dv8 = _mm256_set1_epi32(dv * 8);
  const __m256i last = _mm256_set1_epi32(w - 1), lastY = _mm256_set1_epi32(h - 1);
  const __m256i none = _mm256_set1_epi32(-1), zero = _mm256_setzero_si256();
  const __m256i pitch = _mm256_set1_epi32(from.pitch);
  const __m256i fraction = _mm256_set1_epi32(0xffff);
  const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  const int *texels = reinterpret_cast<const int *>(from.pixels);
  int i = 0;
  for (; i + 8 <= n; i += 8, uu = _mm256_add_epi32(uu, du8), vv = _mm256_add_epi32(vv, dv8)) {
    __m256i *to = reinterpret_cast<__m256i *>(out + i);
    // The eight samples lie on a line: the texels they reach lie in the box of its two ends.
    const int u0 = u + i * du, v0 = v + i * dv, u7 = u0 + 7 * du, v7 = v0 + 7 * dv;
    int x0 = u0 >> 16, x7 = u7 >> 16;
    if (flipX)
      x0 = w - 1 - x0, x7 = w - 1 - x7;
    const int left = std::max(0, std::min(x0, x7)), right = std::min(w - 1, std::max(x0, x7) + 1);
    const int top = std::max(0, std::min(v0, v7) >> 16),
              bottom = std::min(h - 1, (std::max(v0, v7) >> 16) + 1);
    if (left > right || top > bottom || !blocks.reached(left, top, right, bottom)) {
      _mm256_storeu_si256(to, zero);
      continue;
    }
    __m256i dx = _mm256_srai_epi32(uu, 16);
    const __m256i dy = _mm256_srai_epi32(vv, 16);
    if (flipX)
      dx = _mm256_sub_epi32(last, dx);
    const __m256i inside = _mm256_and_si256(
        _mm256_and_si256(_mm256_cmpgt_epi32(dx, none), _mm256_cmpgt_epi32(last, dx)),
        _mm256_and_si256(_mm256_cmpgt_epi32(dy, none), _mm256_cmpgt_epi32(lastY, dy)));
    if (_mm256_testz_si256(inside, inside)) {
      _mm256_storeu_si256(to, zero);
      continue;
    }
    const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(dy, pitch), dx);
    // Each sample's two texels side by side read as one pair, for a row and the row below.
    const __m256i below = _mm256_add_epi32(at, pitch);
    __m256i c00, c01, c10, c11;
    pairs8(texels, at, inside, c00, c01);
    pairs8(texels, below, inside, c10, c11);
    if (flipX) // mirrored, the texel to the right is the one the sample starts from
      std::swap(c00, c01), std::swap(c10, c11);
    const __m256i alpha = _mm256_and_si256(
        _mm256_or_si256(_mm256_or_si256(c00, c01), _mm256_or_si256(c10, c11)), alphaBits);
    if (_mm256_testz_si256(alpha, alpha)) {
      _mm256_storeu_si256(to, zero);
      continue;
    }
    const __m256i ex = _mm256_and_si256(uu, fraction), ey = _mm256_and_si256(vv, fraction);
    __m256i sampled = zero;
    for (int k = 0; k < 32; k += 8) {
      const __m128i shift = _mm_cvtsi32_si128(k);
      const __m256i top = between8(channel8(c00, shift), channel8(c01, shift), ex);
      const __m256i bottom = between8(channel8(c10, shift), channel8(c11, shift), ex);
      sampled = _mm256_or_si256(sampled, _mm256_sll_epi32(between8(top, bottom, ey), shift));
    }
    // Clear where all four texels are: as the one-pixel way leaves it.
    const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
    _mm256_storeu_si256(to, _mm256_andnot_si256(clear, sampled));
    span.add(i, i + 8);
  }
  return i;
}

bool hasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}
#undef PLV_TURN_AVX2
#endif

Span sampleRow(uint32_t *out, int n, int u, int v, int du, int dv, const SpanBlitter::Plane &from,
               int w, int h, bool flipX, const Blocks &blocks) {
  Span span;
  int i = 0;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (hasAvx2()) {
    i = sampleRow8(out, n, u, v, du, dv, from, w, h, flipX, blocks, span);
    u += i * du;
    v += i * dv;
  }
#endif
  const int last = w - 1;
  const uint32_t kAlpha = 0xff000000u;
  for (; i < n; ++i, u += du, v += dv) {
    int dx = u >> 16;
    const int dy = v >> 16;
    if (flipX)
      dx = last - dx;
    if (dx < 0 || dy < 0 || dx >= last || dy >= h - 1) {
      out[i] = 0;
      continue;
    }
    const uint32_t *p = from.pixels + static_cast<size_t>(dy) * from.pitch + dx;
    uint32_t c00 = p[0], c01 = p[1], c10 = p[from.pitch], c11 = p[from.pitch + 1];
    if (((c00 | c01 | c10 | c11) & kAlpha) == 0) {
      out[i] = 0; // clear whatever its colour: the blend skips it
      continue;
    }
    if (flipX)
      std::swap(c00, c01), std::swap(c10, c11);
    out[i] = sample(c00, c01, c10, c11, u & 0xffff, v & 0xffff);
    span.add(i, i + 1);
  }
  return span;
}

} // namespace

void blend(SpanBlitter::Plane to, SDL_Rect clip, const SpanBlitter::Plane &from, const Turn &turn,
           bool flipX, SpanBlitter::Tint tint, SpanBlitter::Rounding rounding, Scratch &scratch) {
  if (!turn.ok || turn.w < 2 || turn.h < 2)
    return; // no pixel has four texels inside the picture
  SDL_Rect whole{0, 0, to.w, to.h}, c, in;
  if (!SDL_IntersectRect(&clip, &whole, &c) || !SDL_IntersectRect(&turn.box, &c, &in))
    return;
  std::vector<uint32_t> &row = scratch.row;
  row.resize(static_cast<size_t>(in.w));
  const Blocks blocks = blocksOf(from, scratch.blocks);
  constexpr int kHalf = 1 << 15;
  const int skip = in.x - turn.box.x;
  for (int y = in.y; y < in.y + in.h; ++y) {
    // SDL works out where each row's first pixel samples in doubles, then steps in 16.16.
    const double sx = turn.boxX + 0.5 - turn.centreX;
    const double sy = turn.boxY + (y - turn.box.y) + 0.5 - turn.centreY;
    int u = static_cast<int>((turn.cos16 * sx - turn.sin16 * sy) + turn.centreX16 - kHalf);
    int v = static_cast<int>((turn.sin16 * sx + turn.cos16 * sy) + turn.centreY16 - kHalf);
    u += skip * turn.cos16;
    v += skip * turn.sin16;
    const Span span = sampleRow(row.data(), in.w, u, v, turn.cos16, turn.sin16, from, turn.w,
                                turn.h, flipX, blocks);
    const int first = span.first, end = span.end;
    if (first >= end)
      continue;
    SpanBlitter::Plane texels{row.data() + first, end - first, end - first, 1};
    SpanBlitter::blend(to, in, texels, {0, 0, end - first, 1}, {in.x + first, y, end - first, 1},
                       tint, rounding);
  }
}

} // namespace plv::Rotation
