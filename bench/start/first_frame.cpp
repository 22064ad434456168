// Times start to first presented frame of two programs, the game and a yardstick, run in
// turn in the same run: each is started with present_probe preloaded, which stamps the clock
// at its first present (the game's Nth with --nth N) and ends it; with --last the game ends
// itself and its last present counts. Prints each median and their ratio.
// Usage: first_frame RUNS PROBE.so [--nth N | --last] GAME [ARGS...] -- YARDSTICK [ARGS...]
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

long long nowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Milliseconds from starting argv to its first present; negative when it never presented.
double timeOnce(std::vector<char *> argv, const std::string &probe, const std::string &stamp,
                int nth) {
  std::remove(stamp.c_str());
  argv.push_back(nullptr);
  long long start = nowNs();
  pid_t pid = fork();
  if (pid == 0) {
    setenv("LD_PRELOAD", probe.c_str(), 1);
    setenv("PLV_PRESENT_STAMP", stamp.c_str(), 1);
    setenv("PLV_PRESENT_COUNT", std::to_string(nth).c_str(), 1);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  long long presented = 0;
  std::ifstream in(stamp);
  if (!(in >> presented))
    return -1;
  return static_cast<double>(presented - start) / 1e6;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: first_frame RUNS PROBE.so [--nth N | --last] GAME [ARGS...] -- "
                         "YARDSTICK "
                         "[ARGS...]\n");
    return 2;
  }
  int runs = std::max(1, std::atoi(argv[1]));
  std::string probe = argv[2];
  std::vector<char *> game, yardstick;
  int i = 3, nth = 1;
  if (std::string(argv[i]) == "--nth" && i + 1 < argc) {
    nth = std::max(1, std::atoi(argv[i + 1]));
    i += 2;
  } else if (std::string(argv[i]) == "--last") {
    nth = 0;
    ++i;
  }
  for (; i < argc && std::string(argv[i]) != "--"; ++i)
    game.push_back(argv[i]);
  for (++i; i < argc; ++i)
    yardstick.push_back(argv[i]);
  if (game.empty() || yardstick.empty()) {
    std::fprintf(stderr, "first_frame: a game and a yardstick, with -- between them\n");
    return 2;
  }
  std::string made = (std::filesystem::temp_directory_path() / "plv-first-frame-XXXXXX").string();
  std::vector<char> dir(made.begin(), made.end());
  dir.push_back('\0');
  if (!mkdtemp(dir.data())) {
    std::perror("first_frame");
    return 1;
  }
  std::string stamp = std::string(dir.data()) + "/stamp";
  std::vector<double> gameMs, yardstickMs;
  for (int r = 0; r < runs; ++r) {
    // In turn, so a busy moment of the machine falls on both alike.
    double g = timeOnce(game, probe, stamp, nth), y = timeOnce(yardstick, probe, stamp, 1);
    if (g < 0 || y < 0) {
      std::fprintf(stderr, "first_frame: %s never presented a frame\n",
                   g < 0 ? game[0] : yardstick[0]);
      std::remove(stamp.c_str());
      rmdir(dir.data());
      return 1;
    }
    gameMs.push_back(g);
    yardstickMs.push_back(y);
  }
  std::remove(stamp.c_str());
  rmdir(dir.data());
  double g = median(gameMs), y = median(yardstickMs);
  std::string which = nth > 0 ? "presented frame " + std::to_string(nth) : "last presented frame";
  std::printf("%s, median of %d: game %.1f ms, minimal window %.1f ms, ratio %.2f\n", which.c_str(),
              runs, g, y, g / y);
  return 0;
}
