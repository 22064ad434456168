// Log: the debug log, the event trace and the stop for programming faults.
//
// Under --trace every event is one stdout line "frame <n> <event>"; nothing else goes to
// stdout then. Tests read the same lines from memory.
#pragma once

#include <cstddef>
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
  static inline bool toStderr = true;
  // A debug log line: to stderr (unless tracing) and to the trace as "log <text>".
  static void Log(std::string_view text);
  // The last kKept lines, oldest first: a long run's log stays bounded.
  static constexpr size_t kKept = 4096;
  static const std::deque<std::string> &lines() { return lines_; }
  static void clear() { lines_.clear(); }
  static int count(std::string_view text);

private:
  static inline std::deque<std::string> lines_;
};

// A fault in the program itself (unknown operation name, unknown scene): says so and stops.
[[noreturn]] void fatal(std::string_view message);

} // namespace plv
