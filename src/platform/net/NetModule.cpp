#include "platform/net/NetModule.hpp"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>

// Where an installed game keeps its module, from the executable's folder (Packaging.cmake).
#ifndef PLV_INSTALLED_NET
#define PLV_INSTALLED_NET "../lib/games/plovrantis"
#endif

namespace plv {

namespace {

constexpr const char *kFile = "plovrantis-net.so";

template <typename F> bool find(void *lib, const char *name, F &to, std::string &why) {
  to = reinterpret_cast<F>(dlsym(lib, name));
  if (!to)
    why = std::string("the network module has no ") + name;
  return to != nullptr;
}

void *open(std::string &why) {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    why = "cannot find the game's own folder: " + ec.message();
    return nullptr;
  }
  std::filesystem::path beside = exe.parent_path() / kFile;
  std::filesystem::path installed =
      (exe.parent_path() / PLV_INSTALLED_NET / kFile).lexically_normal();
  for (const std::filesystem::path &p : {beside, installed}) {
    if (!std::filesystem::exists(p, ec))
      continue;
    // Never closed: OpenSSL's state and its exit handlers live as long as the game.
    if (void *lib = dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL))
      return lib;
    const char *e = dlerror();
    why = e ? e : "cannot load " + p.string();
    return nullptr;
  }
  why = "no " + std::string(kFile) + " in " + beside.parent_path().string() + " or " +
        installed.parent_path().string();
  return nullptr;
}

} // namespace

const NetModule *NetModule::load(std::string &why) {
  static std::mutex mutex;
  static NetModule table{};
  static bool tried = false;
  static std::string failure;
  std::lock_guard lock(mutex);
  if (!tried) {
    tried = true;
    if (void *lib = open(failure)) {
      NetModule t{};
      if (find(lib, "plv_net_create", t.create, failure) &&
          find(lib, "plv_net_request", t.request, failure) &&
          find(lib, "plv_net_free", t.free, failure))
        table = t;
      else
        dlclose(lib);
    }
  }
  if (!table.create) {
    why = failure;
    return nullptr;
  }
  return &table;
}

} // namespace plv
