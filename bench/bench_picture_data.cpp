// What the bounded inflate of a picture's pixel data costs before SDL_image decodes it: a
// shipped flag and quiz picture decoded with and without the check, and a file whose 64 x 64
// header hides data that inflates to 1 GiB, which the check gives up on. Read as ratios: the
// check against the decode it guards, and the refused file against a flag's decode.
#include <benchmark/benchmark.h>

#if PLV_HAVE_SDL
#include "platform/sdl/PictureData.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <fstream>
#include <sstream>
#include <string>

using namespace plv;

namespace {

std::string slurp(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string be32(unsigned long v) {
  std::string b(4, '\0');
  for (int i = 0; i < 4; ++i)
    b[i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
  return b;
}

std::string chunk(const std::string &type, const std::string &data) {
  std::string body = type + data;
  return be32(data.size()) + body +
         be32(crc32(0, reinterpret_cast<const Bytef *>(body.data()),
                    static_cast<uInt>(body.size())));
}

// 64 x 64 RGBA over zeros that inflate to `inflated` bytes, deflated in pieces so that
// making it stays quick.
const std::string &bomb() {
  static const std::string png = [] {
    const size_t inflated = size_t{1} << 30, piece = size_t{16} << 20;
    z_stream z{};
    deflateInit(&z, 9);
    std::string zeros(piece, '\0'), packed, out(1 << 20, '\0');
    for (size_t done = 0; done < inflated; done += piece) {
      z.next_in = reinterpret_cast<Bytef *>(zeros.data());
      z.avail_in = static_cast<uInt>(piece);
      int flush = done + piece >= inflated ? Z_FINISH : Z_NO_FLUSH;
      do {
        z.next_out = reinterpret_cast<Bytef *>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        deflate(&z, flush);
        packed.append(out.data(), out.size() - z.avail_out);
      } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    std::string ihdr("\0\0\0\x40\0\0\0\x40\x08\x06\0\0\0", 13);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", packed) +
           chunk("IEND", "");
  }();
  return png;
}

void decode(const std::string &bytes) {
  SDL_RWops *rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface *s = IMG_Load_RW(rw, 1);
  benchmark::DoNotOptimize(s);
  SDL_FreeSurface(s);
}

void BM_Decode(benchmark::State &state, std::string file, bool checked) {
  std::string bytes = slurp(std::string(PLV_CONTENT_DIR) + "/" + file);
  for (auto _ : state) {
    if (checked)
      benchmark::DoNotOptimize(PictureData::problem(bytes));
    decode(bytes);
  }
}

void BM_RefuseInflateBomb(benchmark::State &state) {
  const std::string &bytes = bomb();
  for (auto _ : state)
    benchmark::DoNotOptimize(PictureData::problem(bytes));
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

const int kRegistered = [] {
  for (const char *file : {"flags/fr.png", "flags/us.png", "pictures/fr.png"}) {
    benchmark::RegisterBenchmark(("BM_Decode/" + std::string(file)).c_str(), BM_Decode, file, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_DecodeChecked/" + std::string(file)).c_str(), BM_Decode, file,
                                 true)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("BM_RefuseInflateBomb", BM_RefuseInflateBomb)
      ->Unit(benchmark::kMillisecond);
  return 0;
}();

} // namespace
#endif

BENCHMARK_MAIN();
