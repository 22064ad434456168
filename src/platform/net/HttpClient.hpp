// HttpClient: the desktop's way out, the network module (NetModule) on one worker thread.
// Requests go one after another in the order sent; a closing client lets the one in flight
// end (its timeout bounds the wait) and answers the ones still queued with a failure. The
// worker opens the module at the first request; without it every request is answered as
// offline, and the reason is said once, on the main thread.
#pragma once

#include "platform/Http.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

struct PlvNetExchange;

namespace plv {

struct NetModule;

class HttpClient : public HttpTransport {
public:
  HttpClient();
  ~HttpClient() override;
  void send(const HttpRequest &request, std::function<void(HttpReply)> done) override;
  void onFrame() override;

private:
  void work();
  HttpReply exchange(const HttpRequest &request);
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<HttpRequest, std::function<void(HttpReply)>>> queue_;
  bool closing_ = false;
  std::string missing_; // why the module could not be opened, until said
  // The worker's alone.
  bool opened_ = false;
  const NetModule *module_ = nullptr;
  PlvNetExchange *exchange_ = nullptr;
  std::string why_;
  std::thread worker_;
};

} // namespace plv
