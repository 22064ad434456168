/*
 * Blends, fills and paints rows of 32-bit pixels with the integer arithmetic of SDL's software
 * blitters. The public calls cut the destination down with within, then hand each row to a run
 * function. A run passes through up to three tiers: eight pixels at a time when hasAvx2 allows it,
 * four at a time with SSE2, then one at a time for the rest. Each tier starts at the index where
 * the last one stopped and must give the same bytes as the others. agrees plays these same
 * functions against SDL through check and keeps both answers for the life of the process.
 */
#include "platform/sdl/SpanBlitter.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// Depends on the compiler and target, not on an AVX2 build flag: the functions below carry their
// own target attribute, so a plain x86-64 build still has them and hasAvx2 decides at run time.
#define PLV_SPAN_AVX2 1
#endif

namespace plv::SpanBlitter {

namespace {

// x / 255 rounded down, for x below 65536.
inline uint32_t div255(uint32_t x) { return (x * 0x8081u) >> 23; }

// SDL's generic blitter: the texel tinted, its colour weighted by its alpha, then over d.
inline uint32_t divide1(uint32_t s, uint32_t d, Tint t) {
  // The tint's alpha counts before anything else: a texel alpha of 128 under a tint alpha of 128
  // gives 16384 / 255 = 64.
  uint32_t sa = div255((s >> 24) * t.a);
  if (sa == 0)
    return d;
  // Tint and alpha are two divisions, each rounded down, and folding them into one would change
  // some bytes: texel 2, tint 254 and sa 129 give 0 in two steps but 1 in one.
  uint32_t sr = div255(div255((s >> 16 & 255) * t.r) * sa);
  uint32_t sg = div255(div255((s >> 8 & 255) * t.g) * sa);
  uint32_t sb = div255(div255((s & 255) * t.b) * sa);
  uint32_t inv = 255 - sa;
  // No channel can spill into the next: a weighted colour is at most sa, the pixel's share at most
  // inv, and those two sum to 255.
  return (sa + div255(inv * (d >> 24))) << 24 | (sr + div255(inv * (d >> 16 & 255))) << 16 |
         (sg + div255(inv * (d >> 8 & 255))) << 8 | (sb + div255(inv * (d & 255)));
}

// SDL's blitter for an untinted texture at its size: weights shifted down by 8, alpha weighted
// by 255; clear texels leave d, opaque ones replace it.
inline uint32_t shift1(uint32_t s, uint32_t d) {
  uint32_t a = s >> 24;
  // Both ends need their own exit because the shift loses a little even at full weight: with a =
  // 0, a channel of 255 in d would come out as 255 * 255 >> 8 = 254, and an opaque texel would dim
  // the same way.
  if (a == 0)
    return d;
  if (a == 255)
    return s;
  uint32_t inv = 255 - a;
  // Alpha 128 over an opaque pixel gives 128 * 255 >> 8 = 127 plus 255 * 127 >> 8 = 126, so the
  // pixel's alpha drops to 253.
  return (((s >> 24) * 255 >> 8) + ((d >> 24) * inv >> 8)) << 24 |
         (((s >> 16 & 255) * a >> 8) + ((d >> 16 & 255) * inv >> 8)) << 16 |
         (((s >> 8 & 255) * a >> 8) + ((d >> 8 & 255) * inv >> 8)) << 8 |
         (((s & 255) * a >> 8) + ((d & 255) * inv >> 8));
}

#if defined(__SSE2__)
// Lanes of 16 bits, two pixels a register: B G R A B G R A from the lowest.
inline __m128i div255x(__m128i x) {
  // Taking the high half is a shift by 16, and 7 more make the 23 of div255. For 254 the high half
  // is 127, which ends as 0; for 255 it is 128, which ends as 1.
  return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}
// 0xff picks lane 3 for all four places of a half, and lane 3 is alpha, so each pixel's alpha
// fills its own four lanes.
inline __m128i alphaEverywhere(__m128i x) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xff), 0xff);
}
// These two build one weight per pixel: its alpha in the B, G and R lanes, 255 in the A lane.
// Without the 255, the single multiplication would scale alpha by itself.
const __m128i kColourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
const __m128i kAlpha255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
const __m128i k255 = _mm_set1_epi16(255);
const __m128i kAlphaBits = _mm_set1_epi32(static_cast<int>(0xff000000u));

