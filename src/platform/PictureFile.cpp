#include "platform/PictureFile.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace plv {

unsigned long PictureFile::bigEndian32(std::string_view s, size_t at) {
  unsigned long v = 0;
  for (size_t i = 0; i < 4; ++i)
    v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

std::string PictureFile::sizeProblem(std::string_view head, int &width, int &height) {
  width = height = 0;
  static const char signature[] = "\x89PNG\r\n\x1a\n";
  if (head.size() < 24 || head.substr(0, 8) != std::string_view(signature, 8) ||
      head.substr(12, 4) != "IHDR")
    return "is not a PNG file";
  unsigned long w = bigEndian32(head, 16), h = bigEndian32(head, 20);
  std::string size = std::to_string(w) + " x " + std::to_string(h) + " pixels";
  if (w == 0 || h == 0)
    return "is " + size;
  if (w > static_cast<unsigned long>(kMaxSide) || h > static_cast<unsigned long>(kMaxSide) ||
      static_cast<long long>(w * h) > kMaxPixels)
    return "is " + size + "; at most " + std::to_string(kMaxSide) + " on a side and " +
           std::to_string(kMaxPixels) + " pixels in all";
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return {};
}

PictureFile::Folder::Folder(std::string contentDir) : dir_(std::move(contentDir)) {
#if !defined(__EMSCRIPTEN__)
  std::error_code ec;
  root_ = std::filesystem::canonical(dir_, ec);
#endif
}

std::string PictureFile::Folder::problem(const std::string &relative) const {
  namespace fs = std::filesystem;
  fs::path rel(relative);
  if (relative.empty() || rel.is_absolute() || rel.has_root_name())
    return "must be a path inside the content folder";
  for (const fs::path &part : rel)
    if (part == "..")
      return "must be a path inside the content folder";
#if defined(__EMSCRIPTEN__)
  // In the browser the page fetches the pictures; they are not in the file system. The same
  // content folder is checked whole by the desktop build and its tests.
  return {};
#endif
  std::error_code ec;
  fs::path file = fs::canonical(fs::path(dir_) / rel, ec);
  if (ec)
    return "\"" + relative + "\" does not exist";
  // A link may lead out of the folder; what counts is where the file really is.
  auto [r, f] = std::mismatch(root_.begin(), root_.end(), file.begin(), file.end());
  if (r != root_.end())
    return "\"" + relative + "\" leads outside the content folder";
  if (!fs::is_regular_file(file, ec))
    return "\"" + relative + "\" is not a file";
  auto bytes = fs::file_size(file, ec);
  if (ec)
    return "\"" + relative + "\" cannot be read";
  if (bytes > static_cast<std::uintmax_t>(kMaxBytes))
    return "\"" + relative + "\" is " + std::to_string(bytes) + " bytes; at most " +
           std::to_string(kMaxBytes);
  std::string head(24, '\0');
  std::FILE *in = std::fopen(file.c_str(), "rb");
  if (!in)
    return "\"" + relative + "\" cannot be read";
  head.resize(std::fread(head.data(), 1, head.size(), in));
  std::fclose(in);
  int w, h;
  if (std::string why = sizeProblem(head, w, h); !why.empty())
    return "\"" + relative + "\" " + why;
  return {};
}

} // namespace plv
