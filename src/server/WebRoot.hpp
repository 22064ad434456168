// WebRoot: the browser game's files, served from a folder as a static host serves them
// (plovrantis-server --web DIR, the folder tools/build-web.sh makes):
// - a file named for its contents (name.<12 hex>.ext) with "public, max-age=31536000,
//   immutable"; the rest (index.html, sw.js, the manifest) with "no-cache" and an ETag, and
//   304 Not Modified, no body, to a request that already holds it;
// - the packed copy beside a file (.br, else .gz) with Content-Encoding, when the request
//   accepts it; nothing packed on the fly.
// A path with a ".." segment or one that leads out of the folder is not served.
#pragma once

#include <string>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace plv::server {

class WebRoot {
public:
  explicit WebRoot(std::string folder);
  // Answers a GET or HEAD that names a file of the folder ("/" and a folder: its
  // index.html); false leaves the request to the routes.
  bool serve(const httplib::Request &req, httplib::Response &res) const;

private:
  std::string folder_;
};

} // namespace plv::server
