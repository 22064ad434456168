// Http: requests to a web service that never hold a frame.
//
// A request goes out in the background (a worker thread on the desktop, fetch in the
// browser); its reply is handed back on the main thread by deliver(), which the frame loop
// calls once a frame. Every request has a timeout. A build with no way out answers every
// request at once with a failure.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace plv {

struct HttpReply {
  int status = 0;    // 0: no answer (offline, refused, timed out)
  std::string body;  // the reply's body
  std::string error; // status 0: why
};

struct HttpRequest {
  std::string method = "GET"; // GET, POST, PUT, DELETE
  std::string url;            // http://host:port/path?query
  std::string body;           // JSON, for POST and PUT
  double timeoutSeconds = 8;
};

// How requests leave this build: the desktop's or the browser's.
class HttpTransport {
public:
  virtual ~HttpTransport() = default;
  // Sends in the background; `done` may be called from any thread, once.
  virtual void send(const HttpRequest &request, std::function<void(HttpReply)> done) = 0;
  // On the main thread, once a frame (from Http::deliver): what the transport has to say
  // there, such as a warning its worker found.
  virtual void onFrame() {}
};

class Http {
public:
  using Done = std::function<void(const HttpReply &)>;
  static void send(const HttpRequest &request, Done done);
  // Runs the callbacks of the replies that came in, in the order they came.
  static void deliver();
  // Null: every request fails at once with "no network in this build".
  static void use(std::unique_ptr<HttpTransport> transport);
  // Forgets replies not yet delivered (a test's fresh start); requests in flight stay away.
  static void reset();
  static bool inFlight();
};

} // namespace plv
