// HttpClient: the desktop's way out, cpp-httplib on one worker thread. Requests go one after
// another in the order sent; a closing client lets the one in flight end (its timeout
// bounds the wait) and answers the ones still queued with a failure.
#pragma once

#include "platform/Http.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace plv {

class HttpClient : public HttpTransport {
public:
  HttpClient();
  ~HttpClient() override;
  void send(const HttpRequest &request, std::function<void(HttpReply)> done) override;

  // One request, here and now (the worker's step; also what a command-line tool wants).
  static HttpReply exchange(const HttpRequest &request);

private:
  void work();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<HttpRequest, std::function<void(HttpReply)>>> queue_;
  bool closing_ = false;
  std::thread worker_;
};

} // namespace plv
