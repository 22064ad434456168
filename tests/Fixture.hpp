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

// Writes levels.json and settings.json into a fresh temporary folder, beside a copy of the
// game's message catalogue, and returns it.
inline std::string content(const std::map<int, Board> &boards = {}, float perTapSeconds = 10,
                           int tileFaces = 60) {
  static int serial = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("plovrantis-content-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  std::filesystem::create_directories(dir);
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
  std::ofstream(dir / "settings.json")
      << "{\"tileFaces\": " << tileFaces << ", \"perTapSeconds\": " << perTapSeconds << "}\n";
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
