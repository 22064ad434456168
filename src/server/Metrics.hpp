// Metrics: request and verification counts and latencies, written in the Prometheus text
// format at /metrics.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace plv::server {

class Metrics {
public:
  void request(const std::string &route, int status, double seconds);
  void verification(bool verified, double seconds);
  std::string text();

private:
  struct Histogram {
    std::vector<long long> buckets; // counts at or under each bound
    long long count = 0;
    double sum = 0;
  };
  static void observe(Histogram &h, double seconds);
  static void write(std::string &out, const std::string &name, const std::string &labels,
                    const Histogram &h);
  std::mutex mutex_;
  std::map<std::pair<std::string, int>, long long> requests_;
  std::map<std::string, Histogram> latency_;
  long long verified_ = 0, refused_ = 0;
  Histogram replay_;
};

} // namespace plv::server
