#include "platform/net/HttpClient.hpp"

#include <httplib.h>

#include <cmath>

namespace plv {

HttpClient::HttpClient() : worker_([this] { work(); }) {}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void HttpClient::send(const HttpRequest &request, std::function<void(HttpReply)> done) {
  {
    std::lock_guard lock(mutex_);
    if (!closing_) {
      queue_.emplace_back(request, std::move(done));
      wake_.notify_one();
      return;
    }
  }
  HttpReply r;
  r.error = "the game is closing";
  done(std::move(r));
}

void HttpClient::work() {
  for (;;) {
    std::pair<HttpRequest, std::function<void(HttpReply)>> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return closing_ || !queue_.empty(); });
      if (queue_.empty())
        return;
      job = std::move(queue_.front());
      queue_.pop_front();
      if (closing_) {
        HttpReply r;
        r.error = "the game is closing";
        lock.unlock();
        job.second(std::move(r));
        continue;
      }
    }
    job.second(exchange(job.first));
  }
}

HttpReply HttpClient::exchange(const HttpRequest &request) {
  HttpReply reply;
  // "scheme://host[:port]" and the path after it.
  const std::string &url = request.url;
  size_t scheme = url.find("://");
  if (scheme == std::string::npos ||
      (url.compare(0, scheme, "http") != 0 && url.compare(0, scheme, "https") != 0)) {
    reply.error = "not an http:// or https:// address: " + url;
    return reply;
  }
  size_t slash = url.find('/', scheme + 3);
  std::string origin = url.substr(0, slash);
  std::string path = slash == std::string::npos ? "/" : url.substr(slash);
  httplib::Client client(origin);
  if (!client.is_valid()) {
    reply.error = "cannot reach " + origin;
    return reply;
  }
  double t = std::max(0.1, request.timeoutSeconds);
  time_t sec = static_cast<time_t>(t);
  time_t usec = static_cast<time_t>((t - static_cast<double>(sec)) * 1e6);
  client.set_connection_timeout(sec, usec);
  client.set_read_timeout(sec, usec);
  client.set_write_timeout(sec, usec);
  const char *json = "application/json";
  httplib::Result r = request.method == "POST"     ? client.Post(path.c_str(), request.body, json)
                      : request.method == "PUT"    ? client.Put(path.c_str(), request.body, json)
                      : request.method == "DELETE" ? client.Delete(path.c_str(), request.body, json)
                                                   : client.Get(path.c_str());
  if (!r) {
    reply.error = httplib::to_string(r.error());
    return reply;
  }
  reply.status = r->status;
  reply.body = r->body;
  return reply;
}

} // namespace plv
