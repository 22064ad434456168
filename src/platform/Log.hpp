// Log: the debug log, the event trace and the stop for programming faults.
//
// Under --trace every event is one stdout line "frame <n> <event>"; nothing else goes to
// stdout then. Tests read the same lines from memory.
//
// The debug log is for whoever reads a run afterwards: each line goes to the trace as
// "log <text>", to the --log file when one is open, and into a bounded memory the tests
// read. Only a warning, something a player or a packager must act on, is also said on
// stderr.
#pragma once

#include <cstddef>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace plv {

class Trace {
public:
  static inline bool toStdout = false;
  static inline bool record = false; // keep lines in memory (tests)
  // Writes "frame <n> <text>".
  static void event(std::string_view text);
  static const std::vector<std::string> &lines() { return lines_; }
  static void clear() { lines_.clear(); }

private:
  static inline std::vector<std::string> lines_;
};

class Debug {
public:
  // The memory keeps the last kKept lines, oldest first: a long run's log stays bounded.
  static constexpr size_t kKept = 4096;
  static inline bool toStderr = true; // warnings on stderr (off for the test driver)

  // A debug log line.
  static void Log(std::string_view text);
  // A debug log line that is also said on stderr as "plovrantis: <text>".
  static void Warn(std::string_view text);

  // Writes every later line to path as "frame <n> <text>"; false with the reason when the
  // file cannot be made.
  static bool writeTo(const std::string &path, std::string &why);

  static const std::deque<std::string> &lines() { return lines_; }
  static int count(std::string_view text);
  // Forgets the kept lines and closes the log file.
  static void clear();

private:
  static inline std::deque<std::string> lines_;
  static inline std::FILE *file_ = nullptr;
};

// A fault in the program itself (unknown operation name, unknown scene): says so and stops.
[[noreturn]] void fatal(std::string_view message);

} // namespace plv
