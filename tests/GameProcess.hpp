// GameProcess: runs a command line (the built game, as a player starts it) and reads what it
// writes on its standard output.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <sys/wait.h>

struct GameOutput {
  int exitCode = -1; // -1 when it could not be started or did not exit by itself
  std::string text;  // the whole output
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    size_t from = 0;
    while (from < text.size()) {
      size_t end = text.find('\n', from);
      if (end == std::string::npos)
        end = text.size();
      out.push_back(text.substr(from, end - from));
      from = end + 1;
    }
    return out;
  }
};

inline GameOutput RunCommand(const std::string &command) {
  GameOutput r;
  FILE *p = popen(command.c_str(), "r");
  if (!p)
    return r;
  char buf[8192];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
    r.text.append(buf, n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}
