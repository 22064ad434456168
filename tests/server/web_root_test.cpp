// The browser game served by plovrantis-server --web as a static host serves it: files named
// for their contents kept a year, the page asked again with a validator, the packed copy the
// request accepts, and nothing outside the folder.
#include "ServerProcess.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>

namespace {

void Write(const std::filesystem::path &p, const std::string &bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

TEST(WebRoot, CachesByNameValidatesThePageAndSendsWhatTheRequestAccepts) {
  std::string dir = MakeTempDir("plv-web-root");
  std::filesystem::path site = std::filesystem::path(dir) / "site";
  Write(site / "index.html", "<!doctype html>page");
  Write(site / "sw.js", "// worker");
  Write(site / "plovrantis.0123456789ab.wasm", "raw wasm bytes");
  Write(site / "plovrantis.0123456789ab.wasm.gz", "gzip bytes");
  Write(site / "plovrantis.0123456789ab.wasm.br", "brotli bytes");
  Write(site / "content/levels.0123456789ab.json", "{\"levels\": []}");
  Write(site / "content/levels.0123456789ab.json.gz", "gzip json");
  Write(std::filesystem::path(dir) / "secret.txt", "not served");
  std::filesystem::create_symlink(std::filesystem::path(dir) / "secret.txt", site / "link.txt");

  ChildProcess server({PLV_SERVER_EXE, "--listen", "127.0.0.1:0", "--db",
                       "sqlite:" + dir + "/boards.db", "--content", PLV_CONTENT_DIR, "--web",
                       site.string()});
  auto line = server.lineWith("listening on http://", 30);
  ASSERT_TRUE(line) << server.output();
  int port = std::stoi(line->substr(line->rfind(':') + 1));
  httplib::Client c("127.0.0.1", port);
  c.set_decompress(false);
  auto get = [&](const std::string &path, httplib::Headers h = {}) {
    auto r = c.Get(path.c_str(), h);
    EXPECT_TRUE(r) << path;
    return r;
  };

  // The page: no-cache with a validator, then 304 with no body for what the browser holds.
  auto page = get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->body, "<!doctype html>page");
  EXPECT_EQ(page->get_header_value("Cache-Control"), "no-cache");
  std::string etag = page->get_header_value("ETag");
  EXPECT_FALSE(etag.empty());
  auto again = get("/index.html", {{"If-None-Match", etag}});
  EXPECT_EQ(again->status, 304);
  EXPECT_TRUE(again->body.empty());
  EXPECT_EQ(get("/sw.js")->get_header_value("Cache-Control"), "no-cache");

  // A name with its contents' hash: kept a year; the packed copy the request takes, as is.
  struct Case {
    const char *path, *accept, *body, *coding, *type;
  } cases[] = {
      {"/plovrantis.0123456789ab.wasm", "gzip, deflate, br", "brotli bytes", "br",
       "application/wasm"},
      {"/plovrantis.0123456789ab.wasm", "gzip", "gzip bytes", "gzip", "application/wasm"},
      {"/plovrantis.0123456789ab.wasm", "gzip;q=0, br;q=0", "raw wasm bytes", "",
       "application/wasm"},
      {"/plovrantis.0123456789ab.wasm", "", "raw wasm bytes", "", "application/wasm"},
      {"/content/levels.0123456789ab.json", "br, gzip", "gzip json", "gzip", "application/json"},
  };
  for (const Case &k : cases) {
    httplib::Headers h;
    if (*k.accept)
      h.emplace("Accept-Encoding", k.accept);
    auto r = get(k.path, h);
    ASSERT_TRUE(r);
    SCOPED_TRACE(std::string(k.path) + " accepting \"" + k.accept + "\"");
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, k.body);
    EXPECT_EQ(r->get_header_value("Content-Encoding"), k.coding);
    EXPECT_EQ(r->get_header_value("Content-Type"), k.type);
    EXPECT_EQ(r->get_header_value("Cache-Control"), "public, max-age=31536000, immutable");
    EXPECT_EQ(r->get_header_value("Vary"), "Accept-Encoding");
  }

  // Nothing outside the folder, nor a name that is not there; the routes still answer.
  for (const char *path : {"/../secret.txt", "/%2e%2e/secret.txt", "/content/../../secret.txt",
                           "/link.txt", "/missing.js"})
    EXPECT_EQ(get(path)->status, 404) << path;
  auto health = get("/healthz");
  EXPECT_EQ(health->status, 200);
  EXPECT_EQ(health->body, "ok\n");

  server.signal(SIGTERM);
  server.wait(20);
  std::filesystem::remove_all(dir);
}

} // namespace
