/*
 * Sends HTTP requests through the browser's fetch and hands each reply to its callback. send
 * stores the callback under a fresh id and gives JavaScript only that id; when the fetch ends, the
 * page calls plv_http_done with it, which takes the callback out of the map and runs it.
 */
#include "platform/web/WebHttp.hpp"

#include <emscripten.h>

#include <map>

namespace plv {

namespace {
std::map<int, std::function<void(HttpReply)>> &waiting() {
  static std::map<int, std::function<void(HttpReply)>> w;
  return w;
}
int lastId = 0;

// clang-format off
EM_JS(void, plv_fetch, (int id, const char *method, const char *url, const char *body,
                        int timeoutMs), {
  const m = UTF8ToString(method), u = UTF8ToString(url), b = UTF8ToString(body);
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), timeoutMs);
  const init = { method: m, signal: abort.signal, cache: 'no-store' };
  if (m !== 'GET') {
    // fetch rejects a GET that carries a body, so only the other methods get one.
    init.body = b;
    init.headers = { 'Content-Type': 'application/json' };
  }
  const done = (status, text) => {
    clearTimeout(timer);
    Module.ccall('plv_http_done', null, ['number', 'number', 'string'], [id, status, text]);
  };
  fetch(u, init)
    .then((r) => r.text().then((t) => done(r.status, t)))
    .catch((e) => done(0, String((e && e.name === 'AbortError') ? 'timed out' : (e && e.message) || e)));
});
// clang-format on
} // namespace

void WebHttp::send(const HttpRequest &request, std::function<void(HttpReply)> done) {
  int id = ++lastId;
  waiting()[id] = std::move(done);
  // The strings are copied into JavaScript before this call returns, so the request need not
  // outlive it. A timeout of 2.5 seconds is passed as 2500.
  plv_fetch(id, request.method.c_str(), request.url.c_str(), request.body.c_str(),
            static_cast<int>(request.timeoutSeconds * 1000));
}

} // namespace plv

// Called by the page when a fetch ends: status 0 is a failure, `text` its reason.
extern "C" EMSCRIPTEN_KEEPALIVE void plv_http_done(int id, int status, const char *text) {
  auto &w = plv::waiting();
  auto it = w.find(id);
  if (it == w.end())
    return;
  // Moved out and erased before it runs, so the callback can send a new request freely and a
  // second reply for the same id finds nothing.
  auto done = std::move(it->second);
  w.erase(it);
  plv::HttpReply r;
  r.status = status;
  (status == 0 ? r.error : r.body) = text ? text : "";
  done(std::move(r));
}
