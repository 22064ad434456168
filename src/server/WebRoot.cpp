/*
 * Maps a request path to one file of the folder and answers with headers that browser caches can
 * use. The constructor fixes the folder's canonical form; serve() vets the path, resolves links,
 * compares the result with that form, picks a packed copy if the client takes one and settles the
 * ETag before reading the body, so a 304 costs no read. The folder does not change after
 * construction, so requests can be served side by side.
 */
#include "server/WebRoot.hpp"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>

namespace plv::server {

namespace fs = std::filesystem;

namespace {

// Takes the extension with its dot and compares it exactly, so ".PNG" gets the fallback type.
const char *typeOf(const std::string &ext) {
  static const std::pair<const char *, const char *> types[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".wasm", "application/wasm"},
      {".json", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".png", "image/png"},
      {".ttf", "font/ttf"},
      {".wav", "audio/wav"},
      {".ogg", "audio/ogg"},
      {".mp3", "audio/mpeg"},
      {".bin", "application/octet-stream"},
      {".txt", "text/plain; charset=utf-8"}};
  for (const auto &[e, type] : types)
    if (ext == e)
      return type;
  return "application/octet-stream";
}

// Whether the Accept-Encoding header takes this coding (a q of 0 refuses it).
bool accepts(const std::string &header, const std::string &coding) {
  std::stringstream in(header);
  std::string part;
  while (std::getline(in, part, ',')) {
    size_t semi = part.find(';');
    // For "gzip;q=0.5, br" the first part gives name "gzip" and params ";q=0.5"; the second has no
    // semicolon, so npos takes it whole.
    std::string name = part.substr(0, semi),
                params = semi == std::string::npos ? "" : part.substr(semi);
    name.erase(0, name.find_first_not_of(" \t"));
    name.erase(name.find_last_not_of(" \t") + 1);
    if (name != coding)
      continue;
    // Matches q=0 and q=0.000 but not q=0.5: after the zeros only the end or another semicolon may
    // follow.
    static const std::regex zero(R"(;\s*q\s*=\s*0(\.0*)?\s*($|;))");
    return !std::regex_search(params, zero);
  }
  return false;
}

// The error_code overloads turn a file that vanishes between two calls into false, not an
// exception. size and time are meaningful only when this returns true.
bool regularFile(const fs::path &p, std::uintmax_t &size, long long &time) {
  std::error_code ec;
  if (!fs::is_regular_file(p, ec))
    return false;
  size = fs::file_size(p, ec);
  if (ec)
    return false;
  auto t = fs::last_write_time(p, ec);
  if (ec)
    return false;
  // The file clock's epoch depends on the platform; to_sys moves the time to the Unix epoch.
  time = std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::file_clock::to_sys(t).time_since_epoch())
             .count();
  return true;
}

} // namespace

WebRoot::WebRoot(std::string folder) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::path(folder), ec);
  // Has to be canonical because serve() compares resolved paths with it as text; a folder reached
  // through a link would otherwise match nothing.
  folder_ = ec ? folder : p.string();
}

bool WebRoot::serve(const httplib::Request &req, httplib::Response &res) const {
  if (req.method != "GET" && req.method != "HEAD")
    return false;
  const std::string &path = req.path; // already decoded
  if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos ||
      path.find('\\') != std::string::npos)
    return false;
  std::stringstream segments(path.substr(1));
  std::string segment;
  // Whole segments are compared, so "a..b.js" passes and "x/../y" does not.
  while (std::getline(segments, segment, '/'))
    if (segment == "..")
      return false;

  std::error_code ec;
  // The leading slash is cut off because joining an absolute path would discard folder_.
  fs::path file = fs::path(folder_) / path.substr(1);
  if (fs::is_directory(file, ec))
    file /= "index.html";
  // A link inside the folder that points out of it is not followed.
  fs::path real = fs::weakly_canonical(file, ec);
  // The closing slash matters: with /srv/web as the folder, a bare prefix test would also accept
  // /srv/web-old/a.js.
  std::string inside = folder_ + "/";
  if (ec || real.string().compare(0, inside.size(), inside) != 0)
    return false;
  std::uintmax_t size = 0;
  long long time = 0;
  if (!regularFile(real, size, time))
    return false;

  // "app.0123456789ab.js" matches, "index.html" does not.
  static const std::regex hashed(R"(\.[0-9a-f]{12}\.[0-9a-z]+$)");
  std::string name = real.filename().string();
  bool immutable = std::regex_search(name, hashed);
  fs::path sent = real;
  std::string coding;
  std::string accepted = req.get_header_value("Accept-Encoding");
  // The order is the preference: a client that accepts both gets .br if that copy exists, whatever
  // its q values say.
  for (const auto &[suffix, c] : {std::pair{".br", "br"}, std::pair{".gz", "gzip"}}) {
    std::uintmax_t packedSize = 0;
    long long packedTime = 0;
    fs::path packed = real.string() + suffix;
    if (accepts(accepted, c) && regularFile(packed, packedSize, packedTime)) {
      sent = packed;
      size = packedSize;
      time = packedTime;
      coding = c;
      break;
    }
  }
  // A validator of the bytes sent: their length and time, as static servers make it.
  char etag[64];
  // In hex: 4096 bytes changed at 1000 ms and sent as br give "1000-3e8-br". The suffix keeps the
  // tags of packed and plain copies apart.
  std::snprintf(etag, sizeof etag, "\"%llx-%llx%s%s\"", static_cast<unsigned long long>(size),
                static_cast<unsigned long long>(time), coding.empty() ? "" : "-", coding.c_str());

  res.set_header("Cache-Control", immutable ? "public, max-age=31536000, immutable" : "no-cache");
  res.set_header("ETag", etag);
  // Tells shared caches to keep answers apart by Accept-Encoding, so a packed body does not reach
  // a client that cannot unpack it.
  res.set_header("Vary", "Accept-Encoding");
  if (!coding.empty())
    res.set_header("Content-Encoding", coding);
  std::stringstream asked(req.get_header_value("If-None-Match"));
  std::string tag;
  while (std::getline(asked, tag, ',')) {
    tag.erase(0, tag.find_first_not_of(" \t"));
    tag.erase(tag.find_last_not_of(" \t") + 1);
    if (tag == etag) {
      res.status = 304;
      return true;
    }
  }
  std::ifstream in(sent, std::ios::binary);
  std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof())
    return false;
  res.status = 200;
  // Sent as it is: a body with its length from a provider is not packed again on the way.
  auto bytes = std::make_shared<std::string>(std::move(body));
  // The type comes from the real name, so app.js.br still goes out as JavaScript. The lambda
  // shares ownership of the bytes because the library calls it after serve() has returned.
  res.set_content_provider(bytes->size(), typeOf(real.extension().string()),
                           [bytes](size_t offset, size_t length, httplib::DataSink &sink) {
                             return sink.write(bytes->data() + offset, length);
                           });
  return true;
}

} // namespace plv::server
