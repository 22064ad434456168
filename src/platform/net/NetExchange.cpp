// The network module: one request at a time through cpp-httplib, behind NetExchange.h.
#include "platform/net/NetExchange.h"

#include <httplib.h>

#include <algorithm>
#include <exception>
#include <string>

struct PlvNetExchange {
  std::string reply;
};

namespace {

int fail(PlvNetExchange &x, std::string why) {
  x.reply = std::move(why);
  return 0;
}

int exchange(PlvNetExchange &x, const std::string &method, const std::string &url,
             const std::string &body, double timeoutSeconds) {
  // "scheme://host[:port]" and the path after it.
  size_t scheme = url.find("://");
  if (scheme == std::string::npos ||
      (url.compare(0, scheme, "http") != 0 && url.compare(0, scheme, "https") != 0))
    return fail(x, "not an http:// or https:// address: " + url);
  size_t slash = url.find('/', scheme + 3);
  std::string origin = url.substr(0, slash);
  std::string path = slash == std::string::npos ? "/" : url.substr(slash);
  httplib::Client client(origin);
  if (!client.is_valid())
    return fail(x, "cannot reach " + origin);
  double t = std::max(0.1, timeoutSeconds);
  time_t sec = static_cast<time_t>(t);
  time_t usec = static_cast<time_t>((t - static_cast<double>(sec)) * 1e6);
  client.set_connection_timeout(sec, usec);
  client.set_read_timeout(sec, usec);
  client.set_write_timeout(sec, usec);
  const char *json = "application/json";
  httplib::Result r = method == "POST"     ? client.Post(path.c_str(), body, json)
                      : method == "PUT"    ? client.Put(path.c_str(), body, json)
                      : method == "DELETE" ? client.Delete(path.c_str(), body, json)
                                           : client.Get(path.c_str());
  if (!r)
    return fail(x, httplib::to_string(r.error()));
  x.reply = std::move(r->body);
  return r->status;
}

} // namespace

#define PLV_NET_EXPORT extern "C" __attribute__((visibility("default")))

PLV_NET_EXPORT PlvNetExchange *plv_net_create(void) {
  try {
    return new PlvNetExchange;
  } catch (const std::exception &) {
    return nullptr;
  }
}

PLV_NET_EXPORT int plv_net_request(PlvNetExchange *x, const char *method, const char *url,
                                   const char *body, size_t bodySize, double timeoutSeconds,
                                   const char **reply, size_t *replySize) {
  int status = 0;
  // Nothing thrown may cross into the game.
  try {
    status = exchange(*x, method ? method : "GET", url ? url : "",
                      body ? std::string(body, bodySize) : std::string(), timeoutSeconds);
  } catch (const std::exception &e) {
    status = 0;
    try {
      x->reply = e.what();
    } catch (...) {
      x->reply.clear();
    }
  } catch (...) {
    status = 0;
    x->reply.clear();
  }
  *reply = x->reply.c_str();
  *replySize = x->reply.size();
  return status;
}

PLV_NET_EXPORT void plv_net_free(PlvNetExchange *x) { delete x; }