// Four texels through divide1 with the tint's lanes `mod`.
inline __m128i divide4(__m128i s, __m128i d, __m128i mod) {
  const __m128i zero = _mm_setzero_si128();
  // Bytes widened to 16 bits leave room for the largest product, 255 * 255 = 65025, so the low
  // half that mullo keeps is the whole product, as long as it is read as unsigned.
  auto half = [&](__m128i s16, __m128i d16) {
    __m128i t = div255x(_mm_mullo_epi16(s16, mod));
    __m128i a = alphaEverywhere(t);
    __m128i weight = _mm_or_si128(_mm_and_si128(a, kColourLanes), kAlpha255);
    __m128i premultiplied = div255x(_mm_mullo_epi16(t, weight));
    // Clear texels need no mask here: with a = 0 this adds 0 to d * 255 / 255, which is d exactly.
    return _mm_add_epi16(premultiplied, div255x(_mm_mullo_epi16(d16, _mm_sub_epi16(k255, a))));
  };
  return _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                          half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
}

// Four texels through shift1.
inline __m128i shift4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  auto half = [&](__m128i s16, __m128i d16) {
    __m128i a = alphaEverywhere(s16);
    __m128i weight = _mm_or_si128(_mm_and_si128(a, kColourLanes), kAlpha255);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, weight), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(k255, a)), 8));
  };
  __m128i mixed = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                   half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
  // mixed holds for alphas 1 to 254. The two exits of shift1 become masks, taking d where alpha is
  // 0 and s where it is 255.
  __m128i alpha = _mm_and_si128(s, kAlphaBits);
  __m128i clear = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
  __m128i opaque = _mm_cmpeq_epi32(alpha, kAlphaBits);
  return _mm_or_si128(_mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s)),
                      _mm_andnot_si128(_mm_or_si128(clear, opaque), mixed));
}
#endif

#if defined(PLV_SPAN_AVX2)
// The same, eight pixels at once where the processor has AVX2 (lanes as above, per half).
#define PLV_AVX2 __attribute__((target("avx2")))
// Functions with this attribute may be called only after hasAvx2 has returned true; a processor
// without AVX2 would fault on their instructions.
PLV_AVX2 inline __m256i div255y(__m256i x) {
  return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}
PLV_AVX2 inline __m256i alphaEverywhereY(__m256i x) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, 0xff), 0xff);
}
// Built inside the AVX2 code, unlike kColourLanes: a global of this type could need AVX
// instructions at start-up, before hasAvx2 is asked.
PLV_AVX2 inline __m256i colourLanesY() {
  return _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);
}
PLV_AVX2 inline __m256i alpha255Y() {
  return _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
}

PLV_AVX2 inline __m256i divideHalf8(__m256i s16, __m256i d16, __m256i mod) {
  __m256i tinted = div255y(_mm256_mullo_epi16(s16, mod));
  __m256i a = alphaEverywhereY(tinted);
  __m256i weight = _mm256_or_si256(_mm256_and_si256(a, colourLanesY()), alpha255Y());
  __m256i premultiplied = div255y(_mm256_mullo_epi16(tinted, weight));
  return _mm256_add_epi16(
      premultiplied, div255y(_mm256_mullo_epi16(d16, _mm256_sub_epi16(_mm256_set1_epi16(255), a))));
}
// Right for alphas 1 to 254 alone, like half in shift4, so shiftRun8 has to put clear and opaque
// pixels back afterwards.
PLV_AVX2 inline __m256i shiftHalf8(__m256i s16, __m256i d16) {
  __m256i a = alphaEverywhereY(s16);
  __m256i weight = _mm256_or_si256(_mm256_and_si256(a, colourLanesY()), alpha255Y());
  return _mm256_add_epi16(
      _mm256_srli_epi16(_mm256_mullo_epi16(s16, weight), 8),
      _mm256_srli_epi16(_mm256_mullo_epi16(d16, _mm256_sub_epi16(_mm256_set1_epi16(255), a)), 8));
}

