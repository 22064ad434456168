// Broken and hostile content folders: the game names the file, the record and the field in one
// line and exits 2 before any frame, whatever the folder holds.
#include "Fixture.hpp"
#include "GameProcess.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string. In replace the search then finds nothing and
// fails the test there. Binary mode keeps the bytes as they are, which matters for the PNG and the
// broken UTF-8.
std::string slurp(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Overwrites the whole file. The stream is a temporary, so it is flushed and closed when the
// statement ends, before the game process gets to read the folder.
void spit(const fs::path &p, const std::string &text) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// Replaces the first `from` in a file of the folder.
std::function<void(const fs::path &)> replace(const char *file, std::string from, std::string to) {
  // The strings are captured by copy because the function runs long after replace has returned.
  // The file is read when the function is called, so it sees earlier changes to the folder.
  return [=](const fs::path &dir) {
    std::string text = slurp(dir / file);
    size_t at = text.find(from);
    // Without this a changed fixture would leave the folder intact and the case would test
    // nothing. The assertion returns from the lambda alone, which is possible because it returns
    // void.
    ASSERT_NE(at, std::string::npos) << from;
    spit(dir / file, text.replace(at, from.size(), to));
  };
}

// A PNG header that claims a size; nothing after it.
std::string pngClaiming(unsigned w, unsigned h) {
  // 33 bytes are the 8-byte signature and the whole IHDR chunk: length 4, type 4, data 13 and
  // checksum 4.
  std::string png = fixture::tinyPng().substr(0, 33);
  for (int i = 0; i < 4; ++i) {
    // Width stands at bytes 16 to 19 and height at 20 to 23, highest byte first. 20000 is 0x4E20,
    // so the four bytes become 00 00 4E 20. The checksum is left as it was.
    png[16 + i] = static_cast<char>((w >> (24 - 8 * i)) & 0xff);
    png[20 + i] = static_cast<char>((h >> (24 - 8 * i)) & 0xff);
  }
  return png;
}

// What a finished run of the game leaves to check: its exit code and what it printed on both
// streams.
struct Outcome {
  int exitCode;
  std::string output;
};

// Runs the real program as a separate process for two frames, since its exit code is part of what
// is tested. The error stream is joined to the output, so a refusal and the frame trace land in
// the same text and can be counted together. Saved data goes inside the content folder, apart from
// that of other folders.
Outcome play(const fs::path &dir) {
  std::string cmd = std::string(PLV_GAME_EXE) + " --headless --trace --frames 2 --content " +
                    dir.string() + " --data-dir " + (dir / "data").string() + " 2>&1";
  GameOutput out = RunCommand(cmd);
  return {out.exitCode, out.text};
}

TEST(HostileContent, EachBrokenFolderIsNamedInOneLineAndRefused) {
  // This text belongs to the first record, so the cases that replace it expect record 1 in the
  // message.
  const std::string question = "\"MainQuestion\": \"Question 0?\"";
  // One way to spoil a good folder and what the game must answer. spoil changes the folder in
  // place.
  struct Case {
    const char *what;
    std::function<void(const fs::path &)> spoil;
    int exitCode;
    std::string message; // in the one line of output; empty: the game runs
  };
  // Records are counted from 1 but the fixture's countries from 0, hence "record 1 (Country 0)".
  // Faults in the JSON text itself are reported by line and column, while text that parses but
  // breaks a limit is reported by field. Lengths are exact: 100000 letters and the question mark
  // make 100001. Positions count from 1 as well: the brace in "Pl}ay" is character 3, and the 65th
  // open bracket is the first beyond a depth of 64.
  const Case cases[] = {
      {"a question far too long",
       replace("levels.json", question, "\"MainQuestion\": \"" + std::string(100000, 'Q') + "?\""),
       2, "levels.json: record 1 (Country 0), field MainQuestion: is 100001 characters long"},
      {"an answer one character too long",
       replace("levels.json", "\"A2\": \"Wrong 3\"", "\"A2\": \"" + std::string(23, 'w') + "\""), 2,
       "levels.json: record 4 (Country 3), field A2: is 23 characters long; at most 22"},
      {"raw bytes that are no UTF-8",
       replace("levels.json", question, "\"MainQuestion\": \"Qu\xff\xfe?\""), 2,
       "levels.json: line 2, column "},
      {"a lone surrogate escape",
       replace("levels.json", question, "\"MainQuestion\": \"Qu\\ud800?\""), 2,
       "levels.json: line 2, column "},
      {"an escaped NUL", replace("levels.json", question, "\"MainQuestion\": \"Qu\\u0000?\""), 2,
       "record 1 (Country 0), field MainQuestion: holds control character U+0000"},
      {"a C1 control character",
       replace("levels.json", "\"R1\": \"Faux 5\"", "\"R1\": \"Faux\xc2\x85\""), 2,
       "record 6 (Country 5), field R1: holds control character U+0085"},
      {"a byte-order mark before the levels",
       [](const fs::path &d) {
         // The three bytes are the UTF-8 byte-order mark. This is the one case in the table that
         // must still run.
         spit(d / "levels.json", "\xEF\xBB\xBF" + slurp(d / "levels.json"));
       },
       0, ""},
      {"a key given twice",
       replace("levels.json", "\"Counter\": 30,", "\"Counter\": 30, \"Counter\": 1e300,"), 2,
       "levels.json: key \"Counter\" appears twice in one object"},
      {"a countdown beyond a float",
       replace("levels.json", "\"Counter\": 30", "\"Counter\": 1e300"), 2,
       "record 1 (Country 0), field Counter: must be 0 to 3600 seconds"},
      {"a board of a trillion tiles",
       replace("levels.json", "\"NumberOfButtons\": 9", "\"NumberOfButtons\": 1e12"), 2,
       "record 1 (Country 0), field NumberOfButtons: 1e+12 is out of range: a whole number from 1 "
       "to 400"},
      {"a board of 10^18 tiles",
       replace("levels.json", "\"NumberOfButtons\": 9", "\"NumberOfButtons\": 1e18"), 2,
       "record 1 (Country 0), field NumberOfButtons: 1e+18 is out of range"},
      {"a flag that does not exist", [](const fs::path &d) { fs::remove(d / "flags/2.png"); }, 2,
       "record 3 (Country 2), field FlagBackground: \"flags/2.png\" does not exist"},
      {"a quiz picture that is a folder",
       replace("levels.json", "\"pictures/1.png\"", "\"pictures\""), 2,
       "record 2 (Country 1), field QuizPicture: \"pictures\" is not a file"},
      {"a picture that leads out of the folder",
       [](const fs::path &d) {
         // The old picture has to go first, as a link cannot be created over an existing file.
         fs::remove(d / "pictures/4.png");
         // The target is made absolute because a relative one would be resolved from the folder of
         // the link, not from the working directory.
         fs::create_symlink(fs::absolute(d / "../outside.png"), d / "pictures/4.png");
         // A proper PNG, so that its place outside the folder is the one thing wrong with it. The
         // link may be made before its target exists.
         spit(d / "../outside.png", fixture::tinyPng());
       },
       2, "record 5 (Country 4), field QuizPicture: \"pictures/4.png\" leads outside"},
      {"a flag of 20000 x 20000 pixels",
       [](const fs::path &d) { spit(d / "flags/0.png", pngClaiming(20000, 20000)); }, 2,
       "record 1 (Country 0), field FlagBackground: \"flags/0.png\" is 20000 x 20000 pixels"},
      {"a flag file of 5 MB",
       [](const fs::path &d) {
         // 5 << 20 is 5242880 zero bytes; with the 68 bytes of the small PNG before them the file
         // has the 5242948 named in the message. The image at the front is intact, so it is the
         // file size that is refused.
         spit(d / "flags/0.png", fixture::tinyPng() + std::string(5 << 20, '\0'));
       },
       2, "field FlagBackground: \"flags/0.png\" is 5242948 bytes; at most 4194304"},
      {"a flag that is no PNG", [](const fs::path &d) { spit(d / "flags/0.png", "GIF89a"); }, 2,
       "field FlagBackground: \"flags/0.png\" is not a PNG file"},
      {"no settings.json", [](const fs::path &d) { fs::remove(d / "settings.json"); }, 2,
       "settings.json: cannot be read"},
      {"a per-tap time of 1e30",
       replace("settings.json", "\"perTapSeconds\": 10.000000", "\"perTapSeconds\": 1e30"), 2,
       "settings.json, field perTapSeconds: must be a number from 0.5 to 600 (1e+30 given)"},
      {"a per-tap time of 1e300",
       replace("settings.json", "\"perTapSeconds\": 10.000000", "\"perTapSeconds\": 1e300"), 2,
       "settings.json, field perTapSeconds: must be a number from 0.5 to 600"},
      {"tile faces of 1e12", replace("settings.json", "\"tileFaces\": 60", "\"tileFaces\": 1e12"),
       2, "settings.json, field tileFaces: must be a whole number from 1 to 400 (1e+12 given)"},
      {"tile faces in words",
       replace("settings.json", "\"tileFaces\": 60", "\"tileFaces\": \"sixty\""), 2,
       "settings.json, field tileFaces: must be a whole number from 1 to 400"},
      {"a failure rate of 5",
       replace("settings.json", "\"adFailureRate\": 0.1", "\"adFailureRate\": 5"), 2,
       "settings.json, field adFailureRate: must be a number from 0 to 1 (5 given)"},
      {"a load time of -1",
       replace("settings.json", "\"adLoadSeconds\": 1.5", "\"adLoadSeconds\": -1"), 2,
       "settings.json, field adLoadSeconds: must be a number from 0 to 60 (-1 given)"},
      {"a required key left out", replace("settings.json", "\"adRewardType\": \"reward\", ", ""), 2,
       "settings.json, field adRewardType: missing"},
      {"an address that is not on the web",
       replace("settings.json", "https://store.example", "file:///etc"), 2,
       "settings.json, field storePageUrl: must be an http or https address"},
      {"a translation with a placeholder English has not",
       replace("messages/fr.json", "{choice}", "{premier}"), 2,
       "messages/fr.json, message \"settings.language\": placeholders {premier} where English "
       "has {choice}"},
      {"a translation that drops a placeholder", replace("messages/es.json", "{time}", "tiempo"), 2,
       "messages/es.json, message \"share.subject\": placeholders none where English has {time}"},
      {"an unclosed brace", replace("messages/fr.json", "{choice}\"", "{choice\""), 2,
       "messages/fr.json, message \"settings.language\": a '{' at character 11 opens no "
       "placeholder"},
      {"a brace that closes nothing",
       replace("messages/en.json", "\"menu.play\": \"Play\"", "\"menu.play\": \"Pl}ay\""), 2,
       "messages/en.json, message \"menu.play\": a '}' at character 3 closes nothing"},
      {"a control character in a message",
       replace("messages/fr.json", "\"Jouer\"", "\"Jou\\u001b[2Jer\""), 2,
       "messages/fr.json, message \"menu.play\": holds control character U+001B"},
      {"a message of a million characters",
       replace("messages/es.json", "\"Jugar\"", "\"" + std::string(1000000, 'j') + "\""), 2,
       "messages/es.json, message \"menu.play\": is 1000000 characters long; at most 1000"},
      {"a country name with a control character",
       replace("countries.json", "\"Francia\"", "\"Fran\\u0007cia\""), 2,
       "countries.json, country \"fr\": the es name holds control character U+0007"},
      {"a country name of a million characters",
       replace("countries.json", "\"Italie\"", "\"" + std::string(1000000, 'i') + "\""), 2,
       "countries.json, country \"it\": the fr name is 1000000 characters long; at most 60"},
      {"settings nested without end",
       [](const fs::path &d) { spit(d / "settings.json", std::string(100000, '[')); }, 2,
       "settings.json: line 1, column 65: nested deeper than 64"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Asked for anew in each round, because the replacements look for the original text and the
    // messages name a single fault.
    fs::path dir = fixture::content();
    c.spoil(dir);
    Outcome r = play(dir);
    // Failure notes show at most 300 characters, as a faulty run might print a field of a million.
    EXPECT_EQ(r.exitCode, c.exitCode) << r.output.substr(0, 300);
    if (c.message.empty()) {
      // An empty message means the folder is accepted: no complaint from the program, and the
      // trace must show that the first frame took place.
      EXPECT_EQ(r.output.find("plovrantis:"), std::string::npos) << r.output.substr(0, 300);
      EXPECT_NE(r.output.find("frame 0 scene PlayField"), std::string::npos) << "the game ran";
      continue;
    }
    // Counting line ends catches both a second complaint and a message broken up by text from the
    // file.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output.substr(0, 300);
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output.substr(0, 300);
    // Some fields hold a million characters, so this fails if a message repeats the value instead
    // of giving its length.
    EXPECT_LT(r.output.size(), 400u) << "one short line, whatever the file holds";
    EXPECT_EQ(r.output.find("frame"), std::string::npos) << "no frame ran";
  }
}

// Ids that English lacks, or that a translation lacks, however many: one line a file.
TEST(HostileContent, ExtraAndMissingMessagesAreSummedUpInOneLineAFile) {
  fs::path dir = fixture::content();
  for (const char *language : {"fr", "es"}) {
    fs::path file = dir / "messages" / (std::string(language) + ".json");
    std::string text = slurp(file);
    std::string extra;
    for (int k = 0; k < 20000; ++k)
      extra += "\"extra." + std::to_string(k) + "\": \"x\", ";
    // Put right after the opening brace. Each added entry ends in a comma, so the original entries
    // can follow and the file stays valid JSON.
    text.insert(text.find('{') + 1, extra);
    spit(file, text);
  }
  // Called at once on the folder, after the loop has written the file. The comma is removed with
  // the entry to keep the JSON valid.
  replace("messages/es.json", "\"menu.play\": \"Jugar\",", "")(dir);
  std::string countries = slurp(dir / "countries.json");
  std::string odd;
  // The doubled backslash writes a JSON escape into the file, so the key holds a real escape
  // character once parsed: x, ESC, 0 for the first.
  for (int k = 0; k < 5000; ++k)
    odd += "\"x\\u001b" + std::to_string(k) + "\": {\"en\": \"X\", \"fr\": \"X\", \"es\": \"X\"}, ";
  countries.insert(countries.find('{') + 1, odd);
  spit(dir / "countries.json", countries);
  Outcome r = play(dir);
  // Surplus and missing texts are reported but do not stop the game, unlike the faults in the
  // table above.
  EXPECT_EQ(r.exitCode, 0);
  // Counts lines, not occurrences: a line that holds the text twice still adds 1.
  auto linesWith = [&](const std::string &what) {
    int n = 0;
    std::istringstream out(r.output);
    for (std::string line; std::getline(out, line);)
      n += line.find(what) != std::string::npos;
    return n;
  };
  // One line for French and one for Spanish, although each file has 20000 surplus messages.
  EXPECT_EQ(linesWith("that English has not, left out"), 2) << r.output.substr(0, 600);
  // The summary gives the full count but names just the first two ids.
  EXPECT_EQ(linesWith("messages/fr.json has 20000 messages that English has not, left out: "
                      "\"extra.0\", \"extra.1\""),
            1);
  EXPECT_EQ(linesWith("messages/es.json has no \"menu.play\": shown in English"), 1);
  EXPECT_EQ(linesWith("countries.json has 5000 names under no country code (two letters, ISO "
                      "3166), left out: \"x\\x1B0\""),
            1);
  // The key's escape character must be printed as the four characters \x1B, since a raw one could
  // steer the terminal.
  EXPECT_EQ(r.output.find('\x1b'), std::string::npos) << "no raw byte on the terminal";
  // 45000 surplus entries in three files must leave fewer than ten lines, the trace of the frames
  // included.
  EXPECT_LT(std::count(r.output.begin(), r.output.end(), '\n'), 10) << r.output.substr(0, 600);
}

} // namespace
