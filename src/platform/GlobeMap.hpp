// GlobeMap: the world's land and borders, and the shaded globe drawn from them.
//
// The map file (content/globe/world.bin, written by tools/globe.mjs) holds land rings and
// border lines in equirectangular degrees. It is rasterised once into a flat cover mask,
// a few texels per screen pixel; the globe is then shaded pixel by pixel: every pixel of the
// visible disc is a point of the sphere, turned back by the globe's rotation into the
// latitude and longitude that look the mask up. No backend in here: it fills plain pixels.
#pragma once

#include "platform/Math.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plv {

struct GlobeStyle {
  Color ocean = Color::Hex(0x219ebc);
  Color land = Color::Hex(0x8ac926);
  Color border = Color::Hex(0x4f7a12);
};

class GlobeMap {
public:
  GlobeMap();
  ~GlobeMap();
  GlobeMap(GlobeMap &&) noexcept;
  GlobeMap &operator=(GlobeMap &&) noexcept;

  // Reads the map file; false with a one-line reason when it is missing or broken.
  bool load(const std::string &file, std::string &error);
  bool loaded() const { return !rings_.empty(); }
  size_t ringCount() const { return rings_.size(); }
  size_t lineCount() const { return lines_.size(); }

  // Rasterises the cover mask `width` texels around the equator (height width / 2), in
  // `bands` bands of rows at once (0: kShadeBands for a mask kBandedMaskWidth wide or more).
  void buildMask(int width, int bands = 0);
  int maskWidth() const { return w_; }
  // Bytes that come unset: each band of the mask sets its own rows, on its own thread.
  template <class T> struct Unset : std::allocator<T> {
    template <class U> struct rebind { using other = Unset<U>; };
    template <class U> void construct(U *p) noexcept { ::new (static_cast<void *>(p)) U; }
    template <class U, class... A> void construct(U *p, A &&...a) {
      ::new (static_cast<void *>(p)) U(std::forward<A>(a)...);
    }
  };
  using MaskBytes = std::vector<uint8_t, Unset<uint8_t>>;
  // Land cover, border cover: a byte each per texel, rows from the north.
  const MaskBytes &maskBytes() const { return cells_; }
  // A mask wide enough for two texels a pixel at the middle of a disc this big, at most
  // kMaxMaskWidth whatever the window.
  static int maskWidthFor(float radiusPixels);
  static constexpr int kMaxMaskWidth = 2048;

  // Cover of land and of borders at a latitude and longitude (degrees), 0 .. 1.
  float landAt(float lat, float lon) const;
  float borderAt(float lat, float lon) const;

  // The globe model's frame: the point of the unit sphere, in the globe's own axes, that a
  // latitude and longitude name; and back. The model sits so that the rows of the home
  // scene's orientation table turn their countries toward the camera, north up.
  static Vec3 surfacePoint(float lat, float lon);
  static void latLon(Vec3 local, float &lat, float &lon);

  // How finely the map is looked up. Full: once a pixel. Moving: once per 2 x 2 pixels (4 x 4
  // on a disc of kCoarseRadius pixels radius or more) and spread between them, the light, the rim
  // and the edge still worked out per pixel: for a globe turning too fast for its finest coasts to
  // be seen.
  enum class Detail { Full, Moving };

  // Shades the globe turned by `rotation` (its world rotation; the camera looks along +z)
  // into a square of `side` x `side` pixels, 0xAARRGGBB, the disc of `radius` pixels in its
  // middle, transparent around it, edges smoothed.
  // In `bands` bands of rows at once (0: kShadeBands for a disc kBandedSide across or more);
  // the pixels are the same in any number.
  void shade(Quat rotation, float radius, const GlobeStyle &style, uint32_t *pixels, int side,
             Detail detail = Detail::Full, int bands = 0);

  // Discs this many pixels across or more are shaded in kShadeBands bands at once (one band
  // in a browser build, which has no threads).
  static constexpr int kBandedSide = 240;
  // From this radius the Moving detail looks the map up every four pixels, not two.
  static constexpr float kCoarseRadius = 160;
  // A mask this wide or more is rasterised in kShadeBands bands of rows at once.
  static constexpr int kBandedMaskWidth = 1024;
#ifdef __EMSCRIPTEN__
  static constexpr int kShadeBands = 1;
#else
  static constexpr int kShadeBands = 4;
#endif

private:
  using Path = std::vector<Vec2>; // x = longitude + 180, y = 90 - latitude
  void sample(float u, float v, float &land, float &border) const;
  // What each pixel of the disc sees, whatever the rotation: kept while the size stays.
  struct ViewCell {
    Vec3 n; // the sphere's normal under the pixel, world axes
    float alpha, lit, gloss, rim;
    uint16_t x;
  };
  struct View {
    float radius = 0;
    int side = 0;
    std::unique_ptr<ViewCell[]> cells; // row by row, count of them (room for capacity)
    uint32_t count = 0, capacity = 0;
    std::vector<std::pair<uint32_t, uint32_t>> rows; // each row's range of cells
  };
  // The points the Moving detail looks the map up at: every other pixel corner, in rows of
  // `across`, with each row's range of the points a pixel of the disc reaches.
  struct CoarseView {
    float radius = 0;
    int side = 0, step = 2, across = 0;
    std::vector<Vec3> normals;             // world axes, row by row
    std::vector<std::pair<int, int>> rows; // first and last point used in each row
    // The light of each pixel of the disc, as in the view's cells, a list each (for four
    // pixels at once).
    std::vector<float> lit, gloss, rim, alpha;
    // Each pixel of the disc over open sea and inland (no coast, no border), in the colours
    // they were coloured for: most of a turning disc is one or the other.
    std::vector<uint32_t> sea, inland;
    GlobeStyle coloured;
    bool hasColours = false;
  };
  struct Palette {
    Color sea, ground, line;
  };
  // In `bands` bands of rows at once, as shade() is.
  void prepareView(float radius, int side, int bands);
  // rows(from, to) over the disc's rows in bands of about as many pixels each, at once
  // (0: kShadeBands for a disc kBandedSide across or more).
  void runInBands(int bands, const std::function<void(int, int)> &rows);
  std::vector<int> bandEdges(int bands) const;
  void prepareCoarseView(float radius, int side);
  // Colours `count` pixels side by side from the disc's pixel `first` (in the view's order)
  // with the map's cover under each.
  // `known`: the open sea's and inland's pixels are taken from the coarse view's lists.
  void colourRow(const float *land, const float *border, uint32_t first, int count,
                 const Palette &p, uint32_t *out, bool known = false) const;
  void prepareCoarseColours(const GlobeStyle &style);
  View view_;
  CoarseView coarse_;
  // The threads that shade all bands but the first, made at the first shade in bands and
  // kept.
  class Helpers;
  std::unique_ptr<Helpers> helpers_;
  std::vector<Path> rings_, lines_;
  int w_ = 0, h_ = 0;
  MaskBytes cells_; // land cover, border cover: a byte each per texel
};

} // namespace plv