// Each returns how many pixels it did (a multiple of 8); the caller does the rest.
PLV_AVX2 int divideRun8(uint32_t *d, const uint32_t *s, int n, Tint t) {
  // Arguments run from the highest lane down, so blue lands in the lowest one, facing the blue
  // byte of a little-endian ARGB pixel.
  const __m256i mod = _mm256_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b,
                                       t.a, t.r, t.g, t.b);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(s + i));
    // Looks at the texels' own alpha, before the tint. A block that becomes clear through the tint
    // goes through the blend and comes out unchanged.
    if (_mm256_testz_si256(sv, alphaBits))
      continue; // all clear
    __m256i *dp = reinterpret_cast<__m256i *>(d + i);
    __m256i dv = _mm256_loadu_si256(dp);
    // Unpacking works inside each 128-bit half, so lo holds pixels 0, 1, 4, 5 and hi holds 2, 3,
    // 6, 7. Packing works by halves too and brings them back to the order 0 to 7.
    __m256i lo = divideHalf8(_mm256_unpacklo_epi8(sv, zero), _mm256_unpacklo_epi8(dv, zero), mod);
    __m256i hi = divideHalf8(_mm256_unpackhi_epi8(sv, zero), _mm256_unpackhi_epi8(dv, zero), mod);
    _mm256_storeu_si256(dp, _mm256_packus_epi16(lo, hi));
  }
  return i;
}

PLV_AVX2 int shiftRun8(uint32_t *d, const uint32_t *s, int n) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(s + i));
    __m256i alpha = _mm256_and_si256(sv, alphaBits);
    __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
    __m256i opaque = _mm256_cmpeq_epi32(alpha, alphaBits);
    // The comparison fills a whole pixel with ones, so -1, all 32 bytes set, means eight clear
    // texels.
    if (_mm256_movemask_epi8(clear) == -1)
      continue;
    __m256i *dp = reinterpret_cast<__m256i *>(d + i);
    if (_mm256_movemask_epi8(opaque) == -1) {
      _mm256_storeu_si256(dp, sv);
      continue;
    }
    __m256i dv = _mm256_loadu_si256(dp);
    __m256i lo = shiftHalf8(_mm256_unpacklo_epi8(sv, zero), _mm256_unpacklo_epi8(dv, zero));
    __m256i hi = shiftHalf8(_mm256_unpackhi_epi8(sv, zero), _mm256_unpackhi_epi8(dv, zero));
    // The masks span whole pixels and no alpha is both 0 and 255, so each pixel comes entirely
    // from dv, sv or the blend.
    __m256i mixed = _mm256_blendv_epi8(_mm256_packus_epi16(lo, hi), dv, clear);
    _mm256_storeu_si256(dp, _mm256_blendv_epi8(mixed, sv, opaque));
  }
  return i;
}

// Must give the same bytes as the scalar code in constantRun. adds runs B, G, R, A as texelRun
// fills it, and its values and weight stay below 256, so they fit a signed 16-bit lane.
PLV_AVX2 int constantRun8(uint32_t *d, int n, const uint32_t (&adds)[4], uint32_t weight,
                          bool divide) {
  const short a0 = static_cast<short>(adds[0]), a1 = static_cast<short>(adds[1]),
              a2 = static_cast<short>(adds[2]), a3 = static_cast<short>(adds[3]);
  const __m256i add =
      _mm256_set_epi16(a3, a2, a1, a0, a3, a2, a1, a0, a3, a2, a1, a0, a3, a2, a1, a0);
  const __m256i w = _mm256_set1_epi16(static_cast<short>(weight));
  const __m256i zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i *dp = reinterpret_cast<__m256i *>(d + i);
    __m256i dv = _mm256_loadu_si256(dp);
    __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), w);
    __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), w);
    lo = divide ? div255y(lo) : _mm256_srli_epi16(lo, 8);
    hi = divide ? div255y(hi) : _mm256_srli_epi16(hi, 8);
    _mm256_storeu_si256(dp,
                        _mm256_packus_epi16(_mm256_add_epi16(add, lo), _mm256_add_epi16(add, hi)));
  }
  return i;
}
// Unaligned stores, since a run may start at any pixel of a row.
PLV_AVX2 int pixelRun8(uint32_t *d, int n, uint32_t pixel) {
  const __m256i v = _mm256_set1_epi32(static_cast<int>(pixel));
  int i = 0;
  for (; i + 8 <= n; i += 8)
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(d + i), v);
  return i;
}
#undef PLV_AVX2

bool hasAvx2() {
  // The static keeps the first answer, so later calls just read it. __builtin_cpu_init makes the
  // query work even if this is first reached before the compiler runtime's own constructors have
  // run.
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}
#endif

