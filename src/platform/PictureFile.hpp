// PictureFile: the checks a picture named by the content passes before anything decodes it.
//
// A PNG file inside the content folder, at most kMaxBytes long, at most kMaxSide pixels on a
// side and kMaxPixels in all, so that decoding it stays within a known amount of memory
// (4 bytes a pixel: 16 MB).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace plv {

struct PictureFile {
  static constexpr long long kMaxBytes = 4LL << 20;
  static constexpr int kMaxSide = 4096;
  static constexpr long long kMaxPixels = 2048LL * 2048;

  // Width and height from the start of a PNG file (its first 24 bytes suffice); empty when
  // they are within the limits, else why not.
  static std::string sizeProblem(std::string_view head, int &width, int &height);
  // The pictures of one content folder, whose real place is looked up once for them all.
  class Folder {
  public:
    explicit Folder(std::string contentDir);
    // Empty when `relative` names a picture inside the folder that passes; else why not.
    std::string problem(const std::string &relative) const;

  private:
    std::string dir_;
    std::filesystem::path root_; // links followed; empty when the folder cannot be found
  };
  // The four bytes of `s` from `at` as a PNG field: most significant first.
  static unsigned long bigEndian32(std::string_view s, size_t at);
};

} // namespace plv
