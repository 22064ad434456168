// Pictures: textures for the game's sprite keys, made when first drawn and kept.
//
// A key is a PNG path relative to the content folder, loaded with SDL_image, or a generated
// picture "gen:<kind>:<n>" painted by PictureKinds at about the size it is drawn at
// ("gen:clear" is an empty picture, for a view whose picture comes later). A file
// drawn much smaller than it is gets a halved copy, so it stays smooth.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace plv {

class Fonts;

class Pictures {
public:
  struct Picture {
    SDL_Texture *texture = nullptr; // null: nothing to draw
    int w = 0, h = 0;
    bool opaque = false; // no transparent pixel
  };

  Pictures(SDL_Renderer *renderer, std::string contentDir, Fonts &fonts);
  ~Pictures();
  Pictures(const Pictures &) = delete;
  Pictures &operator=(const Pictures &) = delete;

  // The picture for `key` drawn `width` × `height` pixels. `cornerRatio` (corner radius over
  // width) rounds the corners of a file picture.
  Picture get(const std::string &key, float width, float height, float cornerRatio = 0);
  // Width over height of the picture, 1 when unknown.
  float aspect(const std::string &key);
  static bool generated(const std::string &key) { return key.rfind("gen:", 0) == 0; }
  // Drops copies not drawn for a while.
  void endFrame();

private:
  // key, what kind of copy (0 exact size, 1 generated at a step size, 2 halved file),
  // width or step, height, corner percentage.
  using Id = std::tuple<std::string, int, int, int, int>;
  struct Entry {
    Picture picture;
    long long used = 0;
  };
  Picture make(SDL_Surface *surface);
  SDL_Surface *file(const std::string &path);
  SDL_Surface *paintGenerated(const std::string &key, int w, int h);
  static SDL_Surface *scaledFile(SDL_Surface *base, int w, int h, int corner);
  Picture *cached(const Id &id);
  Picture keep(const Id &id, SDL_Surface *surface); // frees the surface

  SDL_Renderer *renderer_;
  std::string contentDir_;
  Fonts &fonts_;
  std::map<std::string, SDL_Surface *> files_; // null: could not be read
  std::map<Id, Entry> textures_;
  // Which picture was drawn at which size, this frame and the one before.
  std::set<std::tuple<std::string, int, int>> thisFrame_, lastFrame_;
  std::set<std::string> told_;
  long long frame_ = 0;
};

} // namespace plv