// A run of texels (one a pixel) over a run of pixels.
void divideRun(uint32_t *d, const uint32_t *s, int n, Tint t) {
  // With n = 23 and AVX2, 16 pixels go by eights, 4 by SSE2 and 3 singly; without AVX2 it is 20
  // and 3. i carries over, so no pixel is blended twice.
  int i = 0;
#if defined(PLV_SPAN_AVX2)
  if (hasAvx2())
    i = divideRun8(d, s, n, t);
#endif
#if defined(__SSE2__)
  const __m128i mod = _mm_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b);
  for (; i + 4 <= n; i += 4) {
    __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
    __m128i alpha = _mm_and_si128(sv, kAlphaBits);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xffff)
      continue; // all clear
    __m128i *dp = reinterpret_cast<__m128i *>(d + i);
    _mm_storeu_si128(dp, divide4(sv, _mm_loadu_si128(dp), mod));
  }
#endif
  for (; i < n; ++i)
    d[i] = divide1(s[i], d[i], t);
}

// Texels advance with the pixels here. There is no tint parameter, so Shift suits plain tints
// only, which is how RoundingOf hands it out.
void shiftRun(uint32_t *d, const uint32_t *s, int n) {
  int i = 0;
#if defined(PLV_SPAN_AVX2)
  if (hasAvx2())
    i = shiftRun8(d, s, n);
#endif
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4) {
    __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
    __m128i alpha = _mm_and_si128(sv, kAlphaBits);
    int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128()));
    if (clear == 0xffff)
      continue;
    __m128i *dp = reinterpret_cast<__m128i *>(d + i);
    // One clear texel already rules out an opaque block, so the second comparison is skipped then.
    // shift4 sorts out mixed blocks pixel by pixel.
    if (clear == 0 && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, kAlphaBits)) == 0xffff)
      _mm_storeu_si128(dp, sv); // all opaque
    else
      _mm_storeu_si128(dp, shift4(sv, _mm_loadu_si128(dp)));
  }
#endif
  for (; i < n; ++i)
    d[i] = shift1(s[i], d[i]);
}

// One texel over a run of pixels: what it adds is worked out once; `weight` then scales each
// pixel, and `divide` says how (by 255, or shifted by 8).
void constantRun(uint32_t *d, int n, const uint32_t (&adds)[4], uint32_t weight, bool divide) {
  // Works from the lowest byte, so k = 0 is blue. OR can join the channels because adds[k] is at
  // most 255 - weight and the scaled channel at most weight.
  auto one = [&](uint32_t p) {
    uint32_t out = 0;
    for (int k = 0; k < 4; ++k) {
      uint32_t c = (p >> (8 * k) & 255) * weight;
      out |= (adds[k] + (divide ? div255(c) : c >> 8)) << (8 * k);
    }
    return out;
  };
  int i = 0;
#if defined(PLV_SPAN_AVX2)
  if (hasAvx2())
    i = constantRun8(d, n, adds, weight, divide);
#endif
#if defined(__SSE2__)
  const __m128i add = _mm_set_epi16(static_cast<short>(adds[3]), static_cast<short>(adds[2]),
                                    static_cast<short>(adds[1]), static_cast<short>(adds[0]),
                                    static_cast<short>(adds[3]), static_cast<short>(adds[2]),
                                    static_cast<short>(adds[1]), static_cast<short>(adds[0]));
  const __m128i w = _mm_set1_epi16(static_cast<short>(weight));
  const __m128i zero = _mm_setzero_si128();
  auto half = [&](__m128i d16) {
    __m128i c = _mm_mullo_epi16(d16, w);
    return _mm_add_epi16(add, divide ? div255x(c) : _mm_srli_epi16(c, 8));
  };
  for (; i + 4 <= n; i += 4) {
    __m128i *dp = reinterpret_cast<__m128i *>(d + i);
    __m128i dv = _mm_loadu_si128(dp);
    _mm_storeu_si128(
        dp, _mm_packus_epi16(half(_mm_unpacklo_epi8(dv, zero)), half(_mm_unpackhi_epi8(dv, zero))));
  }
#endif
  for (; i < n; ++i)
    d[i] = one(d[i]);
}

// n pixels at d set to one.
void pixelRun(uint32_t *d, int n, uint32_t pixel) {
  int i = 0;
#if defined(PLV_SPAN_AVX2)
  if (hasAvx2())
    i = pixelRun8(d, n, pixel);
#endif
#if defined(__SSE2__)
  const __m128i v = _mm_set1_epi32(static_cast<int>(pixel));
  for (; i + 4 <= n; i += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i), v);
#endif
  for (; i < n; ++i)
    d[i] = pixel;
}

