/*
 * Answers questions about the process's surroundings and hands web addresses to the desktop. A
 * language set by setLanguage() wins over the locale variables. OpenURL() lets through only what
 * isWebAddress() accepts, then calls urlOpener, which useSystemOpener() points at SpawnDetached().
 */
#include "platform/Application.hpp"

#include <cctype>
#include <cstdlib>

#if !defined(__EMSCRIPTEN__)
#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
extern char **environ;
#endif

namespace plv {

// An unset or empty variable, or one not starting with a letter, passes the choice to the next.
// "de_AT.UTF-8" stops at the underscore and gives "de".
std::string Application::languageFromLocale() {
  for (const char *var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char *v = std::getenv(var);
    if (!v || !*v)
      continue;
    std::string s(v);
    if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0)
      return "en";
    std::string code;
    for (char c : s) {
      if (!std::isalpha(static_cast<unsigned char>(c)))
        break;
      code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (!code.empty())
      return code;
  }
  return "en";
}

std::string Application::systemLanguage() {
  return language_.empty() ? languageFromLocale() : language_;
}

bool Application::isWebAddress(const std::string &url) {
  std::string lower;
  for (char c : url.substr(0, 8))
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
  if (!scheme || url.size() > 2048)
    return false;
  // Read as unsigned, bytes from 0x80 up pass; as signed chars they would be negative and count as
  // control characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f)
      return false;
  return url.find("://") + 3 < url.size();
}

bool Application::OpenURL(const std::string &url) {
  if (!isWebAddress(url))
    return false;
  opened_.push_back(url);
  // Set before the call, because the opener may turn it false; the return value tells only that
  // the address was accepted.
  lastOpenWorked = true;
  if (urlOpener)
    urlOpener(url);
  return true;
}

void Application::useSystemOpener() {
  urlOpener = [](const std::string &url) { lastOpenWorked = SpawnDetached({"xdg-open", url}); };
}

std::string Application::defaultDataPath() {
  if (const char *x = std::getenv("XDG_DATA_HOME"); x && *x == '/')
    return std::string(x) + "/plovrantis";
  if (const char *h = std::getenv("HOME"); h && *h)
    return std::string(h) + "/.local/share/plovrantis";
  return "plovrantis-data";
}

// urlOpener, lastOpenWorked and the data path keep their values.
void Application::reset() {
  language_.clear();
  ++languageSet_; // counted on, not restarted: a language kept from before is worked out again
  quit_ = false;
  opened_.clear();
  isEditor = false;
  targetFrameRate = 60;
  canQuit = true;
}

bool SpawnDetached(const std::vector<std::string> &argv) {
#if defined(__EMSCRIPTEN__)
  (void)argv;
  return false;
#else
  if (argv.empty())
    return false;
  std::vector<char *> args;
  for (auto &a : argv)
    args.push_back(const_cast<char *>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
    return false;
  // xdg-open usually returns soon after handing the address over, but not always at once:
  // wait for it aside, so the game never blocks and no zombie is left.
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait before the child ends, so EINTR tries again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
#endif
}

} // namespace plv
