/*
 * Counts requests and replays and keeps how long they took, then renders it all as Prometheus
 * text. The two recording methods and the renderer take the same mutex, so a scrape sees no
 * half-recorded request. Totals live in memory and only grow, starting from zero with each new
 * object.
 */
#include "server/Metrics.hpp"

#include <array>
#include <cstdio>

namespace plv::server {

namespace {
// Upper bounds in seconds, ascending. Bucket vectors are indexed in step with this array, so its
// size and order fix theirs.
constexpr std::array kBounds = {0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                0.1,   0.25,   0.5,   1.0,  2.5,   5.0};

std::string number(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}
} // namespace

// Expects the caller to hold the mutex. Buckets are sized on first use, which lets a map create an
// empty histogram.
void Metrics::observe(Histogram &h, double seconds) {
  if (h.buckets.empty())
    h.buckets.assign(kBounds.size(), 0);
  // Buckets are cumulative, as the format requires: 0.03 s raises the seven from 0.05 up, while 7
  // s raises none and shows only in the count.
  for (size_t i = 0; i < kBounds.size(); ++i)
    if (seconds <= kBounds[i])
      ++h.buckets[i];
  ++h.count;
  h.sum += seconds;
}

void Metrics::request(const std::string &route, int status, double seconds) {
  std::lock_guard lock(mutex_);
  ++requests_[{route, status}];
  observe(latency_[route], seconds);
}

void Metrics::verification(bool verified, double seconds) {
  std::lock_guard lock(mutex_);
  ++(verified ? verified_ : refused_);
  observe(replay_, seconds);
}

void Metrics::write(std::string &out, const std::string &name, const std::string &labels,
                    const Histogram &h) {
  // The comma is needed only when a label precedes "le": {route="x",le="0.1"} against {le="0.1"}.
  std::string sep = labels.empty() ? "" : ",";
  for (size_t i = 0; i < kBounds.size(); ++i)
    out += name + "_bucket{" + labels + sep + "le=\"" + number(kBounds[i]) + "\"} " +
           std::to_string(h.buckets.empty() ? 0 : h.buckets[i]) + "\n";
  // The +Inf bucket must equal the total count, so it is written from it.
  out += name + "_bucket{" + labels + sep + "le=\"+Inf\"} " + std::to_string(h.count) + "\n";
  std::string braces = labels.empty() ? "" : "{" + labels + "}";
  out += name + "_sum" + braces + " " + number(h.sum) + "\n";
  out += name + "_count" + braces + " " + std::to_string(h.count) + "\n";
}

std::string Metrics::text() {
  std::lock_guard lock(mutex_);
  std::string out;
  out += "# HELP plovrantis_requests_total HTTP requests answered, by route and status.\n";
  out += "# TYPE plovrantis_requests_total counter\n";
  for (const auto &[key, n] : requests_)
    out += "plovrantis_requests_total{route=\"" + key.first + "\",code=\"" +
           std::to_string(key.second) + "\"} " + std::to_string(n) + "\n";
  out += "# HELP plovrantis_request_seconds Time to answer a request, by route.\n";
  out += "# TYPE plovrantis_request_seconds histogram\n";
  for (const auto &[route, h] : latency_)
    write(out, "plovrantis_request_seconds", "route=\"" + route + "\"", h);
  out += "# HELP plovrantis_verifications_total Recordings replayed, by result.\n";
  out += "# TYPE plovrantis_verifications_total counter\n";
  out += "plovrantis_verifications_total{result=\"verified\"} " + std::to_string(verified_) + "\n";
  out += "plovrantis_verifications_total{result=\"refused\"} " + std::to_string(refused_) + "\n";
  out += "# HELP plovrantis_replay_seconds Time to check and replay one recording.\n";
  out += "# TYPE plovrantis_replay_seconds histogram\n";
  write(out, "plovrantis_replay_seconds", "", replay_);
  return out;
}

} // namespace plv::server