// One texel s over n pixels at d, as the rounding blends it.
void texelRun(uint32_t *d, int n, uint32_t s, Tint t, Rounding rounding) {
  // This branch does not read t. It needs the exits of shift1 for 0 and 255, because constantRun
  // has no such cases.
  if (rounding == Rounding::Shift) {
    uint32_t a = s >> 24;
    if (a == 0)
      return;
    if (a == 255) {
      pixelRun(d, n, s);
      return;
    }
    // White at alpha 128 adds 127 to each channel, and the weight of 127 turns a 255 below into
    // 126: 253, the same as shift1.
    const uint32_t adds[4] = {(s & 255) * a >> 8, (s >> 8 & 255) * a >> 8, (s >> 16 & 255) * a >> 8,
                              (s >> 24) * 255 >> 8};
    constantRun(d, n, adds, 255 - a, false);
    return;
  }
  uint32_t sa = div255((s >> 24) * t.a);
  if (sa == 0)
    return;
  const uint32_t adds[4] = {div255(div255((s & 255) * t.b) * sa),
                            div255(div255((s >> 8 & 255) * t.g) * sa),
                            div255(div255((s >> 16 & 255) * t.r) * sa), sa};
  // The weight would be 0, so the pixels below no longer matter and adds alone is the result.
  if (sa == 255) {
    pixelRun(d, n, adds[3] << 24 | adds[2] << 16 | adds[1] << 8 | adds[0]);
    return;
  }
  constantRun(d, n, adds, 255 - sa, true);
}

// dst ∩ clip ∩ the target; false when empty.
bool within(const Plane &to, SDL_Rect clip, SDL_Rect dst, SDL_Rect &in) {
  // The clip meets the target first, so whatever clip and dst hold, in stays inside the plane.
  SDL_Rect whole{0, 0, to.w, to.h}, c;
  return SDL_IntersectRect(&clip, &whole, &c) && SDL_IntersectRect(&dst, &c, &in);
}

// SDL's blits of a table of texels over a table of pixels, against this one's.
bool check(Rounding rounding) {
  constexpr int kW = 64, kH = 32;
  SDL_Surface *src = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface *dst = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer *fills = dst ? SDL_CreateSoftwareRenderer(dst) : nullptr;
  // If SDL cannot make one of the three, same stays false and the rounding counts as not shared.
  bool same = src && dst && fills;
  std::vector<uint32_t> before(kW * kH), ours;
  // A fixed seed gives the same table on each run, so the verdict does not depend on chance.
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  const Uint8 alphas[] = {0, 1, 2, 127, 128, 129, 254, 255};
  if (same) {
    for (int i = 0; i < kW * kH; ++i) {
      // The first 8 rows cycle through the listed alphas, so 0, 255 and their neighbours are sure
      // to be tried; the other 24 rows take generated ones.
      uint32_t a = i < 8 * kW ? alphas[i % 8] : next() >> 24;
      static_cast<uint32_t *>(src->pixels)[i] = a << 24 | (next() >> 8 & 0xffffff);
      before[i] = next();
    }
  }
  // A pitch of kW here, and the single copy in reset, count on surface rows of 64 pixels with no
  // padding.
  Plane from{static_cast<uint32_t *>(src ? src->pixels : nullptr), kW, kW, kH};
  auto reset = [&] { std::memcpy(dst->pixels, before.data(), before.size() * 4); };
  auto agreesWith = [&] { return std::memcmp(dst->pixels, ours.data(), ours.size() * 4) == 0; };
  const Tint tints[] = {{255, 255, 255, 255},
                        {51, 51, 178, 255},
                        {255, 255, 255, 66},
                        {149, 77, 227, 223},
                        {0, 0, 0, 1}};
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
  for (const Tint &t : tints) {
    if (!same)
      break;
    if (rounding == Rounding::Shift && !t.plain())
      continue;
    if (rounding == Rounding::Divide && t.plain()) {
      // Untinted, SDL divides only a stretched copy: one texel wide to the table's width.
      reset();
      // No mods are set here, so the plain tint has to stay first in the table, while src still
      // has SDL's default mods of 255. Column 5 holds alpha 129 in rows 0 to 7 and generated
      // alphas below; each row of it goes through texelRun.
      SDL_Rect one{5, 0, 1, kH}, all{0, 0, kW, kH};
      SDL_BlitScaled(src, &one, dst, &all);
      ours = before;
      Plane to{ours.data(), kW, kW, kH};
      blend(to, all, from, one, all, t, Rounding::Divide);
      same = same && agreesWith();
      continue;
    }
    // dst still holds the previous trial's result, so both sides start again from the same pixels.
    reset();
    SDL_SetSurfaceColorMod(src, t.r, t.g, t.b);
    SDL_SetSurfaceAlphaMod(src, t.a);
    SDL_BlitSurface(src, nullptr, dst, nullptr);
    ours = before;
    Plane to{ours.data(), kW, kW, kH};
    SDL_Rect all{0, 0, kW, kH};
    blend(to, all, from, all, all, t, rounding);
    same = same && agreesWith();
    if (rounding == Rounding::Divide && same) {
      reset();
      SDL_SetRenderDrawBlendMode(fills, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(fills, t.r, t.g, t.b, t.a);
      SDL_RenderFillRect(fills, nullptr);
      // SDL may queue draw commands; without the flush, dst could be compared before the fill has
      // reached it.
      SDL_RenderFlush(fills);
      ours = before;
      fill(to, all, all, t);
      same = agreesWith();
    }
  }
  // The renderer draws into dst, so it has to go before that surface does.
  if (fills)
    SDL_DestroyRenderer(fills);
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
  return same;
}

} // namespace

