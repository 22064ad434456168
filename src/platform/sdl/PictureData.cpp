#include "platform/sdl/PictureData.hpp"
#include "platform/PictureFile.hpp"

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace plv {

namespace {

struct Header {
  unsigned long width = 0, height = 0;
  int bitDepth = 0, colourType = 0, interlace = 0;
};

bool header(std::string_view png, Header &h) {
  // Signature, then IHDR's length, type and 13 bytes.
  if (png.size() < 33 || png.substr(12, 4) != "IHDR")
    return false;
  h.width = PictureFile::bigEndian32(png, 16);
  h.height = PictureFile::bigEndian32(png, 20);
  h.bitDepth = static_cast<unsigned char>(png[24]);
  h.colourType = static_cast<unsigned char>(png[25]);
  h.interlace = static_cast<unsigned char>(png[28]);
  return h.width > 0 && h.height > 0;
}

long long channels(int colourType) {
  switch (colourType) {
  case 0:
  case 3:
    return 1;
  case 2:
    return 3;
  case 4:
    return 2;
  default:
    return 4;
  }
}

// Filtered bytes of a w x h pass: a filter byte and the packed pixels on each row.
long long passBytes(long long w, long long h, long long bitsPerPixel) {
  if (w <= 0 || h <= 0)
    return 0;
  return h * (1 + (w * bitsPerPixel + 7) / 8);
}
} // namespace

long long PictureData::inflateLimit(std::string_view png) {
  Header h;
  if (!header(png, h))
    return 0;
  long long w = static_cast<long long>(h.width), ht = static_cast<long long>(h.height);
  long long bpp = channels(h.colourType) * std::max(h.bitDepth, 1);
  long long exact = 0;
  if (h.interlace == 1) {
    // Adam7's seven passes, each a smaller picture with its own filter bytes.
    static const int pass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto &p : pass)
      exact += passBytes((w - p[0] + p[2] - 1) / p[2], (ht - p[1] + p[3] - 1) / p[3], bpp);
  } else {
    exact = passBytes(w, ht, bpp);
  }
  return std::max(exact, w * ht * 4);
}

std::string PictureData::problem(std::string_view png) {
  long long limit = inflateLimit(png);
  if (limit <= 0)
    return "is not a PNG file";
  z_stream z{};
  if (inflateInit(&z) != Z_OK)
    return "cannot be inflated";
  std::vector<unsigned char> scratch(64 * 1024);
  long long out = 0;
  int rc = Z_OK;
  // The chunks after the signature: length, type, data, CRC.
  for (size_t at = 8; at + 12 <= png.size() && rc != Z_STREAM_END;) {
    unsigned long length = PictureFile::bigEndian32(png, at);
    std::string_view type = png.substr(at + 4, 4);
    if (length > png.size() - at - 12)
      break;
    if (type == "IDAT") {
      z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(png.data() + at + 8));
      z.avail_in = static_cast<uInt>(length);
      while (z.avail_in > 0 && rc == Z_OK) {
        z.next_out = scratch.data();
        z.avail_out = static_cast<uInt>(scratch.size());
        rc = inflate(&z, Z_NO_FLUSH);
        out += static_cast<long long>(scratch.size() - z.avail_out);
        if (out > limit) {
          inflateEnd(&z);
          Header h;
          header(png, h);
          return "holds pixel data that inflates past " + std::to_string(limit) + " bytes for " +
                 std::to_string(h.width) + " x " + std::to_string(h.height) + " pixels";
        }
      }
      if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
        break;
      if (rc == Z_BUF_ERROR)
        rc = Z_OK;
    } else if (type == "IEND") {
      break;
    }
    at += 12 + length;
  }
  inflateEnd(&z);
  // What the decoder then finds broken (no data, a bad stream) it says itself.
  return {};
}

} // namespace plv
