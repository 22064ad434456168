// NetModule: the network module (plovrantis-net.so: cpp-httplib, OpenSSL and what they
// bring), opened with dlopen at the first request rather than by the loader before main. The
// first frame never asks the network, so those libraries need not hold it up; a machine
// without the module plays offline.
#pragma once

#include "platform/net/NetExchange.h"

#include <string>

namespace plv {

struct NetModule {
  decltype(&plv_net_create) create;
  decltype(&plv_net_request) request;
  decltype(&plv_net_free) free;

  // Opens the module once for the whole run (beside the executable, then where the game is
  // installed), from any thread; null, with the reason, when it or one of its functions is
  // missing.
  static const NetModule *load(std::string &why);
};

} // namespace plv