bool agrees(Rounding rounding) {
  // The first call runs both checks, whichever rounding is asked for, so it costs far more than
  // later ones.
  static const bool divide = check(Rounding::Divide), shift = check(Rounding::Shift);
  return rounding == Rounding::Divide ? divide : shift;
}

// A tint decides on its own. An untinted texel stretched to 64 pixels is Divide while dst lies
// inside the target, and Shift once dst hangs over its edge.
Rounding RoundingOf(Tint tint, bool stretched, bool inside) {
  return !tint.plain() || (stretched && inside) ? Rounding::Divide : Rounding::Shift;
}

// Alpha is stored like any other channel, so a pixel with alpha 0 overwrites what was there, where
// a blend would leave it.
void paint(Plane to, SDL_Rect clip, SDL_Rect dst, uint32_t pixel) {
  SDL_Rect in;
  if (!within(to, clip, dst, in))
    return;
  // y is widened before the multiplication, so the offset into a large plane does not overflow an
  // int.
  for (int y = in.y; y < in.y + in.h; ++y)
    pixelRun(to.pixels + static_cast<size_t>(y) * to.pitch + in.x, in.w, pixel);
}

// Works as a white texel tinted by c: 255 * c.r / 255 is c.r, so the texel becomes c itself.
// Colour 51, 51, 178 at alpha 255 ends as a plain store of 0xff3333b2.
void fill(Plane to, SDL_Rect clip, SDL_Rect dst, Tint c) {
  SDL_Rect in;
  if (c.a == 0 || !within(to, clip, dst, in))
    return;
  for (int y = in.y; y < in.y + in.h; ++y)
    texelRun(to.pixels + static_cast<size_t>(y) * to.pitch + in.x, in.w, 0xffffffffu, c,
             Rounding::Divide);
}

void blend(Plane to, SDL_Rect clip, const Plane &from, SDL_Rect src, SDL_Rect dst, Tint tint,
           Rounding rounding) {
  // Only the destination is clipped; src has to lie within from, since its texels are read without
  // a bounds test.
  SDL_Rect in;
  if (!within(to, clip, dst, in))
    return;
  // Along each axis the texels either follow the pixels or one repeats.
  const bool followsX = src.w == dst.w, followsY = src.h == dst.h;
  // Skips the texels whose pixels were clipped away: with dst.x = -3 and in.x = 0 the row starts
  // at src.x + 3. A repeated axis stays on its first texel.
  const int sx = src.x + (followsX ? in.x - dst.x : 0);
  for (int y = in.y; y < in.y + in.h; ++y) {
    const int sy = src.y + (followsY ? y - dst.y : 0);
    const uint32_t *s = from.pixels + static_cast<size_t>(sy) * from.pitch + sx;
    uint32_t *d = to.pixels + static_cast<size_t>(y) * to.pitch + in.x;
    // *s is read afresh for each row, so a column of texels paints one band per row.
    if (!followsX)
      texelRun(d, in.w, *s, tint, rounding);
    else if (rounding == Rounding::Shift)
      shiftRun(d, s, in.w);
    else
      divideRun(d, s, in.w, tint);
  }
}

} // namespace plv::SpanBlitter
