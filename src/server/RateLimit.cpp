#include "server/RateLimit.hpp"

#include <algorithm>

namespace plv::server {

namespace {
constexpr size_t kMostKeys = 100000; // a flood of addresses cannot grow the table for ever
}

bool RateLimit::allow(const std::string &key) {
  auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(mutex_);
  if (buckets_.size() >= kMostKeys) {
    // Full buckets say nothing a fresh one would not: drop them.
    for (auto it = buckets_.begin(); it != buckets_.end();) {
      double t = it->second.tokens +
                 std::chrono::duration<double>(now - it->second.at).count() * perSecond_;
      it = t >= burst_ ? buckets_.erase(it) : std::next(it);
    }
    if (buckets_.size() >= kMostKeys)
      buckets_.clear();
  }
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket &b = it->second;
  if (!fresh) {
    b.tokens =
        std::min(burst_, b.tokens + std::chrono::duration<double>(now - b.at).count() * perSecond_);
    b.at = now;
  }
  if (b.tokens < 1)
    return false;
  b.tokens -= 1;
  return true;
}

} // namespace plv::server
