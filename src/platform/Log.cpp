#include "platform/Log.hpp"
#include "platform/Time.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
  if (file_) {
    std::fprintf(file_, "frame %lld %.*s\n", static_cast<long long>(Time::frameCount()),
                 static_cast<int>(text.size()), text.data());
    std::fflush(file_);
  }
  Trace::event(std::string("log ").append(text));
}

void Debug::Warn(std::string_view text) {
  Log(text);
  if (toStderr)
    std::fprintf(stderr, "plovrantis: %.*s\n", static_cast<int>(text.size()), text.data());
}

bool Debug::writeTo(const std::string &path, std::string &why) {
  std::FILE *f = std::fopen(path.c_str(), "w");
  if (!f) {
    why = std::strerror(errno);
    return false;
  }
  if (file_)
    std::fclose(file_);
  file_ = f;
  return true;
}

void Debug::clear() {
  lines_.clear();
  if (file_)
    std::fclose(file_);
  file_ = nullptr;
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
