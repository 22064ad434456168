// RateLimit: a token bucket per key (a player, an address): `burst` at once, then `perMinute`.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace plv::server {

class RateLimit {
public:
  RateLimit(double burst, double perMinute) : burst_(burst), perSecond_(perMinute / 60.0) {}
  // True when the key may go on; takes one token.
  bool allow(const std::string &key);

private:
  struct Bucket {
    double tokens;
    std::chrono::steady_clock::time_point at;
  };
  double burst_, perSecond_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

} // namespace plv::server
