#include "platform/Http.hpp"

#include <deque>
#include <mutex>

namespace plv {

namespace {
struct Shared {
  std::mutex mutex;
  std::deque<std::pair<Http::Done, HttpReply>> arrived;
  std::unique_ptr<HttpTransport> transport;
  int inFlight = 0;
  unsigned generation = 0; // bumped by reset(): late replies of before are dropped
};
Shared &shared() {
  static Shared s;
  return s;
}
} // namespace

void Http::send(const HttpRequest &request, Done done) {
  Shared &s = shared();
  unsigned generation;
  {
    std::lock_guard lock(s.mutex);
    generation = s.generation;
    ++s.inFlight;
    if (!s.transport) {
      HttpReply r;
      r.error = "no network in this build";
      s.arrived.emplace_back(std::move(done), std::move(r));
      return;
    }
  }
  s.transport->send(request, [done = std::move(done), generation](HttpReply reply) mutable {
    Shared &s = shared();
    std::lock_guard lock(s.mutex);
    if (generation != s.generation)
      return;
    s.arrived.emplace_back(std::move(done), std::move(reply));
  });
}

void Http::deliver() {
  Shared &s = shared();
  {
    std::lock_guard lock(s.mutex);
    if (s.transport)
      s.transport->onFrame();
  }
  for (;;) {
    std::pair<Done, HttpReply> next;
    {
      std::lock_guard lock(s.mutex);
      if (s.arrived.empty())
        return;
      next = std::move(s.arrived.front());
      s.arrived.pop_front();
      --s.inFlight;
    }
    if (next.first)
      next.first(next.second);
  }
}

void Http::use(std::unique_ptr<HttpTransport> transport) {
  std::unique_ptr<HttpTransport> old;
  {
    std::lock_guard lock(shared().mutex);
    old = std::move(shared().transport);
    shared().transport = std::move(transport);
  }
  // The old one finishes its requests as it goes (outside the lock: its replies need it).
  old.reset();
}

void Http::reset() {
  std::lock_guard lock(shared().mutex);
  shared().arrived.clear();
  shared().inFlight = 0;
  ++shared().generation;
}

bool Http::inFlight() {
  std::lock_guard lock(shared().mutex);
  return shared().inFlight > 0;
}

} // namespace plv
