// FakeServer: a stand-in for the world boards' server inside the test's process: each request
// is answered at once by the test's own function, and every request is kept to look at.
#pragma once

#include "platform/Http.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace plv {

class FakeServer : public HttpTransport {
public:
  using Answer = std::function<HttpReply(const HttpRequest &)>;
  // Installs itself as the game's way out until the test ends.
  static FakeServer &install(Answer answer) {
    auto fake = std::make_unique<FakeServer>();
    fake->answer_ = std::move(answer);
    FakeServer &f = *fake;
    Http::use(std::move(fake));
    return f;
  }
  void send(const HttpRequest &request, std::function<void(HttpReply)> done) override {
    requests.push_back(request);
    if (holding) {
      held_.push_back([this, request, done] { done(answer_(request)); });
      return;
    }
    done(answer_(request));
  }
  // Holding: requests wait unanswered until answerHeld(), as over a slow network.
  bool holding = false;
  void answerHeld() {
    auto held = std::move(held_);
    held_.clear();
    for (auto &h : held)
      h();
  }
  std::vector<HttpRequest> requests;

private:
  Answer answer_;
  std::vector<std::function<void()>> held_;
};

inline HttpReply Reply(int status, const std::string &body) {
  HttpReply r;
  r.status = status;
  r.body = body;
  return r;
}

} // namespace plv
