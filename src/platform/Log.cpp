#include "platform/Log.hpp"
#include "platform/Time.hpp"

#include <cstdio>
#include <cstdlib>

namespace plv {

void Trace::event(std::string_view text) {
  if (!toStdout && !record)
    return;
  std::string line = "frame " + std::to_string(Time::frameCount()) + " ";
  line.append(text);
  if (toStdout) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
  if (record)
    lines_.push_back(std::move(line));
}

void Debug::Log(std::string_view text) {
  if (lines_.size() == kKept)
    lines_.pop_front();
  lines_.emplace_back(text);
  if (toStderr && !Trace::toStdout)
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  Trace::event(std::string("log ").append(text));
}

int Debug::count(std::string_view text) {
  int n = 0;
  for (auto &l : lines_)
    n += l == text;
  return n;
}

void fatal(std::string_view message) {
  std::fprintf(stderr, "plovrantis: %.*s\n", static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
  std::abort();
}

} // namespace plv
