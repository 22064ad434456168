#include "platform/net/HttpClient.hpp"

#include "platform/Log.hpp"
#include "platform/net/NetModule.hpp"

namespace plv {

HttpClient::HttpClient() : worker_([this] { work(); }) {}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();
  worker_.join();
  if (exchange_)
    module_->free(exchange_);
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

void HttpClient::onFrame() {
  std::string missing;
  {
    std::lock_guard lock(mutex_);
    if (missing_.empty())
      return;
    missing = std::move(missing_);
    missing_.clear();
  }
  Debug::Warn("no network module, the world boards stay offline: " + missing);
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
  if (!opened_) {
    opened_ = true;
    module_ = NetModule::load(why_);
    if (module_) {
      exchange_ = module_->create();
      if (!exchange_)
        why_ = "the network module cannot start: out of memory";
    }
    if (!exchange_) {
      std::lock_guard lock(mutex_);
      missing_ = why_.empty() ? "it cannot be opened" : why_;
    }
  }
  HttpReply reply;
  if (!exchange_) {
    reply.error = "no network module: " + why_;
    return reply;
  }
  const char *text = nullptr;
  size_t size = 0;
  reply.status =
      module_->request(exchange_, request.method.c_str(), request.url.c_str(), request.body.data(),
                       request.body.size(), request.timeoutSeconds, &text, &size);
  std::string said = text ? std::string(text, size) : std::string();
  if (reply.status == 0)
    reply.error = said.empty() ? "no answer" : std::move(said);
  else
    reply.body = std::move(said);
  return reply;
}

} // namespace plv
