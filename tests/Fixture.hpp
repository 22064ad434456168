// Small content folders for game tests: fifty plain records, some of them shaped to the case.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace fixture {

struct Board {
  int tiles = 9;
  int startFrom = 1;
  float counter = 30;
};

// A 1 x 1 PNG, for the flags and quiz pictures the records name.
inline const std::string &tinyPng() {
  static const unsigned char bytes[] = {
      137, 80,  78, 71,  13, 10, 26, 10,  0,   0,  0,   13, 73, 72,  68,  82,  0,
      0,   0,   1,  0,   0,  0,  1,  8,   6,   0,  0,   0,  31, 21,  196, 137, 0,
      0,   0,   11, 73,  68, 65, 84, 120, 156, 99, 248, 15, 4,  0,   9,   251, 3,
      253, 251, 94, 107, 43, 0,  0,  0,   0,   73, 69,  78, 68, 174, 66,  96,  130};
  static const std::string png(reinterpret_cast<const char *>(bytes), sizeof bytes);
  return png;
}

// Every setting the game requires, with the three a test may shape.
inline std::string settings(float perTapSeconds = 10, int tileFaces = 60,
                            float perTapSecondsPerExtraTile = 0) {
  return "{\"tileFaces\": " + std::to_string(tileFaces) +
         ", \"perTapSeconds\": " + std::to_string(perTapSeconds) +
         ", \"perTapSecondsPerExtraTile\": " + std::to_string(perTapSecondsPerExtraTile) +
         ", \"adAppId\": \"test-app\", \"adBannerId\": \"test-banner\", "
         "\"adInterstitialId\": \"test-interstitial\", \"adRewardedId\": \"test-rewarded\", "
         "\"adKeywords\": [\"puzzle\"], \"adLoadSeconds\": 1.5, \"adFailureRate\": 0.1, "
         "\"adVideoSeconds\": 15, \"adRewardType\": \"reward\", \"adRewardAmount\": 1, "
         "\"privacyPolicyUrl\": \"https://plovrantis.example/privacy\", "
         "\"socialPageUrl\": \"https://social.example/plovrantis\", "
         "\"storePageUrl\": \"https://store.example/apps/plovrantis\"}\n";
}

// Writes levels.json, settings.json and the pictures into a fresh temporary folder, beside
// a copy of the game's message catalogue, and returns it.
inline std::string content(const std::map<int, Board> &boards = {}, float perTapSeconds = 10,
                           int tileFaces = 60, float perTapSecondsPerExtraTile = 0) {
  static int serial = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("plovrantis-content-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  std::filesystem::create_directories(dir / "flags");
  std::filesystem::create_directories(dir / "pictures");
  std::ofstream levels(dir / "levels.json");
  levels << "[\n";
  for (int i = 0; i < 50; ++i) {
    Board b = boards.count(i) ? boards.at(i) : Board{};
    std::string n = std::to_string(i);
    levels << (i ? ",\n" : "") << "{\"name\": \"Country " << n
           << "\", \"NumberOfButtons\": " << b.tiles << ", \"Startfrom\": " << b.startFrom
           << ", \"Counter\": " << b.counter << ", \"FlagBackground\": \"flags/" << n
           << ".png\", \"QuizPicture\": \"pictures/" << n << ".png\", \"MainQuestion\": \"Question "
           << n << "?\", \"A1\": \"Right " << n << "\", \"A2\": \"Wrong " << n
           << "\", \"QuizAnswer\": \"Right " << n << "\", \"Quiz_French_Version\": \"Question " << n
           << " ?\", \"R1\": \"Faux " << n << "\", \"R2\": \"Juste " << n
           << "\", \"QuizRepense\": \"Juste " << n << "\", \"Quiz_Spain_Version\": \"¿Pregunta "
           << n << "?\", \"Rs1\": \"Correcta " << n << "\", \"Rs2\": \"Falsa " << n
           << "\", \"QuizResponder\": \"Correcta " << n << "\", \"PlayserviceCode\": \"\"}";
  }
  levels << "\n]\n";
  for (int i = 0; i < 50; ++i)
    for (const char *folder : {"flags/", "pictures/"})
      std::ofstream(dir / (folder + std::to_string(i) + ".png"), std::ios::binary) << tinyPng();
  std::ofstream(dir / "settings.json")
      << settings(perTapSeconds, tileFaces, perTapSecondsPerExtraTile);
  // The game's own texts: a fixture differs in its levels, not in its words.
  std::filesystem::copy(std::filesystem::path(PLV_CONTENT_DIR) / "messages", dir / "messages",
                        std::filesystem::copy_options::recursive |
                            std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(std::filesystem::path(PLV_CONTENT_DIR) / "countries.json",
                             dir / "countries.json",
                             std::filesystem::copy_options::overwrite_existing);
  return dir.string();
}

} // namespace fixture
